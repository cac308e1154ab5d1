#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

// A temporary folder of the run's own, made the process's TMPDIR while it lives and removed
// with all it holds: benchmarks keep their fixtures (profiles, server folders) to the end of
// the process, so their temporary folders would otherwise stay behind.
class RunTempFolder
{
public:
    RunTempFolder()
    {
        if (const char *old = std::getenv("TMPDIR"))
            m_oldTempDir = old;
        std::string pattern = m_oldTempDir.value_or("/tmp") + "/ombrix-bench-XXXXXX";
        if (mkdtemp(pattern.data())) {
            m_path = pattern;
            setenv("TMPDIR", m_path.c_str(), 1);
        }
    }
    ~RunTempFolder()
    {
        if (m_path.empty())
            return;
        if (m_oldTempDir)
            setenv("TMPDIR", m_oldTempDir->c_str(), 1);
        else
            unsetenv("TMPDIR");
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    RunTempFolder(const RunTempFolder &) = delete;
    RunTempFolder &operator=(const RunTempFolder &) = delete;

private:
    std::optional<std::string> m_oldTempDir;
    std::string m_path;
};

// Prints the runs as usual and, at the end, the real time of one benchmark over that of
// its baseline in the same run, as "<label>: <ratio>".
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    struct Ratio
    {
        std::string label;
        std::string measured;
        std::string baseline;
    };

    RatioReporter(std::string label, std::string measured, std::string baseline)
        : m_ratios{{std::move(label), std::move(measured), std::move(baseline)}}
    {
    }
    // Several pairs, printed in this order.
    explicit RatioReporter(std::vector<Ratio> ratios)
        : m_ratios(std::move(ratios))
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
        for (const Ratio &ratio : m_ratios) {
            const auto measured = m_seconds.find(ratio.measured);
            const auto baseline = m_seconds.find(ratio.baseline);
            if (measured != m_seconds.end() && baseline != m_seconds.end() && baseline->second > 0)
                std::printf("%s: %.2f\n", ratio.label.c_str(), measured->second / baseline->second);
        }
    }

    // Runs the benchmarks of the command line through this reporter.
    int run(int argc, char **argv)
    {
        const RunTempFolder tempFolder;
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks(this);
        benchmark::Shutdown();
        return 0;
    }

private:
    std::vector<Ratio> m_ratios;
    std::map<std::string, double> m_seconds;
};
