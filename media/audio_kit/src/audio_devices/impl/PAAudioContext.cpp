/*
 * Drives one PulseAudio stream from connection to teardown and passes its samples to the owner
 * through plain callbacks. The constructor connects on the caller's thread, waits for the stream
 * to become ready and sets the native format last, which turns isValid() true. After that the loop
 * thread enters pcmCallback, which drains captured fragments or fills a requested playback block,
 * while start() and pause() just send cork requests. Callbacks run with the loop lock held, and
 * methods that query or cork the stream take that lock through PAEventLoopLocker.
 */
#include "audio_devices/impl/PAAudioContext.h"

#include "audio_devices/impl/PAAudioUtils.h"
#include "audio_devices/impl/PAEventLoopLocker.h"

#include <QDebug>

#include <pulse/context.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>

#include <cstring>

using av_media_kit::AudioFrameFormat;

namespace audio_kit_impl {

namespace {

constexpr const char *StreamName = "QuillmarshStream";

// Durations in milliseconds, turned into bytes per sample format by bufferAttributes. The presets
// below fill the fields by position, so the field order matters.
struct BufferDurations
{
    int maxLengthMs;
    int targetLengthMs;
    int minimumRequestMs;
    int fragmentMs;
};

// At 48 kHz stereo with 4-byte samples 1 ms is 384 bytes, so the 30 ms target becomes 11520 bytes
// and the 50 ms maximum 19200.
constexpr BufferDurations VoipBuffers{50, 30, 10, 10};
constexpr BufferDurations MediaBuffers{80, 50, 15, 15};

// The library rounds down to whole frames, so the result never splits one.
uint32_t bytesOf(int milliseconds, const pa_sample_spec &sampleSpec)
{
    return uint32_t(pa_usec_to_bytes(pa_usec_t(milliseconds) * PA_USEC_PER_MSEC, &sampleSpec));
}

} // namespace

PAAudioContext::PAAudioContext(audio_kit::Mode mode, const MediaDeviceInfo &device, bool isInput, void *userData,
                               Audio_pcmDataCallback pcmDataCallback, Audio_errorCallback errorCallback)
    : m_isInput(isInput)
    , m_userData(userData)
    , m_pcmDataCallback(pcmDataCallback)
    , m_errorCallback(errorCallback)
{
    const pa_sample_spec sampleSpec = sampleSpecification(isInput);
    // Set before the stream exists, because the data callbacks divide by it.
    m_bytesPerFrame = int(pa_frame_size(&sampleSpec));
    // A hung server holds the building thread no longer than this.
    const QDeadlineTimer deadline(PAAudioUtils::ServerAnswerTimeoutMs);
    // On failure both pointers are null, so the object stays invalid and the destructor has
    // nothing to release.
    if (!PAAudioUtils::createPAContext(&m_mainLoop, &m_context, deadline))
        return;

    // The loop thread is already running, so every stream call from here on needs the lock. Each
    // early return releases it and leaves the native format unset, which keeps isValid() false.
    PAEventLoopLocker locker(m_mainLoop);
    m_stream = pa_stream_new(m_context, StreamName, &sampleSpec, nullptr);
    if (!m_stream) {
        qCritical() << "Failed to call pa_stream_new";
        return;
    }
    // Installed before connecting: the wait for readiness further down is woken by this callback's
    // signal.
    pa_stream_set_state_callback(m_stream, &stateCallback, this);
    const pa_buffer_attr bufferAttr = bufferAttributes(mode, sampleSpec);

    // The default device is the server's current default, chosen once: a later change
    // does not move the stream (the owner builds a new context instead).
    const QByteArray deviceName = device.isDefault()
        ? PAAudioUtils::getDefaultNativeAudioDevice(m_mainLoop, m_context, isInput, deadline).id().toUtf8()
        : device.id().toUtf8();
    // A null name leaves the choice of device to the server, for instance when the default lookup
    // got no answer.
    const char *name = deviceName.isEmpty() ? nullptr : deviceName.constData();

    if (isInput) {
        pa_stream_set_read_callback(m_stream, &pcmCallback, this);
        if (const int result = pa_stream_connect_record(m_stream, name, &bufferAttr, streamFlags()); result < 0) {
            qCritical().noquote() << "Failed to call pa_stream_connect_record, error: " + QString::number(result);
            return;
        }
    } else {
        pa_stream_set_write_callback(m_stream, &pcmCallback, this);
        if (const int result =
                pa_stream_connect_playback(m_stream, name, &bufferAttr, streamFlags(), nullptr, nullptr);
            result < 0) {
            qCritical().noquote() << "Failed to call pa_stream_connect_playback, error: " + QString::number(result);
            return;
        }
    }

    pa_stream *stream = m_stream;
    PAAudioUtils::waitFor(
        m_mainLoop, m_context,
        [stream] {
            // Failed and terminated states end the wait as well, so the state is read again
            // afterwards to tell success from failure.
            const pa_stream_state_t state = pa_stream_get_state(stream);
            return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
        },
        deadline);
    if (pa_stream_get_state(m_stream) != PA_STREAM_READY) {
        qCritical() << "Failed to wait for PA_STREAM_READY";
        return;
    }
    // Assigned under the lock, so a callback sees the stream as either not yet valid or fully
    // ready.
    m_nativeAudioFrameFormat = AudioFrameFormat(AudioFrameFormat::Int32, int(sampleSpec.rate), sampleSpec.channels);
}

// Must not run on the loop thread, and so not from one of the owner's callbacks: stopping the loop
// joins that thread.
PAAudioContext::~PAAudioContext()
{
    PAEventLoopLocker locker(m_mainLoop);
    if (m_stream) {
        // Callbacks are detached before disconnecting, so the state change this causes no longer
        // reaches the object being destroyed.
        pa_stream_set_state_callback(m_stream, nullptr, nullptr);
        pa_stream_set_read_callback(m_stream, nullptr, nullptr);
        pa_stream_set_write_callback(m_stream, nullptr, nullptr);
        pa_stream_disconnect(m_stream);
        pa_stream_unref(m_stream);
        m_stream = nullptr;
    }
    // The lock has to be free before the loop is stopped, since the loop thread needs it to
    // finish.
    locker.unlock();
    // Stopping the loop joins its thread: no callback runs after this.
    PAAudioUtils::destroyPAContext(&m_mainLoop, &m_context);
    m_nativeAudioFrameFormat = AudioFrameFormat();
}

bool PAAudioContext::isValid() const
{
    return m_mainLoop && m_context && m_stream && m_nativeAudioFrameFormat.isValid();
}

bool PAAudioContext::start()
{
    return cork(false);
}

bool PAAudioContext::pause()
{
    return cork(true);
}

// Returns once the request is sent. Releasing the operation reference does not cancel it, so
// corkCallback still runs later on the loop thread and reports a refusal by the server.
bool PAAudioContext::cork(bool paused)
{
    if (!isValid())
        return false;
    PAEventLoopLocker locker(m_mainLoop);
    // A refused request counts as sent: a failed stream reports itself.
    if (pa_operation *operation = pa_stream_cork(m_stream, paused ? 1 : 0, &corkCallback, this))
        pa_operation_unref(operation);
    return true;
}

unsigned int PAAudioContext::audioBufferCapacityInFrames() const
{
    if (!isValid())
        return 0;
    PAEventLoopLocker locker(m_mainLoop);
    // These are the values the server granted, which may differ from those requested. A granted
    // maxlength of 19200 bytes with 8-byte frames gives 2400 frames.
    const pa_buffer_attr *bufferAttr = pa_stream_get_buffer_attr(m_stream);
    return bufferAttr ? bufferAttr->maxlength / unsigned(m_bytesPerFrame) : 0;
}

qint64 PAAudioContext::outputLatencyInMilliseconds() const
{
    if (!isValid())
        return 0;
    PAEventLoopLocker locker(m_mainLoop);
    // Timing info is null until the first update has arrived. The library's own estimate is then
    // asked for, and an error or a negative latency counts as 0.
    if (const pa_timing_info *timing = pa_stream_get_timing_info(m_stream)) {
        const pa_buffer_attr *bufferAttr = pa_stream_get_buffer_attr(m_stream);
        return outputLatencyInMilliseconds(timing->sink_usec, timing->transport_usec,
                                           bufferAttr ? bufferAttr->tlength : 0, m_nativeAudioFrameFormat);
    }
    pa_usec_t usec = 0;
    int negative = 0;
    if (pa_stream_get_latency(m_stream, &usec, &negative) != 0 || negative)
        usec = 0;
    return qint64(usec / PA_USEC_PER_MSEC);
}

// Sums in microseconds and truncates once at the end: a sink latency of 20000, a transport latency
// of 1500 and a 30 ms target make 51500, returned as 51.
qint64 PAAudioContext::outputLatencyInMilliseconds(pa_usec_t sinkUsec, pa_usec_t transportUsec,
                                                   unsigned int tlengthBytes,
                                                   const AudioFrameFormat &nativeAudioFrameFormat)
{
    const pa_usec_t targetUsec =
        pa_usec_t(nativeAudioFrameFormat.millisecondsPerBytes(int(tlengthBytes))) * PA_USEC_PER_MSEC;
    return qint64((sinkUsec + transportUsec + targetUsec) / PA_USEC_PER_MSEC);
}

MediaDeviceInfoList PAAudioContext::availableAudioDevices(bool isInput)
{
    // This entry is present even when no server answers, so the list is never empty.
    MediaDeviceInfoList devices{MediaDeviceInfo()};
    devices.append(PAAudioUtils::getNativeAudioDevices(isInput));
    return devices;
}

// Both directions use 32-bit samples, giving frames of 4 bytes for capture and 8 for playback. The
// constructor announces the native format as Int32, so the two must change together.
pa_sample_spec PAAudioContext::sampleSpecification(bool isInput)
{
    // Capture runs at 16 kHz mono; the endpoint resamples to what its caller wants.
    return isInput ? pa_sample_spec{PA_SAMPLE_S32LE, 16000, 1} : pa_sample_spec{PA_SAMPLE_S32LE, 48000, 2};
}

// One structure serves both directions: tlength, prebuf and minreq govern playback, fragsize
// governs capture. For Voip capture, 10 ms at 16 kHz mono is a fragment of 640 bytes.
pa_buffer_attr PAAudioContext::bufferAttributes(audio_kit::Mode mode, const pa_sample_spec &sampleSpec)
{
    const BufferDurations &durations = mode == audio_kit::Mode::Voip ? VoipBuffers : MediaBuffers;
    pa_buffer_attr bufferAttr;
    bufferAttr.maxlength = bytesOf(durations.maxLengthMs, sampleSpec);
    bufferAttr.tlength = bytesOf(durations.targetLengthMs, sampleSpec);
    // The server never starts or stops playback on its own: only the cork does.
    bufferAttr.prebuf = 0;
    bufferAttr.minreq = bytesOf(durations.minimumRequestMs, sampleSpec);
    bufferAttr.fragsize = bytesOf(durations.fragmentMs, sampleSpec);
    return bufferAttr;
}

pa_stream_flags_t PAAudioContext::streamFlags()
{
    // Starting corked keeps the stream still until start(). The two timing flags keep the data
    // behind the latency query updated, and the last one lets the server adjust device latency to
    // the requested buffer sizes.
    return pa_stream_flags_t(PA_STREAM_START_CORKED | PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE
                             | PA_STREAM_ADJUST_LATENCY);
}

// Signals on every state change, because the constructor's wait rechecks the state only when
// woken. A failure while connecting reaches the error callback before the constructor has
// returned.
void PAAudioContext::stateCallback(pa_stream *stream, void *userData)
{
    auto *self = static_cast<PAAudioContext *>(userData);
    if (pa_stream_get_state(stream) == PA_STREAM_FAILED) {
        qCritical() << "Error in audio stream: PA_STREAM_FAILED";
        self->reportError();
    }
    pa_threaded_mainloop_signal(self->m_mainLoop, 0);
}

// Runs on the loop thread with the lock held. The owner's callbacks must therefore not call
// start(), pause() or the latency and capacity queries, which take the lock and may not do so on
// this thread. The byte count matters to playback alone.
void PAAudioContext::pcmCallback(pa_stream *, size_t bytes, void *userData)
{
    auto *self = static_cast<PAAudioContext *>(userData);
    if (self->m_isInput)
        self->handOverCapturedData();
    else
        self->fillPlaybackRequest(bytes);
}

void PAAudioContext::handOverCapturedData()
{
    // Everything buffered, fragment by fragment, so that nothing lingers until the next
    // notification.
    for (;;) {
        // Peeking does not consume: the same fragment comes back until it is dropped, so even a
        // hole has to be dropped for the loop to advance.
        const void *data = nullptr;
        size_t bytes = 0;
        if (const int result = pa_stream_peek(m_stream, &data, &bytes); result < 0) {
            qCritical().noquote() << "Failed to call pa_stream_peek, error: " + QString::number(result);
            reportError();
            return;
        }
        if (bytes == 0)
            return; // nothing buffered, nothing to drop
        const unsigned int frameCount = unsigned(bytes / size_t(m_bytesPerFrame));
        // data is null for a hole in the stream, which is dropped unseen.
        if (isValid() && data && frameCount > 0)
            m_pcmDataCallback(m_userData, frameCount, const_cast<void *>(data));
        if (const int result = pa_stream_drop(m_stream); result < 0) {
            qCritical().noquote() << "Failed to call pa_stream_drop, error: " + QString::number(result);
            reportError();
            return;
        }
    }
}

void PAAudioContext::fillPlaybackRequest(size_t requestedBytes)
{
    void *data = nullptr;
    // In and out value: the library may offer a smaller buffer than requested, and the size it
    // returns is the one to use.
    size_t bytes = requestedBytes;
    if (const int result = pa_stream_begin_write(m_stream, &data, &bytes); result < 0) {
        qCritical().noquote() << "Failed to call pa_stream_begin_write, error: " + QString::number(result);
        reportError();
        return;
    }
    if (!data)
        return;
    // Whole frames only: the server refuses a partial one.
    const unsigned int frameCount = unsigned(bytes / size_t(m_bytesPerFrame));
    // With 8-byte frames, an offer of 1003 bytes becomes 125 frames and 1000 bytes.
    bytes = size_t(frameCount) * size_t(m_bytesPerFrame);
    if (bytes == 0) {
        // Gives back the buffer obtained above, since no write will follow to hand it over.
        pa_stream_cancel_write(m_stream);
        return;
    }
    // Before the stream is ready the owner has nothing to give yet.
    if (isValid())
        m_pcmDataCallback(m_userData, frameCount, data);
    else
        std::memset(data, 0, bytes);
    // Passes the same buffer back to the library, which needs no free callback for it. Offset 0
    // with a relative seek appends at the current write position.
    if (const int result = pa_stream_write(m_stream, data, bytes, nullptr, 0, PA_SEEK_RELATIVE); result < 0) {
        qCritical().noquote() << "Failed to call pa_stream_write, error: " + QString::number(result);
        reportError();
    }
}

void PAAudioContext::corkCallback(pa_stream *, int success, void *userData)
{
    auto *self = static_cast<PAAudioContext *>(userData);
    if (!success) {
        qCritical() << "Error during cork/uncork of audio stream";
        self->reportError();
    }
    pa_threaded_mainloop_signal(self->m_mainLoop, 0);
}

// The error callback may be null. The data callback is called without such a check and must be
// set.
void PAAudioContext::reportError()
{
    if (m_errorCallback)
        m_errorCallback(m_userData);
}

} // namespace audio_kit_impl
