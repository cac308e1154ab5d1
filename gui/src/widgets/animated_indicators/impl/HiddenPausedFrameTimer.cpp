/*
 * Keeps a widget's animation in one of two states: either the timer ticks or m_pausedSince
 * measures the pause. The filter switches between them on the widget's Show and Hide events and
 * lets those events through.
 */
#include "widgets/animated_indicators/impl/HiddenPausedFrameTimer.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <limits>

HiddenPausedFrameTimer::HiddenPausedFrameTimer(QWidget *widget, int intervalMs, std::function<void()> tick,
                                               std::function<void(int)> addFrames)
    : QObject(widget)
    , m_widget(widget)
    , m_timer(new QTimer(widget))
    , m_addFrames(std::move(addFrames))
{
    m_timer->setInterval(intervalMs);
    connect(m_timer, &QTimer::timeout, widget, std::move(tick));
    widget->installEventFilter(this);
    // A widget not yet shown counts as paused, so its first Show also adds the frames since
    // construction.
    if (widget->isVisible())
        m_timer->start();
    else
        m_pausedSince.start();
}

bool HiddenPausedFrameTimer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_widget)
        return false;
    if (event->type() == QEvent::Show && !m_timer->isActive()) {
        if (m_pausedSince.isValid()) {
            const qint64 frames = m_pausedSince.elapsed() / m_timer->interval();
            m_pausedSince.invalidate();
            // At 20 ms a pause of 1 s gives 50 frames; the cap keeps very long pauses within int.
            if (frames > 0)
                m_addFrames(int(std::min<qint64>(frames, std::numeric_limits<int>::max() / 2)));
        }
        m_timer->start();
    } else if (event->type() == QEvent::Hide && m_timer->isActive()) {
        m_timer->stop();
        m_pausedSince.start();
    }
    return false;
}
