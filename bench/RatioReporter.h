#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

// Prints the runs as usual and, at the end, the real time of one benchmark over that of
// its baseline in the same run, as "<label>: <ratio>".
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter(std::string label, std::string measured, std::string baseline)
        : m_label(std::move(label))
        , m_measured(std::move(measured))
        , m_baseline(std::move(baseline))
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            m_seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto measured = m_seconds.find(m_measured);
        const auto baseline = m_seconds.find(m_baseline);
        if (measured != m_seconds.end() && baseline != m_seconds.end() && baseline->second > 0)
            std::printf("%s: %.2f\n", m_label.c_str(), measured->second / baseline->second);
    }

    // Runs the benchmarks of the command line through this reporter.
    int run(int argc, char **argv)
    {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks(this);
        benchmark::Shutdown();
        return 0;
    }

private:
    std::string m_label;
    std::string m_measured;
    std::string m_baseline;
    std::map<std::string, double> m_seconds;
};
