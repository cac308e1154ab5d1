#pragma once

#include "RecorderProgressInfo.h"
#include "impl/RecordingProgressInfo.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>

class ViewContext;

namespace media_recorder {
class MediaRecorder;
}

namespace meeting_recorder_impl {

class RecordingFile;
class WidgetContentGrabber;

// One meeting recording of one room into an MP4 file: the voice engine's sound and 25
// renderings a second of the room's widget. Paused, it adds nothing, and the paused time
// is cut out of both streams. Deleting it finishes the file.
class RecordingSession : public QObject
{
    Q_OBJECT

public:
    static constexpr QSize FixedFrameSize{1280, 720};
    static constexpr int FramesPerSecond = 25;

    // A recording session that has started, or null (logged; a file it created is
    // removed again).
    static RecordingSession *tryToCreateInstance(qint64 roomId, ViewContext *viewContext, QObject *parent);
    ~RecordingSession() override;

    void pause();
    void resume();
    QString filePathName() const;
    bool isRecordingInProgress() const;

    // The picture of a frame: scaled into 1280 by 720 keeping its aspect ratio, centred on
    // transparent black, as 32-bit ARGB.
    static QImage toFrameImage(const QImage &image);
    // The frame number of a picture taken that many milliseconds after grabbing began.
    static qint64 framePresentationTime(qint64 millis) { return millis / (1000 / FramesPerSecond); }

signals:
    void recordingProgressUpdated(const meeting_recorder_impl::RecordingProgressInfo &progressInfo);

private:
    RecordingSession(qint64 roomId, ViewContext *viewContext, QObject *parent);

    bool create();
    void onNextAudioFrameIsReadyToBeRecorded(const QByteArray &pcmData);
    void addNextVideoFrame(const QImage &image, qint64 frameTimestampInMillis);
    void onRecorderProgressUpdated(const media_recorder::RecorderProgressInfo &progressInfo);

    qint64 m_roomId;
    ViewContext *m_viewContext;
    QPointer<RecordingFile> m_file;
    QPointer<media_recorder::MediaRecorder> m_mediaRecorder;
    QPointer<WidgetContentGrabber> m_grabber;
    int m_audioStreamIndex = -1;
    int m_videoStreamIndex = -1;
};

} // namespace meeting_recorder_impl
