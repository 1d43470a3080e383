#pragma once
// One line per figure for the table that `make bench` prints after every benchmark has run:
//   SUMMARY<TAB>figure<TAB>ours<TAB>plain<TAB>unit
// `plain` is what a plain SDL (or plain C) program doing the same work measures.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>

inline void benchSummary(const char* figure, double ours, double plain, const char* unit) {
    std::printf("SUMMARY\t%s\t%.4g\t%.4g\t%s\n", figure, ours, plain, unit);
    std::fflush(stdout);
}

// A console reporter that keeps each benchmark's time by name (CPU, or wall time when asked)
// and hands them to `after` once the table is printed.
class TimesReporter : public benchmark::ConsoleReporter {
public:
    using Times = std::map<std::string, double>;
    explicit TimesReporter(std::function<void(Times&)> after, bool wall = false) : after_(std::move(after)), wall_(wall) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) times_[r.benchmark_name()] = wall_ ? r.GetAdjustedRealTime() : r.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (after_) after_(times_);
    }

private:
    std::function<void(Times&)> after_;
    bool wall_;
    Times times_;
};

// The summary line of one figure: benchmark `ours` beside benchmark `plain`, when both ran.
inline TimesReporter summaryReporter(const char* figure, std::string ours, std::string plain, const char* unit,
                                     bool wall = false) {
    return TimesReporter(
        [=](TimesReporter::Times& t) {
            if (t[ours] > 0 && t[plain] > 0) benchSummary(figure, t[ours], t[plain], unit);
        },
        wall);
}
