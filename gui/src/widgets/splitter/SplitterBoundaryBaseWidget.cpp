/*
 * Turns the press and move reports of a mouse watcher into drag steps for a splitter. A press
 * stores the event and announces the drag, each real movement while pressed emits the distance
 * since the stored event and replaces it, and the release resets it to a null event. That null
 * state is what isDragging() and the move handler go by.
 */
#include "widgets/splitter/SplitterBoundaryBaseWidget.h"

#include "widgets/base/MouseClickWatcher.h"
#include "widgets/splitter/SplitterWidget.h"

#include <QPainter>

SplitterBoundaryBaseWidget::SplitterBoundaryBaseWidget(SplitterWidget *splitter)
    : QWidget(splitter)
    , m_splitter(splitter)
    , m_watcher(new MouseClickWatcher(this))
{
    m_watcher->setMouseOverTargetCursor(splitter->orientation() == Qt::Horizontal ? Qt::SplitHCursor
                                                                                   : Qt::SplitVCursor);
    connect(m_watcher, &MouseClickWatcher::mouseLeftButtonPressedChanged, this,
            &SplitterBoundaryBaseWidget::onMouseLeftButtonPressedChanged);
    connect(m_watcher, &MouseClickWatcher::mousePositionChanged, this,
            &SplitterBoundaryBaseWidget::onMousePositionChanged);
}

void SplitterBoundaryBaseWidget::onMouseLeftButtonPressedChanged(const MouseClickWatcherEvent &event)
{
    m_pressed = event.isLeftMouseButtonPressed();
    if (m_pressed) {
        m_lastEvent = event;
        emit m_splitter->boundaryDraggingStarted();
    } else {
        m_lastEvent = MouseClickWatcherEvent();
        emit m_splitter->boundaryDraggingFinished();
    }
    repaint();
}

void SplitterBoundaryBaseWidget::onMousePositionChanged(const MouseClickWatcherEvent &event)
{
    if (!event.isLeftMouseButtonPressed() || m_lastEvent.isNull)
        return;
    // Measured from the previous report, not from the press: a cursor going from 100 to 104 to 110
    // yields 4, then 6.
    const QPoint delta = event.mouseGlobalPosition - m_lastEvent.mouseGlobalPosition;
    // The watcher also reports when this widget moves under a resting cursor.
    if (delta.isNull())
        return;
    qDebug() << "Splitter boundary shift" << delta;
    emit boundaryShiftRequested(delta);
    m_lastEvent = event;
    repaint();
}

void SplitterBoundaryBaseWidget::paintEvent(QPaintEvent *)
{
    // The band is tinted only while held, which is why press and release both repaint.
    if (!m_pressed)
        return;
    QPainter painter(this);
    painter.setOpacity(0.1);
    painter.fillRect(rect(), Qt::black);
}
