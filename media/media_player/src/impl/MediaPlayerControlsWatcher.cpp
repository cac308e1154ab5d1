/*
 * Keeps a bar of controls floating over the player and decides when it is visible. Pointer events
 * from the player show the bar and restart a single-shot timer, whose timeout hides it or, with
 * the pointer on the bar, starts another round. An event filter on the player follows its size.
 */
#include "impl/MediaPlayerControlsWatcher.h"

#include "MediaPlayer.h"
#include "time_util/GreenTimer.h"
#include "widgets/base/MouseClickWatcher.h"

#include <QCursor>
#include <QEvent>

namespace media_player_impl {

MediaPlayerControlsWatcher::MediaPlayerControlsWatcher(MediaPlayer *player, QWidget *controls, QObject *parent)
    : QObject(parent)
    , m_player(player)
    , m_controls(controls)
    , m_hideTimer(new GreenTimer(this))
{
    m_hideTimer->setSingleShot(true);
    m_hideTimer->setInterval(HideDelayMs);
    connect(m_hideTimer, &GreenTimer::timeout, this, &MediaPlayerControlsWatcher::onHideTimerTimeout);
    auto *watcher = new MouseClickWatcher(m_player);
    connect(watcher, &MouseClickWatcher::mousePositionChanged, this, &MediaPlayerControlsWatcher::onMouseMoved);
    connect(watcher, &MouseClickWatcher::mouseLeftButtonClicked, this,
            &MediaPlayerControlsWatcher::onMouseLeftButtonClicked);
    m_player->installEventFilter(this);
    placeControls();
    m_hideTimer->start();
}

bool MediaPlayerControlsWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_player && event->type() == QEvent::Resize)
        placeControls();
    return QObject::eventFilter(watched, event);
}

void MediaPlayerControlsWatcher::placeControls()
{
    const int height = m_controls->sizeHint().height();
    // No layout manages the bar, so it is placed by hand: in a player 720 high, a bar 40 high
    // starts at y 680.
    m_controls->setGeometry(0, m_player->height() - height, m_player->width(), height);
    m_controls->raise();
}

void MediaPlayerControlsWatcher::onMouseMoved()
{
    m_controls->show();
    m_hideTimer->start();
}

void MediaPlayerControlsWatcher::onMouseLeftButtonClicked(const MouseClickWatcherEvent &event)
{
    onMouseMoved();
    // Clicks on the bar are meant for its own widgets and must not toggle playback as well.
    if (!m_controls->geometry().contains(event.mouseLocalPosition))
        m_player->toggle();
}

void MediaPlayerControlsWatcher::onHideTimerTimeout()
{
    // geometry() is in the player's coordinates, so the global cursor position is mapped to them.
    // A resting pointer sends no movements, so the timer has to be restarted here for the bar to
    // be hidden later.
    if (m_controls->geometry().contains(m_player->mapFromGlobal(QCursor::pos())))
        m_hideTimer->start();
    else
        m_controls->hide();
}

} // namespace media_player_impl
