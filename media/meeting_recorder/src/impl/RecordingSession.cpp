/*
 * Records one room by feeding voice data and pictures of the room widget into an MP4 recorder that
 * writes to a RecordingFile. tryToCreateInstance() returns a session that is already running, or
 * null after cleaning up. Sound arrives from the voice handler and pictures from the grabber, each
 * going to its own stream. The grabber also marks the running state: pause() deletes it, resume()
 * creates it, and sound and progress are ignored without it.
 */
#include "impl/RecordingSession.h"

#include "AudioStreamConfig.h"
#include "MediaRecorder.h"
#include "MuxerInfo.h"
#include "VideoStreamConfig.h"
#include "ViewContext.h"
#include "VoipHandler.h"
#include "impl/RecordingFile.h"
#include "impl/WidgetContentGrabber.h"
#include "media_frame/AudioFrame.h"
#include "media_frame/VideoFrame.h"

#include <QDebug>
#include <QPainter>

namespace meeting_recorder_impl {

using av_media_kit::AudioFrameFormat;
using media_recorder::MediaFramePtr;

namespace {

// The voice engine's conversation: 16-bit stereo at 48000 Hz.
const AudioFrameFormat IncomingAudioFormat(AudioFrameFormat::Int16, 48000, 2);
constexpr int AudioBitrate = 96;
constexpr int VideoBitrate = 1500;
constexpr int VideoGopSize = 100;
// The same constant sets the grabber's pace in resume(), so the declared rate and the grabbing
// rate stay equal.
const media_recorder::Rational FrameRate(RecordingSession::FramesPerSecond, 1);

} // namespace

RecordingSession *RecordingSession::tryToCreateInstance(qint64 roomId, ViewContext *viewContext, QObject *parent)
{
    auto *session = new RecordingSession(roomId, viewContext, parent);
    if (!session->create()) {
        // The recorder is deleted before the file is removed, because it writes to that file. This
        // way a failed start leaves no partial recording behind.
        delete session->m_mediaRecorder;
        if (session->m_file)
            session->m_file->removeCreatedFile();
        delete session;
        return nullptr;
    }
    return session;
}

RecordingSession::RecordingSession(qint64 roomId, ViewContext *viewContext, QObject *parent)
    : QObject(parent)
    , m_roomId(roomId)
    , m_viewContext(viewContext)
{
    // Progress is delivered by a queued connection, which needs the argument type registered so
    // that Qt can copy it.
    qRegisterMetaType<media_recorder::RecorderProgressInfo>("RecorderProgressInfo");
}

// Explicit deletes fix the order instead of leaving it to QObject's child cleanup. The recorder
// still needs the open file while it finishes.
RecordingSession::~RecordingSession()
{
    // The grabber, then the recorder (which finishes the file), then the file.
    delete m_grabber;
    delete m_mediaRecorder;
    delete m_file;
}

// Any false result leaves the cleanup to tryToCreateInstance(). Sound that arrives during the
// setup is dropped, as there is no grabber yet.
bool RecordingSession::create()
{
    if (VoipHandler *voipHandler = m_viewContext->voipHandler())
        connect(voipHandler, &VoipHandler::nextAudioFramePcmDataAvailable, this,
                &RecordingSession::onNextAudioFrameIsReadyToBeRecorded);

    const media_recorder::MuxerInfo muxerInfo(media_recorder::MuxerId::MP4);
    if (muxerInfo.isNull()) {
        qCritical() << "Muxer not found";
        return false;
    }
    m_mediaRecorder = media_recorder::MediaRecorder::createImpl(muxerInfo, this);
    if (!m_mediaRecorder) {
        qCritical() << "Cannot create MediaRecorder";
        return false;
    }
    const media_recorder::AudioCodecInfo audioCodec = muxerInfo.defaultAudioCodec();
    if (audioCodec.isNull()) {
        qCritical() << "Audio codec not found";
        return false;
    }
    m_file = new RecordingFile(m_viewContext, this);
    // The extension must be set before outputDevice(), which builds the file name from it on the
    // first call.
    m_file->setFileExtension(muxerInfo.extensions().value(0));
    m_mediaRecorder->setOutputDevice(m_file->outputDevice());

    // Passes both the format in which the sound arrives and the closest one the codec supports, as
    // the two can differ.
    const int audioStreamIndex = m_mediaRecorder->addStream(media_recorder::AudioStreamConfig(
        audioCodec.id(), IncomingAudioFormat, audioCodec.closestSupportedFormat(IncomingAudioFormat), AudioBitrate));
    if (audioStreamIndex < 0) {
        qCritical() << "Failed to add audio stream";
        return false;
    }
    const int videoStreamIndex = m_mediaRecorder->addStream(
        media_recorder::VideoStreamConfig(muxerInfo.defaultVideoCodec().id(), media_recorder::PixelFormat::Format_YUV420P,
                                          FixedFrameSize, FrameRate, VideoBitrate, VideoGopSize));
    if (videoStreamIndex < 0) {
        qCritical() << "Failed to add video stream to ";
        return false;
    }
    if (!m_mediaRecorder->start()) {
        qCritical() << "Failed to start MediaRecorder";
        return false;
    }
    // The indexes are stored before resume() starts the grabber, because each frame is addressed
    // to its stream by index.
    m_audioStreamIndex = audioStreamIndex;
    m_videoStreamIndex = videoStreamIndex;
    // The queued connection runs the slot later from the event loop, not inside the recorder's own
    // call.
    connect(m_mediaRecorder, &media_recorder::MediaRecorder::recorderProgressUpdated, this,
            &RecordingSession::onRecorderProgressUpdated, Qt::QueuedConnection);
    resume();
    emit recordingProgressUpdated(RecordingProgressInfo(0, 0));
    return true;
}

void RecordingSession::pause()
{
    delete m_grabber;
}

// A second call while running changes nothing. The room widget is looked up again on each resume,
// so the grabber gets the current one.
void RecordingSession::resume()
{
    if (m_grabber)
        return;
    m_grabber = new WidgetContentGrabber(m_viewContext->findRoomWidget(m_roomId), FramesPerSecond, this);
    connect(m_grabber, &WidgetContentGrabber::widgetContentGrabbed, this, &RecordingSession::addNextVideoFrame);
    m_grabber->start();
}

QString RecordingSession::filePathName() const
{
    return m_file ? m_file->filePathName() : QString();
}

bool RecordingSession::isRecordingInProgress() const
{
    return m_file && m_mediaRecorder && m_grabber;
}

// The data must be in IncomingAudioFormat: 48000 samples of 2 channels with 2 bytes each make
// 192000 bytes per second, so 10 ms take 1920 bytes.
void RecordingSession::onNextAudioFrameIsReadyToBeRecorded(const QByteArray &pcmData)
{
    if (!isRecordingInProgress())
        return;
    MediaFramePtr frame(media_recorder::AudioFrame::create(IncomingAudioFormat, {pcmData}));
    if (frame)
        m_mediaRecorder->addNextFrame(m_audioStreamIndex, std::move(frame));
}

// Returns a picture of exactly the fixed frame size. Other sizes are scaled to fit without
// distortion, and the rest of the frame is filled with zero pixels.
QImage RecordingSession::toFrameImage(const QImage &image)
{
    QImage picture = image;
    if (picture.size() != FixedFrameSize)
        picture = picture.scaled(FixedFrameSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // A 32-bit picture is only relabelled, which avoids converting each pixel; other depths need a
    // real conversion.
    if (picture.depth() == 32)
        picture.reinterpretAsFormat(QImage::Format_ARGB32);
    else
        picture = picture.convertToFormat(QImage::Format_ARGB32);
    if (picture.size() == FixedFrameSize)
        return picture;
    QImage framed(FixedFrameSize, QImage::Format_ARGB32);
    framed.fill(0);
    QPainter painter(&framed);
    // Source mode copies the pixels with their alpha instead of blending them with the background.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Centres the picture: one that is 100 pixels narrower than the frame starts at x = 50.
    painter.drawImage(QPoint((FixedFrameSize.width() - picture.width()) / 2, (FixedFrameSize.height() - picture.height()) / 2),
                      picture);
    // The painter must let go of the image before the image is returned.
    painter.end();
    return framed;
}

void RecordingSession::addNextVideoFrame(const QImage &image, qint64 frameTimestampInMillis)
{
    if (!m_mediaRecorder)
        return;
    if (m_videoStreamIndex == -1) {
        qCritical() << "Video stream is disabled";
        return;
    }
    MediaFramePtr frame(media_recorder::VideoFrame::create(toFrameImage(image), FrameRate));
    if (!frame)
        return;
    // The time comes from the moment of the grab, not from a count of frames.
    frame->setPresentationTime(framePresentationTime(frameTimestampInMillis));
    m_mediaRecorder->addNextFrame(m_videoStreamIndex, std::move(frame));
}

// A queued update can still arrive after pause(), and the check drops it.
void RecordingSession::onRecorderProgressUpdated(const media_recorder::RecorderProgressInfo &progressInfo)
{
    if (!isRecordingInProgress())
        return;
    emit recordingProgressUpdated(RecordingProgressInfo(progressInfo.bytesWritten(), progressInfo.durationMillis()));
}

} // namespace meeting_recorder_impl
