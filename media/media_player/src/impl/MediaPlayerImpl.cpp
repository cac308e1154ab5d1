/*
 * Joins media probing, widgets and playback into one player. The constructor starts a probe on a
 * pool thread; its result creates the video surface and the controls and, if playing is wanted by
 * then, starts playback. State changes all pass through setState(), which creates the playback
 * context when it is first needed. Until the probe has answered, state, position and volume are
 * only remembered and take effect later.
 */
#include "impl/MediaPlayerImpl.h"

#include "MediaPlayerNeeds.h"
#include "dpi/DpiInfo.h"
#include "impl/FetchMediaInfoTask.h"
#include "impl/MediaContext.h"
#include "impl/MediaPlayerControlsWatcher.h"
#include "impl/Msg.h"
#include "impl/ffmpeg/VideoSurface.h"
#include "typography/FontUtil.h"

#include <QLabel>
#include <QThreadPool>
#include <QVBoxLayout>

#include <limits>

namespace media_player_impl {

namespace {

// Seek targets travel as int milliseconds.
int seekTarget(qint64 position)
{
    // A position beyond 2147483647 ms is cut to that value instead of wrapping to a negative one.
    return int(qMin(position, qint64(std::numeric_limits<int>::max())));
}

} // namespace

MediaPlayerImpl::MediaPlayerImpl(MediaPlayerNeeds *needs, QWidget *parent)
    : MediaPlayer(parent)
    , m_needs(needs)
    , m_paused(!needs->autoplay())
{
    m_needs->setParent(this);
    auto *task = new FetchMediaInfoTask(m_needs->url());
    // Connected before the task starts, so that a fast probe cannot finish unheard. The result
    // arrives in this object's thread, and not at all once the player is gone.
    connect(task, &FetchMediaInfoTask::done, this, &MediaPlayerImpl::onFetchMediaInfoTaskDone);
    QThreadPool::globalInstance()->start(task);
}

MediaPlayerImpl::~MediaPlayerImpl()
{
    // The playback threads end before the widgets they paint into.
    delete m_context;
    m_context = nullptr;
}

void MediaPlayerImpl::onFetchMediaInfoTaskDone(const media_player::MediaInfo &mediaInfo)
{
    m_mediaInfo = mediaInfo;
    // The video surface has to exist before setState() connects the context's frames to it.
    createControls();
    updateGeometry();
    if (!m_paused) {
        // setState() returns early when nothing changes, so the remembered wish to play is turned
        // back to paused for the start to go through.
        m_paused = true;
        setState(false);
    }
}

void MediaPlayerImpl::createControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_mediaInfo.isNull()) {
        auto *label = new QLabel(Msg::noMedia(), this);
        QPalette palette = label->palette();
        for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText})
            palette.setColor(QPalette::All, role, Qt::white);
        label->setPalette(palette);
        FontUtil::stepFontSize(3, label);
        layout->addWidget(label);
        layout->setAlignment(Qt::AlignCenter);
        return;
    }
    if (m_mediaInfo.hasVideo()) {
        m_videoSurface = new VideoSurface(m_mediaInfo.videoMetadata(), this);
        layout->addWidget(m_videoSurface);
    }
    QWidget *controls = m_needs->createMediaPlayerControls(this);
    if (!controls)
        return;
    controls->setParent(this);
    if (m_mediaInfo.hasVideo()) {
        // Owned by the controls, so the watcher goes when they do.
        new MediaPlayerControlsWatcher(this, controls, controls);
        controls->show();
    } else {
        layout->addWidget(controls);
    }
}

QSize MediaPlayerImpl::sizeHint() const
{
    // Before the probe answers, or when it found nothing, the size is guessed from the file name's
    // extension.
    if (m_mediaInfo.isNull()) {
        const DpiInfo dpi(this);
        return media_player::MediaInfo::hasVideoExtension(m_needs->url()) ? dpi.dipToLogicalSize(1280, 720)
                                                                           : dpi.dipToLogicalSize(200, 32);
    }
    if (!m_mediaInfo.hasVideo())
        return MediaPlayer::sizeHint();
    return m_mediaInfo.videoMetadata().resolution();
}

QSize MediaPlayerImpl::minimumSizeHint() const
{
    const QSize hint = sizeHint();
    if (m_mediaInfo.isNull() || !m_mediaInfo.hasVideo())
        return hint;
    // A 1920 x 1080 video may shrink to 640 x 360.
    return QSize(qRound(hint.width() / 3.0), qRound(hint.height() / 3.0));
}

void MediaPlayerImpl::play()
{
    setState(false);
}

void MediaPlayerImpl::pause()
{
    setState(true);
}

void MediaPlayerImpl::toggle()
{
    if (m_mediaInfo.isNull()) {
        // Without media only the wish is flipped; there is no position to rewind.
        setState(!m_paused);
        return;
    }
    if (!m_paused) {
        pause();
        return;
    }
    // At the end, playing starts over. The rewind comes first, so that playback does not begin at
    // the end and stop again at once.
    if (m_position >= m_mediaInfo.durationInMilliseconds())
        setPosition(0);
    play();
}

void MediaPlayerImpl::setPosition(qint64 position)
{
    m_position = qMax<qint64>(0, position);
    if (m_context)
        m_context->seek(seekTarget(m_position));
    // Reported here because a seek while paused brings no report through onPositionChanged(),
    // which ignores them in that state.
    emit positionChanged(m_position);
}

void MediaPlayerImpl::setVolume(int volume)
{
    // Kept even without a context, which receives it on creation.
    m_volume = volume;
    if (m_context)
        m_context->setVolume(volume);
}

void MediaPlayerImpl::onPositionChanged(qint64 pts)
{
    // The handlers hear of a pause only after their reports of the time before it are
    // under way; one of those must not move a playback that ended back from its end.
    if (m_paused)
        return;
    m_position = pts;
    // Setting the paused state here also makes onPositionChanged() ignore later reports. Listeners
    // hear of the stop before they hear of the final position.
    if (m_position >= m_mediaInfo.durationInMilliseconds())
        pause();
    emit positionChanged(m_position);
}

void MediaPlayerImpl::setState(bool paused)
{
    if (paused == m_paused)
        return;
    m_paused = paused;
    // The probe's result picks up the recorded wish; no signal is emitted for it.
    if (m_mediaInfo.isNull())
        return;
    if (!m_context) {
        m_context = new MediaContext(m_mediaInfo, this);
        if (m_videoSurface)
            connect(m_context, &MediaContext::videoFrameChanged, m_videoSurface, &VideoSurface::setVideoFrame);
        connect(m_context, &MediaContext::ptsChanged, this, &MediaPlayerImpl::onPositionChanged);
        // init() creates the handlers that the next two calls are queued to. Volume and position
        // are thereby in place before start() is queued, and a position set before the first play
        // is honoured.
        m_context->init();
        m_context->setVolume(m_volume);
        m_context->seek(seekTarget(m_position));
    }
    if (m_paused)
        m_context->pause();
    else
        m_context->start();
    emit stateChanged();
}

} // namespace media_player_impl
