#pragma once
// One line per figure for the table that `make bench` prints after every benchmark has run:
//   SUMMARY<TAB>figure<TAB>ours<TAB>plain<TAB>unit
// `plain` is what a plain SDL (or plain C) program doing the same work measures.
#include <cstdio>

inline void benchSummary(const char* figure, double ours, double plain, const char* unit) {
    std::printf("SUMMARY\t%s\t%.4g\t%.4g\t%s\n", figure, ours, plain, unit);
    std::fflush(stdout);
}
