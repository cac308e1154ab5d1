/*
 * Carries encoded packets from the stream threads to the output device. beginWriting opens the
 * device, writes the header on the caller's thread and starts the writer. putPacket then queues
 * references, the writer hands them to FFmpeg, and FFmpeg calls back into write and seek, which
 * reach the device. stopWriting refuses new packets, ends the writer, and only then writes the
 * trailer and closes. The AVIO context is rebuilt at each device change and close, and the format
 * context's pb is pointed at the new one.
 */
#include "impl/MediaSink.h"

#include "impl/MediaRecorderImpl.h"
#include "impl/MediaSinkNullDevice.h"
#include "impl/utils/Utils.h"

#include "ExecutionMonitor.h"

#include <QThread>

#include <new>

extern "C" {
#include <libavcodec/packet.h>
#include <libavformat/avformat.h>
#include <libavformat/avio.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

namespace media_recorder::media_recorder_impl {

namespace {

constexpr int IoBufferSize = 4000;

} // namespace

// Disposal function of PacketQueue. A null end marker may pass through it, since av_packet_free
// ignores null.
void freePacket(AVPacket *packet)
{
    av_packet_free(&packet);
}

MediaSink::MediaSink(MediaRecorderImpl *recorder)
    : m_recorder(recorder)
    , m_nullDevice(std::make_unique<MediaSinkNullDevice>())
    , m_outputDevice(m_nullDevice.get())
{
    m_writerThread.reset(QThread::create([this] { ExecutionMonitor::execute([this] { writeThreadProcedure(); }); }));
    m_writerThread->setObjectName(QStringLiteral("MediaSinkThread"));
    // Dereferences the recorder's format context, which therefore has to exist before the sink is
    // built.
    resetIoCtx();
}

// Drops what is still queued and writes no trailer; a finished container needs stopWriting first.
MediaSink::~MediaSink()
{
    m_accepting = false;
    m_packetQueue.clear();
    endWriterThread();
    if (m_outputDevice)
        m_outputDevice->close();
    m_outputDevice = nullptr;
    if (m_ioContext) {
        // avio_context_free leaves the buffer alone. It is freed through the context because
        // FFmpeg may have replaced the one passed in.
        av_freep(&m_ioContext->buffer);
        avio_context_free(&m_ioContext);
    }
    if (m_recorder->formatContext())
        m_recorder->formatContext()->pb = nullptr;
}

void MediaSink::resetIoCtx()
{
    if (m_ioContext) {
        av_freep(&m_ioContext->buffer);
        avio_context_free(&m_ioContext);
    }
    auto *buffer = static_cast<unsigned char *>(av_malloc(IoBufferSize));
    if (!buffer)
        throw std::bad_alloc();
    // The 1 makes the context writable, and there is no read callback. Until this succeeds the
    // buffer is still ours to free.
    m_ioContext = avio_alloc_context(buffer, IoBufferSize, 1, this, nullptr, &MediaSink::write, &MediaSink::seek);
    if (!m_ioContext) {
        av_free(buffer);
        throw std::bad_alloc();
    }
    m_recorder->formatContext()->pb = m_ioContext;
}

void MediaSink::setOutputDevice(QIODevice *outputDevice)
{
    if (m_outputDevice)
        m_outputDevice->close();
    // The member is a QPointer, so it turns null by itself if the device is destroyed elsewhere;
    // hence the null checks around its uses.
    m_outputDevice = outputDevice ? outputDevice : m_nullDevice.get();
    resetIoCtx();
}

bool MediaSink::beginWriting()
{
    if (!m_outputDevice) {
        qCritical() << "Output device is null";
        return false;
    }
    if (!m_outputDevice->isOpen() && !m_outputDevice->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        qCritical() << "Failed to open output device:" << m_outputDevice->errorString();
        return false;
    }
    if (!writeHeader())
        return false;
    m_bytesWritten = 0;
    // m_accepting starts out true, so packets may have been queued before the header; they are
    // dropped here.
    m_packetQueue.clear();
    m_accepting = true;
    // Lets the first packet report at once: one ending at 40 ms is 1040 ms past this value, and
    // the next report comes at 1040 ms or later.
    m_lastProgress = -1000.0;
    m_writerThread->start(QThread::InheritPriority);
    return true;
}

bool MediaSink::writeHeader()
{
    AVFormatContext *context = m_recorder->formatContext();
    int result = avformat_init_output(context, nullptr);
    // Success may also be a positive value here, so only negative results count as failures.
    if (result < 0) {
        qCritical() << "Failed to initialize output format:" << Utils::avErrorStr(result);
        return false;
    }
    result = avformat_write_header(context, nullptr);
    if (result < 0) {
        qCritical() << "Failed to write media file header:" << Utils::avErrorStr(result);
        return false;
    }
    return true;
}

void MediaSink::putPacket(const AVPacket *packet)
{
    if (!packet || !m_accepting)
        return;
    // The caller unreferences its packet right after this call, so the queue needs a reference of
    // its own.
    AVPacket *reference = av_packet_alloc();
    if (!reference) {
        qCritical() << "Failed to alloc packet";
        return;
    }
    if (av_packet_ref(reference, packet) < 0) {
        av_packet_free(&reference);
        qCritical() << "Failed to ref packet";
        return;
    }
    m_packetQueue.enqueue(reference);
}

void MediaSink::writeThreadProcedure()
{
    while (std::optional<AVPacket *> packet = m_packetQueue.take()) {
        // An empty optional ends the loop, while a null packet inside a filled one is merely
        // skipped.
        if (*packet) {
            writePacket(*packet);
            av_packet_free(&*packet);
        }
    }
    // Everything still queued, the null entry included: it asks the muxer to flush.
    for (AVPacket *packet : m_packetQueue.takeAll()) {
        writePacket(packet);
        av_packet_free(&packet);
    }
}

void MediaSink::writePacket(AVPacket *packet)
{
    // av_write_frame does not take the packet over, so the caller still frees it.
    const int result = av_write_frame(m_recorder->formatContext(), packet);
    if (result < 0) {
        qCritical() << "Failed to write packet:" << Utils::avErrorStr(result);
        return;
    }
    if (!packet)
        return;
    if (packet->pts == AV_NOPTS_VALUE) {
        qCritical() << "packet pts is unknown";
        return;
    }
    // End of the packet in milliseconds: with a time base of 1/90000, pts 176400 and duration 3600
    // give 2000.
    const double position = double(packet->time_base.num) / double(packet->time_base.den) * 1000.0
        * double(packet->pts + packet->duration);
    if (position - m_lastProgress >= 1000.0) {
        m_lastProgress = position;
        emit m_recorder->recorderProgressUpdated(RecorderProgressInfo(qint64(position), m_bytesWritten.load()));
    }
}

void MediaSink::endWriterThread()
{
    if (!m_writerThread->isRunning())
        return;
    m_writerThread->requestInterruption();
    // Gives a writer waiting on an empty queue an entry to return with, so that the wait below can
    // end.
    m_packetQueue.enqueueUnbounded(nullptr);
    m_writerThread->wait();
}

void MediaSink::stopWriting()
{
    m_accepting = false;
    // The writer must be gone before the trailer, as both use the format context, and the trailer
    // still needs the open device.
    endWriterThread();
    writeTrailer();
    close();
}

void MediaSink::writeTrailer()
{
    const int result = av_write_trailer(m_recorder->formatContext());
    if (result < 0)
        qCritical() << "Failed to write trailer:" << Utils::avErrorStr(result);
}

void MediaSink::close()
{
    if (m_outputDevice)
        m_outputDevice->close();
    resetIoCtx();
}

int MediaSink::write(void *opaque, uint8_t *data, int size)
{
    auto *sink = static_cast<MediaSink *>(opaque);
    QIODevice *device = sink->m_outputDevice;
    if (!device) {
        qCritical() << "Output device is null";
        return AVERROR(EINVAL);
    }
    if (!device->isOpen()) {
        qCritical() << "Output device is not opened";
        return AVERROR(EIO);
    }
    const qint64 written = device->write(reinterpret_cast<const char *>(data), size);
    if (written < 0) {
        qCritical() << "Failed to write data to media sink device";
        return AVERROR(EIO);
    }
    // Going back to patch earlier bytes must not lower the count: after 5000 bytes, a rewrite
    // ending at position 48 leaves it at 5000.
    sink->m_bytesWritten = qMax(sink->m_bytesWritten.load(), device->pos());
    return static_cast<int>(written);
}

int64_t MediaSink::seek(void *opaque, int64_t offset, int whence)
{
    auto *sink = static_cast<MediaSink *>(opaque);
    QIODevice *device = sink->m_outputDevice;
    if (!device) {
        qCritical() << "Output device is null";
        return AVERROR(EINVAL);
    }
    if (!device->isOpen()) {
        qCritical() << "Output device is not opened";
        return AVERROR(EIO);
    }
    qint64 target = 0;
    switch (whence) {
    case SEEK_SET:
        target = offset;
        break;
    case SEEK_CUR:
        target = device->pos() + offset;
        break;
    case SEEK_END:
        target = device->size() + offset;
        break;
    // FFmpeg's size query, AVSEEK_SIZE, ends here too; after a negative answer avio_size finds the
    // size by seeking to the end.
    default:
        return AVERROR_INVALIDDATA;
    }
    if (!device->seek(target)) {
        qCritical() << "Failed to seek output device";
        return AVERROR(EIO);
    }
    return target;
}

} // namespace media_recorder::media_recorder_impl
