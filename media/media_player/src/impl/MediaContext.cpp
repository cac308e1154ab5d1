/*
 * Builds a handler and a thread for each stream the media has and forwards the player's commands
 * to them. Commands are posted to the handlers' event loops in call order, so the caller never
 * waits for decoding, except in cleanup(), which blocks until both threads have ended. init() must
 * come before the other commands, which do nothing while there are no handlers.
 */
#include "impl/MediaContext.h"

#include "MonitoredThread.h"
#include "impl/AudioHandler.h"
#include "impl/VideoHandler.h"

namespace media_player_impl {

namespace {

template<typename Handler, typename Call>
void invokeQueued(Handler *handler, Call call)
{
    // With the handler as context object the call runs in the handler's thread, and it is dropped
    // if the handler is deleted first.
    if (handler)
        QMetaObject::invokeMethod(handler, [handler, call] { call(handler); }, Qt::QueuedConnection);
}

void quitAndWait(MonitoredThread *thread)
{
    if (!thread)
        return;
    thread->quit();
    // The handler's deferred deletion is carried out as its thread finishes, so after the wait the
    // caller's handler pointer is dangling and must be cleared.
    thread->wait();
    delete thread;
}

} // namespace

MediaContext::MediaContext(const media_player::MediaInfo &mediaInfo, QObject *parent)
    : MediaInterface(parent)
    , m_mediaInfo(mediaInfo)
{
    qRegisterMetaType<SharedAVFrame>();
}

MediaContext::~MediaContext()
{
    cleanup();
}

void MediaContext::cleanup()
{
    quitAndWait(m_audioThread);
    m_audioThread = nullptr;
    m_audioHandler = nullptr;
    quitAndWait(m_videoThread);
    m_videoThread = nullptr;
    m_videoHandler = nullptr;
}

void MediaContext::startThread(MonitoredThread *thread, MediaInterface *handler)
{
    connect(thread, &QThread::finished, handler, &QObject::deleteLater);
    // started is emitted in the new thread before its event loop runs, so init() precedes every
    // call queued from here on.
    connect(thread, &QThread::started, handler, &MediaInterface::init);
    // Only an object without a parent can change threads, hence the handlers are created without
    // one.
    handler->moveToThread(thread);
    thread->start(QThread::TimeCriticalPriority);
}

void MediaContext::init()
{
    cleanup();
    if (m_mediaInfo.isNull())
        return;
    if (m_mediaInfo.hasAudio()) {
        m_audioThread = new MonitoredThread(this);
        m_audioHandler = new AudioHandler(m_mediaInfo);
        connect(m_audioHandler, &MediaInterface::ptsChanged, this, &MediaInterface::ptsChanged);
        startThread(m_audioThread, m_audioHandler);
    }
    if (m_mediaInfo.hasVideo()) {
        m_videoThread = new MonitoredThread(this);
        m_videoHandler = new VideoHandler(m_mediaInfo);
        connect(m_videoHandler, &VideoHandler::frameChanged, this, &MediaContext::videoFrameChanged);
        if (m_audioHandler)
            connect(m_audioHandler, &MediaInterface::ptsChanged, m_videoHandler, &VideoHandler::sync);
        connect(m_videoHandler, &MediaInterface::ptsChanged, this, &MediaContext::onVideoPtsChanged);
        startThread(m_videoThread, m_videoHandler);
    }
}

void MediaContext::start()
{
    m_state = Playing;
    invokeQueued(m_audioHandler, [](AudioHandler *h) { h->start(); });
    invokeQueued(m_videoHandler, [](VideoHandler *h) { h->start(); });
}

void MediaContext::pause()
{
    m_state = Paused;
    invokeQueued(m_audioHandler, [](AudioHandler *h) { h->pause(); });
    invokeQueued(m_videoHandler, [](VideoHandler *h) { h->pause(); });
}

void MediaContext::seek(int msecs)
{
    // pause() overwrites m_state, so the state to return to is kept first.
    const State before = m_state;
    pause();
    invokeQueued(m_audioHandler, [msecs](AudioHandler *h) { h->seek(msecs); });
    invokeQueued(m_videoHandler, [msecs](VideoHandler *h) { h->seek(msecs); });
    if (before == Playing)
        start();
}

void MediaContext::setVolume(int volume)
{
    invokeQueued(m_audioHandler, [volume](AudioHandler *h) { h->setVolume(volume); });
}

void MediaContext::onVideoPtsChanged(qint64 pts)
{
    // With 5000 ms of audio and 8000 ms of video, video positions up to 5000 are dropped and later
    // ones carry the clock on to the end.
    if (!m_audioHandler || pts > m_mediaInfo.audioMetadata().m_durationMs)
        emit ptsChanged(pts);
}

} // namespace media_player_impl
