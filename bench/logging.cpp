// Lines per second through the installed Qt message handler into a real log file, with
// and without the event filter, one thread and eight, against fwrite of the same
// formatted lines in the same run: buffered, and flushed after every line as the log
// file hands every line to the system at once. Prints the ratios at the end.
#include "application_logger/ApplicationLogger.h"
#include "application_logger/impl/LogEventUtil.h"

#include <QByteArray>
#include <QDebug>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Cycles through 1024 numbered messages, sending them either through qDebug or, already formatted,
// straight to fwrite. formattedLines and BenchLine::log both build on payload, so the two sides
// carry the same text. All output goes below one temporary folder, and the fwrite runs share a
// single stream. RatioReporter collects the rates under each run's name while the benchmarks run,
// and main prints the comparison once they have finished.
constexpr int LineKinds = 1024;

// Created on first use and deleted with its contents when the program exits, so no log survives a
// run.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

const QString &payload()
{
    static const QString text = QStringLiteral("request 0x2f sent to room 'General' with 3 attachments, id");
    return text;
}

struct BenchLine
{
    // The stream puts a space between the text and the number, and noquote drops the quotes around
    // the string, which gives the same message as payload, a space and the number in
    // formattedLines.
    void log(int i) const { qDebug().noquote() << payload() << i; }
};

// The lines the logger writes for BenchLine::log, formatted once.
const std::vector<QByteArray> &formattedLines()
{
    static const std::vector<QByteArray> lines = [] {
        std::vector<QByteArray> out;
        for (int i = 0; i < LineKinds; ++i) {
            // No real log call happens here, so the context is filled in by hand with the
            // signature of BenchLine::log and "default", the category qDebug uses.
            const QMessageLogContext context(__FILE__, 40, "void BenchLine::log(int) const", "default");
            const LogEvent event = application_logger_impl::LogEventUtil::createLogEvent(
                QtDebugMsg, context, payload() + QLatin1Char(' ') + QString::number(i));
            out.push_back(event.toUtf8PlainText() + "\r\n");
        }
        return out;
    }();
    return lines;
}

// Replaces the configuration of the global logger, so it affects every thread and stays in force
// until the next call.
void applyConfig(bool filtered)
{
    const QString filter = QStringLiteral("# bench\nNetwork*\nStorage*\nRoom*Widget::\n*Line::log");
    ApplicationLogger::global()->setConfig(ApplicationLoggerConfig(
        false, true, LogSeverity::Debug, 1024 * 1024, 10, filtered, filtered ? filter : QString(),
        folder().path() + QStringLiteral("/logs")));
}

// Opened once, even when eight threads arrive together, since a static local is initialised under
// a lock. The threads then compete for the stream's own lock on each fwrite. main closes the
// stream, so nothing may write to it afterwards.
std::FILE *sharedFile()
{
    static std::FILE *file =
        std::fopen(QDir(folder().path()).filePath(QStringLiteral("fwrite.log")).toLocal8Bit().constData(), "wb");
    return file;
}

