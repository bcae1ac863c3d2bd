// The console report of Google Benchmark that also keeps each benchmark's
// time per iteration, so that a program can print the ratios it is judged by.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.iterations > 0)
                Times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    // "what  ratio  (target <= t: met)" for the times of slow and fast.
    void PrintRatio(const char* what, const char* slow, const char* fast, double target) const
    {
        auto s = Times.find(slow), f = Times.find(fast);
        if (s == Times.end() || f == Times.end() || f->second <= 0)
            return;
        double ratio = s->second / f->second;
        std::printf("%-44s %6.2f  (target <= %.1f: %s)\n", what, ratio, target, ratio <= target ? "met" : "MISSED");
    }

    std::map<std::string, double> Times;
};
