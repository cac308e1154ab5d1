#pragma once

#include "MediaRecorder.h"
#include "MuxerInfo.h"

#include <QList>

#include <memory>

struct AVFormatContext;

namespace media_recorder::media_recorder_impl {

class MediaSink;
class MediaStream;

// The recorder over FFmpeg: one encoding thread per stream, one writing thread (the sink)
// and a container going through the output device.
class MediaRecorderImpl : public MediaRecorder
{
    Q_OBJECT

public:
    MediaRecorderImpl(const MuxerInfo &muxerInfo, QObject *parent);
    // Stops (which finishes the container), then ends the streams and the sink.
    ~MediaRecorderImpl() override;

    bool isValid() const override;
    void setOutputDevice(QIODevice *outputDevice) override;
    int addStream(const StreamConfig &config) override;
    bool start() override;
    void stop() override;
    void addNextFrame(int streamIndex, media_recorder::MediaFramePtr frame) override;

    AVFormatContext *formatContext() const { return m_formatContext; }
    MediaSink *sink() const { return m_sink.get(); }

private:
    MediaStream *getStream(int streamIndex) const;
    MediaStream *getCheckedStream(int streamIndex) const;
    void finalize();

    MuxerInfo m_muxerInfo;
    AVFormatContext *m_formatContext = nullptr;
    std::unique_ptr<MediaSink> m_sink;
    QList<MediaStream *> m_streams;
    bool m_isStarted = false;
    bool m_isStopped = false;
    bool m_isError = false;
};

} // namespace media_recorder::media_recorder_impl
