#pragma once

#include "AudioFrameFormat.h"
#include "misc/MediaDeviceInfo.h"

#include <QByteArray>
#include <QObject>

#include <memory>

class AudioInput;
class AudioProcessingModule;
class QTemporaryFile;

namespace av_media_kit {
class AudioFrame;
}

namespace media_recorder {
class MediaRecorder;
class RecorderProgressInfo;
} // namespace media_recorder

namespace text_message_editor_view_impl {

// Captures the microphone, cleans the voice and encodes it into a new Ogg Opus file in
// the private voice message folder; lives on a thread of its own. The file is removed
// again unless stop() hands it over.
class VoiceMessageRecorderWorker : public QObject
{
    Q_OBJECT

public:
    // The frame format of capture and encoding input: 16-bit mono at 48000 Hz.
    static const av_media_kit::AudioFrameFormat &captureFormat();
    static const QString &fileExtension();
    // "ombrix" in the system's temporary folder, else under $XDG_RUNTIME_DIR; empty when
    // neither is a private folder.
    static QString folderPath();
    // The folder's file name pattern for a recording started now.
    static QString fileTemplate(const QString &folder);

    // Appends the captured bytes to the carried remainder and takes out the whole blocks
    // of blockBytes; what is short of a block stays in the remainder.
    static QByteArray takeWholeBlocks(const QByteArray &captured, qsizetype blockBytes, QByteArray *remainder);

    VoiceMessageRecorderWorker(const MediaDeviceInfo &inputDevice, double inputVolume);
    ~VoiceMessageRecorderWorker() override;

public slots:
    void start();
    void stop();
    void onAudioFrameReady(const av_media_kit::AudioFrame &audioFrame);
    void onRecorderProgressUpdated(const media_recorder::RecorderProgressInfo &progressInfo);

signals:
    void errorOccured();
    void voiceMessageRecordingFinished(const QString &filePath);
    void voiceMessageRecordingDurationUpdated(long long durationMillis);

private:
    bool fail(const QString &message);
    void cleanup();
    void reportDuration(qint64 durationMillis);

    MediaDeviceInfo m_inputDevice;
    double m_inputVolume;
    QTemporaryFile *m_file = nullptr;
    AudioInput *m_audioInput = nullptr;
    std::unique_ptr<AudioProcessingModule> m_audioProcessing;
    media_recorder::MediaRecorder *m_recorder = nullptr;
    int m_streamIndex = -1;
    // Captured bytes short of a whole 10 ms block, carried to the next frame.
    QByteArray m_remainder;
    qint64 m_samplesEncoded = 0;
    qint64 m_reportedDurationMillis = -1;
};

} // namespace text_message_editor_view_impl
