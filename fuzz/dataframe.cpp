// DataFrame::readFrom and readStrictlyFrom over a stream delivered in chunks. The first input bytes choose
// the maximum length and the chunk sizes; the rest is the stream.
#include "serialization/DataFrame.h"

#include <QtGlobal>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void discardMessages(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    // Refused frames are logged; keep the run quiet and fast.
    static const bool quiet = (qInstallMessageHandler(discardMessages), true);
    (void)quiet;
    const int maxLength = (data[0] & 1) ? DataFrame::DefaultMaxDataLength : int(data[0] >> 1) * 4;
    quint32 state = data[1] | 1u;
    const QByteArray stream(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));

    QByteArray buffer;
    qsizetype fed = 0;
    while (fed < stream.size()) {
        state = state * 1103515245u + 12345u;
        const qsizetype chunk = qMin<qsizetype>(stream.size() - fed, 1 + (state >> 16) % 64);
        buffer.append(stream.constData() + fed, chunk);
        fed += chunk;
        for (;;) {
            const qsizetype before = buffer.size();
            const DataFrame frame = DataFrame::readFrom(&buffer, maxLength);
            check(buffer.size() <= before);
            if (frame.isNull())
                break;
            check(frame.data().size() <= DataFrame::DefaultMaxDataLength);
            // A frame read back from its own bytes is the same frame.
            QByteArray copy = frame.toByteArray();
            const DataFrame again = DataFrame::readFrom(&copy, DataFrame::DefaultMaxDataLength);
            check(!again.isNull() && again.data() == frame.data() && copy.isEmpty());
            (void)frame.toString();
        }
    }

    // The strict reader over the same stream: frames until the first fault, then nothing.
    QByteArray strict;
    bool isBroken = false;
    fed = 0;
    while (fed < stream.size() && !isBroken) {
        state = state * 1103515245u + 12345u;
        const qsizetype chunk = qMin<qsizetype>(stream.size() - fed, 1 + (state >> 16) % 64);
        strict.append(stream.constData() + fed, chunk);
        fed += chunk;
        for (;;) {
            const DataFrame frame = DataFrame::readStrictlyFrom(&strict, maxLength, &isBroken);
            if (isBroken) {
                check(frame.isNull() && strict.isEmpty());
                break;
            }
            if (frame.isNull())
                break;
            check(frame.data().size() <= maxLength);
        }
        // What is kept is the start of one frame.
        const QByteArray signature(DataFrame::DataFrameSignature, DataFrame::SignatureSize);
        check(strict.isEmpty() || signature.startsWith(strict.left(DataFrame::SignatureSize)));
    }
    return 0;
}
