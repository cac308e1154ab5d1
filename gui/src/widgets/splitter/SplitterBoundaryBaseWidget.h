#pragma once

#include "widgets/base/MouseClickWatcherEvent.h"

#include <QWidget>

class MouseClickWatcher;
class SplitterWidget;

// The invisible band over the boundary of a splitter: a resize cursor, and drags
// turned into shift requests.
class SplitterBoundaryBaseWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SplitterBoundaryBaseWidget(SplitterWidget *splitter);

    MouseClickWatcher *mouseClickWatcher() const { return m_watcher; }
    bool isDragging() const { return !m_lastEvent.isNull; }

signals:
    void boundaryShiftRequested(const QPoint &delta);

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onMouseLeftButtonPressedChanged(const MouseClickWatcherEvent &event);
    void onMousePositionChanged(const MouseClickWatcherEvent &event);

private:
    SplitterWidget *m_splitter;
    MouseClickWatcher *m_watcher;
    MouseClickWatcherEvent m_lastEvent;
    bool m_pressed = false;
};
