// Throughput of the argument encoding and the frame reader. Baselines in the same run:
// memcpy of the same size, and QDataStream writing and reading back the same mixed
// fields (compare BM_ArgListBuildOneMiB with BM_QDataStreamWriteOneMiB, and
// BM_ArgReaderSequentialOneMiB with BM_QDataStreamReadOneMiB).
#include "serialization/ArgReader.h"
#include "serialization/DataFrame.h"

#include <QDataStream>
#include <QIODevice>
#include <QRect>

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr qsizetype OneMiB = 1024 * 1024;
constexpr qsizetype FramePayload = 64 * 1024;
// 16 frames of 64 KiB carry 1 MiB of payload, the same amount as the other benchmarks handle.
constexpr int FramesPerBuffer = 16;

// Shared by both encoders, so they get the same text. The two letters outside ASCII keep it from
// being a plain ASCII case.
const QString &roundText()
{
    static const QString text = QStringLiteral("a short text message, ünïcode");
    return text;
}

// One round of mixed elements, as a message would carry them.
void appendRound(ArgList *list, int i)
{
    // The statics are built once, so the timed rounds measure encoding and not the making of test
    // values.
    static const QByteArray blob(100, 'b');
    static const QList<double> doubles{0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5};
    static const QList<QString> strings{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")};
    list->appendInt32(i);
    list->appendString(roundText());
    // Widened before the shift: in a 32-bit int, i = 2048 would already overflow, since 2048 << 20
    // is 2^31.
    list->appendInt64(qint64(i) << 20);
    list->appendByteArray(blob);
    list->appendBool(i % 2 == 0);
    list->appendDoubleList(doubles);
    list->appendStringList(strings);
    list->appendRect(QRect(i, i, 640, 480));
}

// The same round for the QDataStream baseline.
void writeRound(QDataStream &out, int i)
{
    static const QByteArray blob(100, 'b');
    static const QList<double> doubles{0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5};
    static const QList<QString> strings{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")};
    // The order and the types must match the extraction in readRound(QDataStream &), since the
    // stream carries no type marks to check against.
    out << qint32(i) << roundText() << (qint64(i) << 20) << blob << (i % 2 == 0) << doubles << strings
        << QRect(i, i, 640, 480);
}

void readRound(QDataStream &in)
{
    // Fresh variables in every round, so the cost of allocating the strings and lists is part of
    // the reading.
    qint32 i32 = 0;
    QString text;
    qint64 i64 = 0;
    QByteArray blob;
    bool flag = false;
    QList<double> doubles;
    QList<QString> strings;
    QRect rect;
    in >> i32 >> text >> i64 >> blob >> flag >> doubles >> strings >> rect;
    benchmark::DoNotOptimize(i32);
    benchmark::DoNotOptimize(text);
    benchmark::DoNotOptimize(i64);
    benchmark::DoNotOptimize(blob);
    benchmark::DoNotOptimize(flag);
    benchmark::DoNotOptimize(doubles);
    benchmark::DoNotOptimize(strings);
    benchmark::DoNotOptimize(rect);
}

// Writes whole rounds until the minimum is reached and reports how many, since a reader must stop
// after exactly that many. A round takes 301 bytes here, so 1 MiB needs 3,484 rounds and comes to
// 1,048,684 bytes.
QByteArray dataStreamBytes(qsizetype minimumBytes, int *rounds)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    int i = 0;
    // The stream writes through to the array without a buffer of its own, so size() is current
    // after each round.
    while (bytes.size() < minimumBytes)
        writeRound(out, i++);
    *rounds = i;
    return bytes;
}

// Must ask for the values in the order in which appendRound added them.
void readRound(ArgReader &reader)
{
    benchmark::DoNotOptimize(reader.nextInt32());
    benchmark::DoNotOptimize(reader.nextString());
    benchmark::DoNotOptimize(reader.nextInt64());
    benchmark::DoNotOptimize(reader.nextByteArray());
    benchmark::DoNotOptimize(reader.nextBool());
    benchmark::DoNotOptimize(reader.nextDoubleList());
    benchmark::DoNotOptimize(reader.nextStringList());
    benchmark::DoNotOptimize(reader.nextRect());
}

// The counterpart of dataStreamBytes: it also ends on a whole round, so the list is at least the
// minimum and usually a little over it.
ArgList mixedList(qsizetype minimumBytes, int *rounds)
{
    ArgList list;
    int i = 0;
    while (list.data().size() < minimumBytes)
        appendRound(&list, i++);
    *rounds = i;
    return list;
}

void BM_MemcpyOneMiB(benchmark::State &state)
{
    std::vector<char> from(OneMiB, 'x'), to(OneMiB);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        // Makes the compiler treat the copied bytes as read, or it could drop the memcpy.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * OneMiB);
}
BENCHMARK(BM_MemcpyOneMiB);

void BM_ArgListBuildOneMiB(benchmark::State &state)
{
    // Keeps the size of the last list. Each iteration builds the same rounds, so that size holds
    // for all of them.
    qsizetype bytes = 0;
    for (auto _ : state) {
        int rounds = 0;
        // Starts from an empty list each time, so growing the storage is included in the figure.
        const ArgList list = mixedList(OneMiB, &rounds);
        bytes = list.data().size();
        benchmark::DoNotOptimize(list.data().constData());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_ArgListBuildOneMiB);

void BM_QDataStreamWriteOneMiB(benchmark::State &state)
{
    qsizetype bytes = 0;
    for (auto _ : state) {
        int rounds = 0;
        const QByteArray data = dataStreamBytes(OneMiB, &rounds);
        bytes = data.size();
        benchmark::DoNotOptimize(data.constData());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_QDataStreamWriteOneMiB);

void BM_QDataStreamReadOneMiB(benchmark::State &state)
{
    int rounds = 0;
    // Prepared once outside the loop; only decoding is timed.
    const QByteArray bytes = dataStreamBytes(OneMiB, &rounds);
    for (auto _ : state) {
        QDataStream in(bytes);
        for (int i = 0; i < rounds; ++i)
            readRound(in);
        // One check after all rounds is enough, because a QDataStream keeps its first error status
        // until it is reset.
        if (in.status() != QDataStream::Ok)
            state.SkipWithError("reading failed");
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_QDataStreamReadOneMiB);

void BM_ArgListFromByteArrayOneMiB(benchmark::State &state)
{
    int rounds = 0;
    // The byte array holds its own reference to the data, so it outlives the temporary list.
    const QByteArray bytes = mixedList(OneMiB, &rounds).data();
    for (auto _ : state) {
        ArgList list;
        if (!ArgList::fromByteArray(bytes, &list))
            state.SkipWithError("decoding failed");
        benchmark::DoNotOptimize(list.size());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ArgListFromByteArrayOneMiB);

void BM_ArgReaderSequentialOneMiB(benchmark::State &state)
{
    int rounds = 0;
    const ArgList list = mixedList(OneMiB, &rounds);
    for (auto _ : state) {
        ArgReader reader(list);
        for (int i = 0; i < rounds; ++i)
            readRound(reader);
        // Checked once per pass over the list, as in the QDataStream baseline, so that neither
        // side pays for a check per value.
        if (reader.hasError())
            state.SkipWithError("reading failed");
    }
    state.SetBytesProcessed(state.iterations() * list.data().size());
}
BENCHMARK(BM_ArgReaderSequentialOneMiB);

void BM_MemcpyFramePayload(benchmark::State &state)
{
    std::vector<char> from(FramePayload, 'x'), to(FramePayload);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * FramePayload);
}
BENCHMARK(BM_MemcpyFramePayload);

QByteArray payload()
{
    QByteArray bytes(FramePayload, Qt::Uninitialized);
    // The array starts uninitialised and every byte is set here. Since 7 is odd, the pattern runs
    // through all 256 byte values before it repeats; index 37 gives 259, stored as 3.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7);
    return bytes;
}

void BM_DataFrameToByteArray(benchmark::State &state)
{
    const DataFrame frame(payload());
    for (auto _ : state)
        benchmark::DoNotOptimize(frame.toByteArray());
    // Counts the payload only, not what the frame adds around it, so the rate compares directly
    // with BM_MemcpyFramePayload.
    state.SetBytesProcessed(state.iterations() * FramePayload);
}
BENCHMARK(BM_DataFrameToByteArray);

void BM_DataFrameReadFrom(benchmark::State &state)
{
    QByteArray stream;
    for (int i = 0; i < FramesPerBuffer; ++i)
        stream += DataFrame(payload()).toByteArray();
    for (auto _ : state) {
        // readFrom takes frames off the buffer, so each iteration needs a new one. The copy shares
        // its data with stream until it is changed, and stream stays whole for the next iteration.
        QByteArray buffer = stream;
        int frames = 0;
        // A null frame means that no complete frame is left, which ends the loop. The count then
        // shows whether all 16 came out.
        while (!DataFrame::readFrom(&buffer, DataFrame::DefaultMaxDataLength).isNull())
            ++frames;
        if (frames != FramesPerBuffer)
            state.SkipWithError("frames lost");
    }
    state.SetBytesProcessed(state.iterations() * FramesPerBuffer * FramePayload);
}
BENCHMARK(BM_DataFrameReadFrom);

} // namespace
