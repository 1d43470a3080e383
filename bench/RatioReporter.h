#pragma once
// A console reporter that prints, after the table, the CPU time of one benchmark divided by
// another's: the engine against the plain SDL program that draws the same, or a frame with
// some screens against the same frame without them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter(std::string ours, std::string plain, double target,
                  std::string label = "CPU per frame, engine / plain SDL")
        : ours_(std::move(ours)), plain_(std::move(plain)), target_(target), label_(std::move(label)) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) cpu_[r.benchmark_name()] = r.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        double ours = cpu_[ours_], plain = cpu_[plain_];
        if (ours > 0 && plain > 0) std::printf("%s: %.2f (target <= %.2f)\n", label_.c_str(), ours / plain, target_);
    }

private:
    std::string ours_, plain_;
    double target_;
    std::string label_;
    std::map<std::string, double> cpu_;
};
