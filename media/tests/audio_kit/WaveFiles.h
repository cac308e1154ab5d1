#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <QtEndian>

namespace audio_kit_test {

// A RIFF/WAVE file put together chunk by chunk.
class WaveBuilder
{
public:
    static QByteArray le16(quint16 v)
    {
        const quint16 x = qToLittleEndian(v);
        return QByteArray(reinterpret_cast<const char *>(&x), 2);
    }
    static QByteArray le32(quint32 v)
    {
        const quint32 x = qToLittleEndian(v);
        return QByteArray(reinterpret_cast<const char *>(&x), 4);
    }

    // The 16 bytes of a "fmt " chunk, plus `extra` (e.g. a cbSize of 0).
    static QByteArray fmtFields(quint16 audioFormat, quint16 channels, quint32 rate, quint16 bits,
                                const QByteArray &extra = {})
    {
        const quint16 blockAlign = quint16(channels * bits / 8);
        return le16(audioFormat) + le16(channels) + le32(rate) + le32(rate * blockAlign) + le16(blockAlign)
            + le16(bits) + extra;
    }

    // A chunk with its declared size (by default the payload's) and the pad byte of an odd one.
    WaveBuilder &chunk(const QByteArray &tag, const QByteArray &payload, qint64 declaredSize = -1)
    {
        m_body += tag + le32(quint32(declaredSize < 0 ? payload.size() : declaredSize)) + payload;
        if (payload.size() % 2)
            m_body += '\0';
        return *this;
    }

    WaveBuilder &raw(const QByteArray &bytes)
    {
        m_body += bytes;
        return *this;
    }

    QByteArray bytes() const { return "RIFF" + le32(quint32(4 + m_body.size())) + "WAVE" + m_body; }

    // The common file: 44-byte header, interleaved samples.
    static QByteArray canonical(quint16 audioFormat, quint16 channels, quint32 rate, quint16 bits, const QByteArray &data)
    {
        return WaveBuilder().chunk("fmt ", fmtFields(audioFormat, channels, rate, bits)).chunk("data", data).bytes();
    }

private:
    QByteArray m_body;
};

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Makes a 440 Hz WAVE file of `seconds` with the ffmpeg command; false when it fails.
inline bool ffmpegWave(const QString &path, const QString &codec, int channels, double seconds)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                  QStringLiteral("lavfi"), QStringLiteral("-i"),
                  QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(seconds),
                  QStringLiteral("-ac"), QString::number(channels), QStringLiteral("-c:a"), codec, path});
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

} // namespace audio_kit_test
