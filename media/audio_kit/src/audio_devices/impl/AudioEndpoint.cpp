/*
 * Connects one sound server stream to the Qt side of an input or output through a ring buffer. The
 * stream's thread moves bytes between the server and the ring, then posts an event; the endpoint's
 * own thread answers it by draining the ring into frames, or by refilling it from the frame
 * source, and rearms the next event. Format conversion and volume are applied in a resampler on
 * the endpoint's thread. Most failures, and a change of the default device, start a timer whose
 * timeout rebuilds the stream and all that hangs on it. A generation number tells events of the
 * present stream from older ones.
 */
#include "audio_devices/impl/AudioEndpoint.h"

#include "audio_devices/AudioFrameSource.h"
#include "audio_devices/impl/AudioFramesResampler.h"
#include "audio_devices/impl/AudioReconfigurationTimer.h"
#include "audio_devices/impl/FadeInFadeOutEffect.h"
#include "audio_devices/impl/PAAudioContext.h"
#include "audio_devices/impl/PAEventLoopLocker.h"
#include "audio_devices/impl/RingBuffer.h"
#include "audio_devices_monitor/AudioDevicesMonitor.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>

#include <algorithm>
#include <cstring>

using av_media_kit::AudioFrame;
using av_media_kit::AudioFrameFormat;

namespace audio_kit_impl {

namespace {

// An event of one stream of the endpoint: its data and error events name the stream, so
// that those a replaced stream left in the queue are ignored.
class StreamEvent : public QEvent
{
public:
    StreamEvent(QEvent::Type type, quint64 generation)
        : QEvent(type)
        , m_generation(generation)
    {
    }

