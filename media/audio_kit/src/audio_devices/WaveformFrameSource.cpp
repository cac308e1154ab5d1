/*
 * Reads a WAVE file's header once, at construction, and then hands out its samples in blocks for
 * an output to pull. Opening finds the format and the samples, leaves the file positioned at the
 * first sample and records how many bytes may be read. Each pull reads on from there and lowers
 * that count, so the source plays once and does not rewind. The object stays usable after a failed
 * open: its format is invalid and it has no frames.
 */
#include "audio_devices/WaveformFrameSource.h"

#include <QDebug>
#include <QtEndian>

#include <algorithm>
#include <limits>

using av_media_kit::AudioFrame;
using av_media_kit::AudioFrameFormat;

namespace {

constexpr quint16 IntegerPcm = 1;
constexpr quint16 FloatPcm = 3;
constexpr int ChunkHeaderBytes = 8;
constexpr int FmtFieldBytes = 16;

// The bit depth alone is not enough: 32 bits are Int32 or Float depending on the format tag. Other
// pairs, such as 24-bit integers, give Invalid, which open() rejects.
AudioFrameFormat::SampleFormat sampleFormatOf(quint16 audioFormat, quint16 bitsPerSample)
{
    if (audioFormat == IntegerPcm && bitsPerSample == 16)
        return AudioFrameFormat::Int16;
    if (audioFormat == IntegerPcm && bitsPerSample == 32)
        return AudioFrameFormat::Int32;
    if (audioFormat == FloatPcm && bitsPerSample == 32)
        return AudioFrameFormat::Float;
    if (audioFormat == FloatPcm && bitsPerSample == 64)
        return AudioFrameFormat::Double;
    return AudioFrameFormat::Invalid;
}

} // namespace

WaveformFrameSource::WaveformFrameSource(const QString &fileName, QObject *parent)
    : AudioFrameSource(parent)
    , m_file(fileName)
{
    open(fileName);
}

void WaveformFrameSource::open(const QString &fileName)
{
    if (!m_file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "Error opening file: " + fileName;
        return;
    }
    const QByteArray header = m_file.read(12);
    if (header.size() < 12 || !header.startsWith("RIFF") || header.mid(8, 4) != "WAVE") {
        qWarning().noquote() << "Error reading WAV header, file: " + fileName;
        return;
    }

    // Walk the chunks by their sizes (an odd size has a pad byte) for "fmt " and "data".
    qint64 fmtPosition = -1;
    quint32 fmtSize = 0;
    qint64 dataPosition = -1;
    quint32 dataSize = 0;
    qint64 position = 12;
    while (fmtPosition < 0 || dataPosition < 0) {
        if (!m_file.seek(position)) {
            qCritical().noquote() << "Error reading WAV, file: " + fileName;
            return;
        }
        const QByteArray chunkHeader = m_file.read(ChunkHeaderBytes);
        const QByteArray tag = chunkHeader.left(4);
        // A file that ends before both chunks are found stops the walk here, since no full chunk
        // header is left to read.
        if (chunkHeader.size() < ChunkHeaderBytes) {
            if (tag == "fmt ")
                qCritical().noquote() << "Error reading WAV 'fmt' chunk, file: " + fileName;
            else if (tag == "data")
                qCritical().noquote() << "Error reading WAV 'data' chunk, file: " + fileName;
            else
                qCritical().noquote() << "Error reading WAV, file: " + fileName;
            return;
        }
        const quint32 size = qFromLittleEndian<quint32>(chunkHeader.constData() + 4);
        position += ChunkHeaderBytes;
        if (tag == "fmt " && fmtPosition < 0) {
            fmtPosition = position;
            fmtSize = size;
        } else if (tag == "data" && dataPosition < 0) {
            dataPosition = position;
            dataSize = size;
        }
        // From the start of the chunk's content to the next header: content at 20 with size 5
        // leads to 20 + 5 + 1 = 26. The 64-bit sum cannot wrap on a large size.
        position += qint64(size) + (size & 1);
    }

    if (!m_file.seek(fmtPosition)) {
        qCritical().noquote() << "Error seeking to 'fmt' chunk, file: " + fileName;
        return;
    }
    const QByteArray fmt = m_file.read(FmtFieldBytes);
    if (fmtSize < FmtFieldBytes || fmt.size() < FmtFieldBytes) {
        qCritical().noquote() << "Error reading WAV 'fmt' chunk, file: " + fileName;
        return;
    }
    const quint16 audioFormat = qFromLittleEndian<quint16>(fmt.constData());
    const quint16 channelCount = qFromLittleEndian<quint16>(fmt.constData() + 2);
    const quint32 sampleRate = qFromLittleEndian<quint32>(fmt.constData() + 4);
    const quint16 bitsPerSample = qFromLittleEndian<quint16>(fmt.constData() + 14);
    if (audioFormat != IntegerPcm && audioFormat != FloatPcm) {
        qCritical().noquote() << "WAV contains non-PCM audio data, file: " + fileName;
        return;
    }

    // nextAudioFrame() reads on from this position without seeking, so this must stay the last
    // move within the file.
    if (!m_file.seek(dataPosition)) {
        qCritical().noquote() << "Error seeking to 'data' chunk, file: " + fileName;
        return;
    }

    // A rate too large for int becomes 0 instead of wrapping to a negative number.
    const AudioFrameFormat format(sampleFormatOf(audioFormat, bitsPerSample),
                                  sampleRate > quint32(std::numeric_limits<int>::max()) ? 0 : int(sampleRate),
                                  channelCount);
    if (!format.isValid()) {
        qCritical().noquote() << "Unsupported AudioFrameFormat, WAV file: " + fileName;
        return;
    }

    // What the file holds, in whole frames: a size written before the samples were known
    // (or a cut file) claims more.
    const qint64 held = std::max<qint64>(m_file.size() - dataPosition, 0);
    const int bytesPerFrame = format.bytesPerFrame();
    // Rounds down to whole frames: with 4 bytes per frame, a claimed size of 2000 and 1003 bytes
    // held, 1000 bytes or 250 frames remain, which at 8000 Hz last 31 ms. The members are set only
    // from here on, so an earlier return leaves their defaults.
    const qint64 bytes = std::min<qint64>(dataSize, held) / bytesPerFrame * bytesPerFrame;
    m_audioFrameFormat = format;
    m_durationInMilliseconds = bytes / bytesPerFrame * 1000 / format.m_sampleRate;
    m_bytesToRead = quint32(bytes);
}

bool WaveformFrameSource::hasAudioFrame() const
{
    return m_file.isOpen() && !m_file.atEnd() && m_bytesToRead > 0;
}

AudioFrame WaveformFrameSource::nextAudioFrame()
{
    if (!m_audioFrameFormat.isValid())
        return AudioFrame();
    // Whole frames only, so that no frame is split between two.
    const int bytesPerFrame = m_audioFrameFormat.bytesPerFrame();
    // With 14 bytes per frame the limit is 171 * 14 = 2394 bytes. A single frame larger than
    // MaxFrameBytes would make the quotient 0, so the limit is then that one frame.
    const qint64 limit = std::max(bytesPerFrame, MaxFrameBytes / bytesPerFrame * bytesPerFrame);
    const qint64 chunk = std::min<qint64>(m_bytesToRead, limit);
    const QByteArray data = chunk > 0 ? m_file.read(chunk) : QByteArray();
    if (data.isEmpty())
        return AudioFrame();
    // Counts what was really read, which may be less than was asked for.
    m_bytesToRead -= quint32(data.size());
    return AudioFrame(m_audioFrameFormat, data);
}
