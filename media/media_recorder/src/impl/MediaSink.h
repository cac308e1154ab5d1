#pragma once

#include "impl/utils/ThreadSafeQueue.h"

#include <QIODevice>
#include <QPointer>

#include <atomic>
#include <memory>

struct AVIOContext;
struct AVPacket;
class QThread;

namespace media_recorder::media_recorder_impl {

class MediaRecorderImpl;
class MediaSinkNullDevice;

void freePacket(AVPacket *packet);
using PacketQueue = ThreadSafeQueue<AVPacket *, &freePacket>;

// Writes a recorder's encoded packets into its container on the thread "MediaSinkThread",
// through an AVIO context over the output device, and reports progress. Packets are
// written in the order they arrive; the header and the trailer on the owner's thread.
class MediaSink
{
public:
    explicit MediaSink(MediaRecorderImpl *recorder);
    MediaSink(const MediaSink &) = delete;
    MediaSink &operator=(const MediaSink &) = delete;
    ~MediaSink();

    // Closes the device before, keeps the new one (null: the null device).
    void setOutputDevice(QIODevice *outputDevice);
    // Opens the device when needed, writes the header and starts the writer.
    bool beginWriting();
    // A new reference to the packet is queued for the writer (stream threads).
    void putPacket(const AVPacket *packet);
    // Ends the writer after the packets already queued, writes the trailer and closes.
    void stopWriting();

    qint64 bytesWritten() const { return m_bytesWritten.load(); }

private:
    void close();
    void resetIoCtx();
    bool writeHeader();
    void writeTrailer();
    void writePacket(AVPacket *packet);
    void writeThreadProcedure();
    void endWriterThread();

    static int write(void *opaque, uint8_t *data, int size);
    static int64_t seek(void *opaque, int64_t offset, int whence);

    MediaRecorderImpl *m_recorder;
    std::unique_ptr<MediaSinkNullDevice> m_nullDevice;
    QPointer<QIODevice> m_outputDevice;
    AVIOContext *m_ioContext = nullptr;
    PacketQueue m_packetQueue;
    std::unique_ptr<QThread> m_writerThread;
    std::atomic_bool m_accepting{true};
    double m_lastProgress = 0.0;
    std::atomic<qint64> m_bytesWritten{0};
};

} // namespace media_recorder::media_recorder_impl
