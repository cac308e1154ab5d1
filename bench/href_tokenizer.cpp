// Link tokenizer on adversarial texts: the time per byte must stay flat as the text
// grows from 64 KiB to 1 MiB (linear time).
#include "href_tokenizer/HrefTokenizer.h"

#include <benchmark/benchmark.h>

#include <QString>

namespace {

// Repeats the pattern to the given number of UTF-16 units.
QString fill(const QString &pattern, qsizetype units)
{
    QString text;
    text.reserve(units);
    while (text.size() < units)
        text += pattern;
    text.truncate(units);
    return text;
}

QString makeText(int kind, qsizetype units)
{
    switch (kind) {
    case 0: return fill(QStringLiteral("."), units);                          // one run of dots
    case 1: return fill(QStringLiteral("a."), units);                         // word/dot boundaries everywhere
    case 2: return fill(QStringLiteral("a.") , units - 1) + QLatin1Char('@'); // e-mail local part, no domain
    case 3: return fill(QStringLiteral("http://["), units);                   // unclosed IPv6 brackets
    case 4: return fill(QStringLiteral("http://?"), units);                   // empty hosts before queries
    case 5: return fill(QStringLiteral("www."), units - 70) + QString(70, u'a'); // hosts too long to be hosts
    case 6: return fill(QStringLiteral("<a x>"), units);                      // anchors never closed
    case 7: return fill(QStringLiteral("(http)[www]."), units);               // brackets, dots and "http"
    case 8: return fill(QStringLiteral("see http://example.com/path?q=1 or me@example.com. "), units); // ordinary
    }
    return QString();
}

const char *const KindNames[] = {"dots", "word_dot", "local_part", "open_brackets", "empty_hosts",
                                 "long_hosts", "open_anchors", "mixed", "ordinary"};

void BM_Tokenize(benchmark::State &state)
{
    const int kind = int(state.range(0));
    const qsizetype units = state.range(1);
    const QString text = makeText(kind, units);
    const HrefTokenizer tokenizer;
    qsizetype tokens = 0;
    for (auto _ : state) {
        tokens = tokenizer.tokenize(text).size();
        benchmark::DoNotOptimize(tokens);
    }
    state.SetLabel(KindNames[kind]);
    state.SetBytesProcessed(state.iterations() * units * qsizetype(sizeof(QChar)));
    state.counters["tokens"] = double(tokens);
    state.counters["ns_per_unit"] = benchmark::Counter(double(units) * double(state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_Tokenize)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 8, 1), {64 * 1024, 256 * 1024, 1024 * 1024}})
    ->Unit(benchmark::kMillisecond);
