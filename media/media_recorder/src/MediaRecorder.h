#pragma once

#include "MediaFramePtr.h"
#include "MuxerInfo.h"
#include "RecorderProgressInfo.h"
#include "StreamConfig.h"

#include <QObject>

class QIODevice;

namespace media_recorder {

// Encodes audio and video frames and writes them into a container on any output device,
// on threads of its own. A recording: setOutputDevice, addStream for each stream, start,
// addNextFrame per frame in presentation order per stream, stop. Failures show only in
// isValid, addStream answering -1 and start answering false; while recording, a lost
// frame or packet is logged and the recording goes on. All operations belong to the thread
// that created the recorder; start, stop and addNextFrame are slots, so other threads may
// queue them.
class MediaRecorder : public QObject
{
    Q_OBJECT

public:
    // Always a recorder, a child of the parent; an unknown container makes it invalid.
    static MediaRecorder *createImpl(const MuxerInfo &muxerInfo, QObject *parent);

    explicit MediaRecorder(QObject *parent);

    virtual bool isValid() const = 0;
    // Not owned; null selects the device that keeps nothing. Refused while recording.
    virtual void setOutputDevice(QIODevice *outputDevice) = 0;
    // The new stream's index, or -1.
    virtual int addStream(const StreamConfig &config) = 0;

public slots:
    // Writes the container's header and starts writing; true also when already started.
    virtual bool start() = 0;
    // Encodes what is still queued, writes the container's end and closes the device.
    virtual void stop() = 0;
    // The recorder takes the frame; an empty pointer, or a call while not recording, is
    // dropped.
    virtual void addNextFrame(int streamIndex, media_recorder::MediaFramePtr frame) = 0;

signals:
    // From the writing thread, at most once per second of media time.
    void recorderProgressUpdated(const media_recorder::RecorderProgressInfo &progressInfo);
};

} // namespace media_recorder