void BM_FwriteBuffered(benchmark::State &state)
{
    // Fetched before the loop, so the one-time formatting is not timed.
    const std::vector<QByteArray> &lines = formattedLines();
    std::FILE *file = sharedFile();
    int i = 0;
    for (auto _ : state) {
        const QByteArray &line = lines[size_t(i++ % LineKinds)];
        std::fwrite(line.constData(), 1, size_t(line.size()), file);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_FwriteFlushedEachLine(benchmark::State &state)
{
    const std::vector<QByteArray> &lines = formattedLines();
    std::FILE *file = sharedFile();
    int i = 0;
    for (auto _ : state) {
        const QByteArray &line = lines[size_t(i++ % LineKinds)];
        std::fwrite(line.constData(), 1, size_t(line.size()), file);
        // Hands the line to the system, but does not wait for it to reach the disk.
        std::fflush(file);
    }
    state.SetItemsProcessed(state.iterations());
}

void loggerLoop(benchmark::State &state, bool filtered)
{
    // One thread is enough, as the logger is shared. The benchmark threads wait for each other at
    // the start of the timed loop, so the configuration is in place before any of them logs.
    if (state.thread_index() == 0)
        applyConfig(filtered);
    const BenchLine line;
    int i = 0;
    for (auto _ : state)
        line.log(i++ % LineKinds);
    state.SetItemsProcessed(state.iterations());
}

void BM_LoggerUnfiltered(benchmark::State &state)
{
    loggerLoop(state, false);
}

void BM_LoggerFiltered(benchmark::State &state)
{
    loggerLoop(state, true);
}

// Real time makes waiting for locks and for the system count. It also adds "/real_time" to the
// name, and Threads(8) adds "/threads:8" after that; printRatios looks the runs up by exactly
// these names.
BENCHMARK(BM_FwriteBuffered)->UseRealTime();
BENCHMARK(BM_FwriteFlushedEachLine)->UseRealTime();
BENCHMARK(BM_LoggerUnfiltered)->UseRealTime();
BENCHMARK(BM_LoggerFiltered)->UseRealTime();
BENCHMARK(BM_FwriteBuffered)->Threads(8)->UseRealTime();
BENCHMARK(BM_FwriteFlushedEachLine)->Threads(8)->UseRealTime();
BENCHMARK(BM_LoggerUnfiltered)->Threads(8)->UseRealTime();
BENCHMARK(BM_LoggerFiltered)->Threads(8)->UseRealTime();

// Keeps the lines per second of every run for the ratios: the median when the runs are
// repeated, else the one run.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            const auto it = run.counters.find("items_per_second");
            if (it == run.counters.end())
                continue;
            // The name without an aggregate suffix, so repeated runs and their median share one
            // key.
            const std::string name = run.run_name.str();
            // A single run never overwrites a median already stored; among single runs the last
            // one stays.
            if (run.run_type == Run::RT_Iteration && !m_fromMedian.count(name))
                m_linesPerSecond[name] = it->second.value;
            else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                m_linesPerSecond[name] = it->second.value;
                m_fromMedian.insert(name);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const
    {
        std::printf("\nLines per second and time per line against the baselines (lower is better):\n");
        for (const char *threads : {"", "/threads:8"}) {
            const double buffered = rate(std::string("BM_FwriteBuffered/real_time") + threads);
            const double flushed = rate(std::string("BM_FwriteFlushedEachLine/real_time") + threads);
            for (const char *logger : {"BM_LoggerUnfiltered", "BM_LoggerFiltered"}) {
                const double lines = rate(std::string(logger) + "/real_time" + threads);
                // A benchmark left out by the command-line filter has rate 0. Its row is skipped,
                // which also avoids dividing by zero.
                if (lines <= 0 || buffered <= 0 || flushed <= 0)
                    continue;
                // Baseline over logger turns rates into a ratio of times: 10,000,000 lines/s
                // against 2,000,000 prints x5.00, five times as long per line.
                std::printf("%-22s %-11s %12.0f lines/s  x%.2f of fwrite buffered  x%.2f of fwrite+fflush\n", logger,
                            *threads ? "8 threads" : "1 thread", lines, buffered / lines, flushed / lines);
            }
        }
    }

private:
    double rate(const std::string &name) const
    {
        const auto it = m_linesPerSecond.find(name);
        return it == m_linesPerSecond.end() ? 0 : it->second;
    }

    std::map<std::string, double> m_linesPerSecond;
    std::set<std::string> m_fromMedian;
};

} // namespace

int main(int argc, char **argv)
{
    // Has to come before the first use of the logger, so that a data path taken from this variable
    // lies in the temporary folder.
    qputenv("XDG_DATA_HOME", folder().path().toUtf8());
    ApplicationLogger::global();
    applyConfig(false);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    // Writes out what is still buffered. If no fwrite benchmark ran, this call opens the file and
    // closes it at once.
    std::fclose(sharedFile());
    return 0;
}
