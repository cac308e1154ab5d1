/*
 * Plays the pictures of a file from a short queue of decoded frames. Each timer tick takes the
 * front frame, emits its time and then the picture, arms the timer for the frame behind it and
 * refills the queue when it runs low. init() has to come before playback, because the decoder and
 * the timer are created in setup() and released in cleanup(). Pausing stops the timer but keeps
 * the queue, so starting again goes on from its front.
 */
#include "impl/VideoHandler.h"

#include "VideoFileDecoder.h"

#include <QTimer>

#include <limits>

extern "C" {
#include <libavutil/frame.h>
}

namespace media_player_impl {

VideoHandler::VideoHandler(const media_player::MediaInfo &mediaInfo, QObject *parent)
    : MediaInterface(parent)
    , m_mediaInfo(mediaInfo)
{
    // Runs for the handler's whole life: due times are readings of this clock.
    m_clock.start();
}

VideoHandler::~VideoHandler()
{
    setState(Paused);
    cleanup();
}

void VideoHandler::init()
{
    setup();
    pause();
    cacheVideoFrames(CacheFrames);
    // Sent as a clone, because the front frame stays in the queue and is the first one shown when
    // playing starts.
    if (!m_cache.empty())
        emit frameChanged(SharedAVFrame::cloneOf(m_cache.front().get()));
}

void VideoHandler::setup()
{
    cleanup();
    m_decoder.reset(av_media_kit::VideoFileDecoder::createFromUrl(m_mediaInfo.url().toUtf8().constData()));
    m_serviceTimer = new QTimer(this);
    m_serviceTimer->setSingleShot(true);
    m_serviceTimer->setTimerType(Qt::PreciseTimer);
    connect(m_serviceTimer, &QTimer::timeout, this, &VideoHandler::onServiceTimerTimeout);
}

void VideoHandler::cleanup()
{
    if (m_serviceTimer) {
        // deleteLater() leaves the timer alive until the event loop runs again, so it is
        // disconnected and stopped first.
        m_serviceTimer->disconnect(this);
        m_serviceTimer->stop();
        m_serviceTimer->deleteLater();
        m_serviceTimer = nullptr;
    }
    m_decoder.reset();
    cleanupCache();
}

void VideoHandler::cleanupCache()
{
    m_cache.clear();
}

void VideoHandler::start()
{
    if (m_state == Playing)
        return;
    m_state = Playing;
    scheduleNextFrameIn(0);
}

void VideoHandler::pause()
{
    if (m_state == Paused)
        return;
    m_state = Paused;
    if (m_serviceTimer)
        m_serviceTimer->stop();
}

void VideoHandler::setVolume(int)
{
}

void VideoHandler::scheduleNextFrameIn(qint64 interval)
{
    m_dueAtMs = m_clock.elapsed() + interval;
    if (m_serviceTimer)
        m_serviceTimer->start(int(qBound(qint64(0), interval, qint64(std::numeric_limits<int>::max()))));
}

void VideoHandler::scheduleNextFrame(qint64 interval)
{
    const qint64 now = m_clock.elapsed();
    // Counts from the previous due time, not from now. A frame due at 1000 with an interval of 40
    // makes the next one due at 1040; if the timer fired at 1007, the wait is 33 ms.
    m_dueAtMs += interval;
    if (m_dueAtMs + MaxCatchUpMs < now)
        m_dueAtMs = now;
    if (m_serviceTimer)
        m_serviceTimer->start(int(qBound(qint64(0), m_dueAtMs - now, qint64(std::numeric_limits<int>::max()))));
}

void VideoHandler::cacheVideoFrames(int maxFramesCount)
{
    if (!m_decoder)
        return;
    while (qsizetype(m_cache.size()) <= maxFramesCount) {
        UniqueAVFrame frame(m_decoder->next());
        if (!frame)
            return;
        m_cache.push_back(std::move(frame));
    }
}

qint64 VideoHandler::timeOf(const AVFrame *frame) const
{
    qint64 ms = 0;
    if (frameTimeMs(frame, m_mediaInfo.videoMetadata().m_timebase, &ms))
        return ms;
    // The two members still describe the frame shown last, so a queue front without a time is
    // placed right behind it.
    return m_lastShownMs + m_lastShownDurationMs;
}

void VideoHandler::onServiceTimerTimeout()
{
    if (m_state != Playing)
        return;
    if (m_cache.empty())
        cacheVideoFrames(CacheFrames);
    // Still empty after a refill means there is no further frame: playback pauses and the position
    // jumps to the full duration.
    if (m_cache.empty()) {
        pause();
        emit ptsChanged(m_mediaInfo.durationInMilliseconds());
        return;
    }

    UniqueAVFrame frame = std::move(m_cache.front());
    m_cache.pop_front();
    const qint64 time = timeOf(frame.get());
    const qint64 duration = frameDurationMs(frame.get(), m_mediaInfo.videoMetadata().m_timebase);
    // Stored before the next frame's time is asked for below, since timeOf() falls back on both
    // values.
    m_lastShownMs = time;
    m_lastShownDurationMs = duration;
    emit ptsChanged(time);
    // The shown frame leaves the cache: the receiver gets it without another reference.
    emit frameChanged(SharedAVFrame(frame.release()));
    // A receiver may have paused the handler.
    if (m_state != Playing || !m_serviceTimer)
        return;

    if (!m_cache.empty()) {
        const qint64 next = timeOf(m_cache.front().get());
        // Out-of-order or repeated times wait one frame length instead of none.
        scheduleNextFrame(next > time ? next - time : duration);
        // Refills only after the timer is armed, so the time spent decoding runs within the wait
        // instead of adding to it.
        if (m_cache.size() <= 1)
            cacheVideoFrames(CacheFrames);
    } else {
        scheduleNextFrame(duration);
    }
}

void VideoHandler::sync(qint64 pts)
{
    if (m_state != Playing || m_cache.empty() || !m_serviceTimer)
        return;
    const int remaining = qMax(0, m_serviceTimer->remainingTime());
    // The front frame is due in `remaining` ms, so this is the video's position right now. With a
    // front at 2000 and 30 ms left it is 1970; audio at 2020 is more than 40 ms ahead, and the
    // frame is shown at once.
    const qint64 video = timeOf(m_cache.front().get()) - remaining;
    if (video + SyncToleranceMs < pts)
        scheduleNextFrameIn(0);
    else if (video - SyncToleranceMs > pts)
        scheduleNextFrameIn(qint64(remaining * 1.5));
}

void VideoHandler::seek(int msecs)
{
    const State before = m_state;
    // Besides stopping the timer, this leaves the Playing state, without which start() below would
    // return early and schedule nothing.
    pause();
    cleanupCache();
    if (!m_decoder || !m_decoder->seek(msecs))
        return;
    cacheVideoFrames(CacheFrames - 1);
    if (before == Playing)
        start();
    else if (!m_cache.empty())
        emit frameChanged(SharedAVFrame::cloneOf(m_cache.front().get()));
}

} // namespace media_player_impl
