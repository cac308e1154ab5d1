#pragma once

#include "audio_devices/AudioFrameSource.h"

#include <QFile>

// The samples of a WAVE file (16- or 32-bit integer, 32- or 64-bit float PCM) as frames
// of at most 2400 bytes. A file it cannot read logs why and gives no frames.
class WaveformFrameSource : public AudioFrameSource
{
    Q_OBJECT

public:
    // The most bytes of one frame.
    static constexpr int MaxFrameBytes = 2400;

    explicit WaveformFrameSource(const QString &fileName, QObject *parent = nullptr);

    bool hasAudioFrame() const override;
    av_media_kit::AudioFrame nextAudioFrame() override;
    av_media_kit::AudioFrameFormat audioFrameFormat() const override { return m_audioFrameFormat; }
    qint64 durationInMilliseconds() const { return m_durationInMilliseconds; }

private:
    void open(const QString &fileName);

    QFile m_file;
    av_media_kit::AudioFrameFormat m_audioFrameFormat;
    qint64 m_durationInMilliseconds = 0;
    quint32 m_bytesToRead = 0;
};