    const quint64 m_generation;
};

// The share of the ring above which an output does not refill.
constexpr double RefillThreshold = 0.65;

} // namespace

AudioEndpoint::AudioEndpoint(audio_kit::Mode mode, const MediaDeviceInfo &device, AudioFrameSource *source,
                             QObject *parent)
    : QObject(parent)
    , m_mode(mode)
    , m_device(device)
    , m_source(source)
{
    if (m_source)
        m_source->setParent(this);
    if (isInput())
        m_inputAudioFrameFormat = AudioFrameFormat(AudioFrameFormat::Int16, 48000, 1);
    // Worked out before any stream exists, because the data callback needs it and may run before
    // m_context is assigned.
    const pa_sample_spec sampleSpec = PAAudioContext::sampleSpecification(isInput());
    m_nativeBytesPerFrame = int(pa_frame_size(&sampleSpec));

    m_reconfigurationTimer = new AudioReconfigurationTimer(this);
    connect(m_reconfigurationTimer, &AudioReconfigurationTimer::timeout, this,
            &AudioEndpoint::onAudioReconfigurationTimerTimeout);
    if (m_device.isDefault()) {
        auto *monitor = new AudioDevicesMonitor(this);
        connect(monitor, &AudioDevicesMonitor::systemDefaultAudioDeviceChanged, this,
                &AudioEndpoint::onSystemDefaultAudioDeviceChanged);
    }
    recreateAudioContext();
}

AudioEndpoint::~AudioEndpoint()
{
    // Stopped first, so that no timeout rebuilds the stream while the endpoint is being taken
    // down.
    m_reconfigurationTimer->stop();
    cleanup();
    qDebug().noquote().nospace() << "Destroyed " << (isInput() ? "input" : "output")
                                 << " audio device: " << m_device.toString();
}

const AudioFrameFormat &AudioEndpoint::nativeAudioFrameFormat() const
{
    static const AudioFrameFormat none;
    return m_context ? m_context->nativeAudioFrameFormat() : none;
}

// Keeps the granted size between a minimum and 200 ms. At 48000 Hz, 10 ms are 480 frames, so the
// upper bound is 9600 and the lower one 2400, or 1200 for Voip. A grant of 1000 becomes 2400 or
// 1200, 5000 stays, and 20000 becomes 9600.
unsigned int AudioEndpoint::ringBufferCapacityInFrames(audio_kit::Mode mode, int nativeSampleRate,
                                                       unsigned int grantedFrames)
{
    const double framesPer10Ms = nativeSampleRate * 0.01;
    const auto upper = static_cast<unsigned int>(20 * framesPer10Ms);
    const auto lower = static_cast<unsigned int>(mode == audio_kit::Mode::Voip ? framesPer10Ms * 2.5
                                                                               : framesPer10Ms * 5);
    return std::max(lower, std::min(upper, grantedFrames));
}

void AudioEndpoint::recreateAudioContext()
{
    cleanup();
    // The previous stream's thread has ended: nothing reads the number concurrently.
    ++m_generation;
    m_context = new PAAudioContext(m_mode, m_device, isInput(), this, &audioPcmDataCallback, &audioErrorCallback);
    if (!m_context->isValid()) {
        // The invalid context stays in place without a ring or resampler until the timeout
        // replaces it, so other methods must check for those parts.
        m_reconfigurationTimer->start();
        return;
    }

    const AudioFrameFormat &native = m_context->nativeAudioFrameFormat();
    const unsigned int capacity =
        ringBufferCapacityInFrames(m_mode, native.m_sampleRate, m_context->audioBufferCapacityInFrames());
    qDebug().noquote().nospace() << "Initialized " << (isInput() ? "input" : "output")
                                 << " audio device: " << m_device.toString() << ", native audio format: " << native
                                 << ", ring buffer capacity (frames): " << capacity;

    // The stream's callbacks may already run: they see the new parts only whole.
    PAEventLoopLocker locker(m_context->mainLoop());
    m_ringBuffer = new RingBuffer(int(capacity) * native.bytesPerFrame());
    m_resampler = isInput() ? new AudioFramesResampler(native, m_inputAudioFrameFormat, m_volume)
                            : new AudioFramesResampler(m_source->audioFrameFormat(), native, m_volume);
    if (!isInput())
        m_fadeEffect = new FadeInFadeOutEffect(native);
    m_pendingDataEvent = new StreamEvent(DataEventType, m_generation);
    // Raised last, once the ring, the resampler and the event are in place; until then the
    // callback posts nothing.
    m_postFlag.store(true);
}

void AudioEndpoint::cleanup()
{
    // The context first: its destructor ends the thread that uses the rest.
    delete m_context;
    m_context = nullptr;
    delete m_fadeEffect;
    m_fadeEffect = nullptr;
    delete m_resampler;
    m_resampler = nullptr;
    delete m_ringBuffer;
    m_ringBuffer = nullptr;
    delete m_pendingDataEvent;
    m_pendingDataEvent = nullptr;
}

// Runs on the stream's thread, possibly before the ring exists: an input then drops the block and
// an output plays silence. It does no conversion and leaves all slower work to event().
void AudioEndpoint::audioPcmDataCallback(void *userData, unsigned int frameCount, void *data)
{
    auto *self = static_cast<AudioEndpoint *>(userData);
    const int bytes = int(frameCount) * self->m_nativeBytesPerFrame;
    RingBuffer *ringBuffer = self->m_ringBuffer;
    if (self->isInput()) {
        if (!ringBuffer)
            return;
        // On overflow the newest bytes are lost.
        ringBuffer->write(static_cast<const char *>(data), bytes);
    } else {
        char *block = static_cast<char *>(data);
        if (!ringBuffer) {
            std::memset(block, 0, size_t(bytes));
            return;
        }
        const int read = ringBuffer->read(block, bytes);
        if (self->m_fadeEffect)
            self->m_fadeEffect->process(block, read, ringBuffer->isEmpty());
        // An underflow plays silence.
        std::memset(block + read, 0, size_t(bytes - read));
    }

    // At most one data event in flight; it was allocated in advance.
    if (self->m_postFlag.exchange(false, std::memory_order_seq_cst)) {
        QEvent *event = self->m_pendingDataEvent;
        // The event queue owns the event once it is posted, so the pointer is cleared to keep
        // cleanup() from deleting it a second time.
        self->m_pendingDataEvent = nullptr;
        if (event)
            QCoreApplication::postEvent(self, event, Qt::HighEventPriority);
    }
}

// Only posts: cleanup() ends the stream's thread, so it has to run on the endpoint's thread and
// not in here.
void AudioEndpoint::audioErrorCallback(void *userData)
{
    auto *self = static_cast<AudioEndpoint *>(userData);
    QCoreApplication::postEvent(self, new StreamEvent(ErrorEventType, self->m_generation), Qt::HighEventPriority);
}

bool AudioEndpoint::event(QEvent *event)
{
    if (event->type() == ErrorEventType) {
        // An error of a stream that has since been replaced must not tear down its successor.
        if (static_cast<StreamEvent *>(event)->m_generation == m_generation) {
            cleanup();
            m_reconfigurationTimer->start();
        }
        return true;
    }
    if (event->type() == DataEventType) {
        // The stream was torn down after this event was posted, so a rebuild is requested.
        if (!m_ringBuffer) {
            m_reconfigurationTimer->start();
            return true;
        }
        if (static_cast<StreamEvent *>(event)->m_generation != m_generation)
            return true;
        if (isInput()) {
            handleCapturedData();
        } else if (readAudioFramesFromAudioFrameSource()) {
            // Rearmed only after a refill that worked; after a failed one no further data events
            // are posted until the stream is rebuilt.
            rearmDataEvent();
        } else {
            m_reconfigurationTimer->start();
        }
        return true;
    }
    return QObject::event(event);
}

void AudioEndpoint::rearmDataEvent()
{
    // The stream's thread gave up the pending event when it posted it.
    if (!m_pendingDataEvent)
        m_pendingDataEvent = new StreamEvent(DataEventType, m_generation);
    // Set after the event is in place, so a callback that sees the flag also finds an event to
    // post.
    m_postFlag.store(true, std::memory_order_seq_cst);
}

void AudioEndpoint::handleCapturedData()
{
    QByteArray bytes(m_ringBuffer->capacity(), Qt::Uninitialized);
    bytes.resize(m_ringBuffer->read(bytes.data(), int(bytes.size())));
    // Rearmed before the conversion, so that sound captured meanwhile can already announce itself.
    // An empty read rearms too, or the input would fall silent for good.
    rearmDataEvent();
    if (bytes.isEmpty())
        return;
    if (!m_resampler || !m_resampler->resample(AudioFrame(nativeAudioFrameFormat(), bytes))) {
        m_reconfigurationTimer->start();
        return;
    }
    // A receiver may delete the input.
    const QPointer<AudioEndpoint> alive(this);
    for (AudioFrame frame = m_resampler->nextAudioFrame(); !frame.m_isNull; frame = m_resampler->nextAudioFrame()) {
        emit audioFrameReady(frame);
        // The order matters: m_resampler may be read only if the endpoint still exists. A receiver
        // may also have caused the resampler to go while the endpoint lives on.
        if (!alive || !m_resampler)
            return;
    }
}

// False asks the caller for a rebuild. True also covers having nothing to do: a ring that is full
// enough, a source with no frames, or an invalid source format.
bool AudioEndpoint::readAudioFramesFromAudioFrameSource()
{
    if (!m_ringBuffer || !m_fadeEffect)
        return false;
    const int capacity = m_ringBuffer->capacity();
    const int size = m_ringBuffer->size();
    if (size > RefillThreshold * capacity)
        return true;

    const AudioFrameFormat sourceFormat = m_source->audioFrameFormat();
    if (!sourceFormat.isValid()) {
        qCritical() << "Failed to write to RingBuffer, invalid source audio frame format";
        return true;
    }
    // The source may change its format between refills; what the old resampler still held is
    // discarded with it.
    if (m_resampler && m_resampler->inputAudioFrameFormat() != sourceFormat) {
        delete m_resampler;
        m_resampler = nullptr;
    }
    if (!m_resampler)
        m_resampler = new AudioFramesResampler(sourceFormat, nativeAudioFrameFormat(), m_volume);

    // The stream's thread only takes bytes out meanwhile, so this much room is sure to remain.
    // With a capacity of 9600 and 6000 bytes held, below the threshold of 6240, it is 3600.
    const int room = capacity - size;
    while (m_resampler->nativeAudioPcmBytesAvailable() < room && m_source->hasAudioFrame()) {
        const AudioFrame frame = m_source->nextAudioFrame();
        if (frame.m_isNull)
            break;
        if (!m_resampler->resample(frame))
            return false;
    }
    m_resampler->read(m_ringBuffer, room);
    return true;
}

void AudioEndpoint::start()
{
    // Set before the attempt, so that a rebuild after a failed start can start the new stream as
    // well.
    m_reconfigurationTimer->setRunning(true);
    // An output fills its ring before it is uncorked.
    const bool started = m_context && (isInput() || readAudioFramesFromAudioFrameSource()) && m_context->start();
    if (!started)
        m_reconfigurationTimer->start();
}

void AudioEndpoint::pause()
{
    m_reconfigurationTimer->setRunning(false);
    if (!m_context || !m_context->pause())
        m_reconfigurationTimer->start();
}

void AudioEndpoint::setVolume(double volume)
{
    // Stored even without a resampler, because the next one is built with this value.
    m_volume = volume;
    if (m_resampler && !m_resampler->setVolume(volume))
        m_reconfigurationTimer->start();
}

void AudioEndpoint::setInputAudioFrameFormat(const AudioFrameFormat &audioFrameFormat)
{
    if (!isInput() || audioFrameFormat == m_inputAudioFrameFormat)
        return;
    m_inputAudioFrameFormat = audioFrameFormat;
    if (m_resampler) {
        delete m_resampler;
        m_resampler = new AudioFramesResampler(nativeAudioFrameFormat(), m_inputAudioFrameFormat, m_volume);
    }
}

qint64 AudioEndpoint::outputLatencyInMilliseconds() const
{
    if (isInput() || !m_context || !m_ringBuffer || !m_resampler)
        return 0;
    // A frame pulled now waits behind what the server, the ring and the resampler already hold, so
    // the three are added up.
    const qint64 latency = m_context->outputLatencyInMilliseconds()
        + nativeAudioFrameFormat().millisecondsPerBytes(m_ringBuffer->size() + m_resampler->nativeAudioPcmBytesAvailable());
    return std::max<qint64>(latency, 0);
}

MediaDeviceInfoList AudioEndpoint::availableAudioDevices(bool isInput)
{
    return PAAudioContext::availableAudioDevices(isInput);
}

void AudioEndpoint::onSystemDefaultAudioDeviceChanged(bool isInput)
{
    // The monitor reports both directions; a change of the default output does not concern an
    // input, nor the reverse.
    if (isInput == this->isInput())
        m_reconfigurationTimer->start();
}

void AudioEndpoint::onAudioReconfigurationTimerTimeout(bool running)
{
    recreateAudioContext();
    // A rebuilt stream does not carry on by itself, so it is started again unless the endpoint was
    // paused.
    if (running)
        start();
}

} // namespace audio_kit_impl
