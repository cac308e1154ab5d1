#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <functional>

class QTimer;
class QWidget;

// The frame timer of an animated widget, running only while the widget is visible:
// a hidden widget costs no wake-up. When it is shown again the frames of the hidden
// time are added at once, so the animation stands where it would have been.
class HiddenPausedFrameTimer : public QObject
{
public:
    // `tick` runs at every frame; `addFrames` takes the frames missed while hidden.
    HiddenPausedFrameTimer(QWidget *widget, int intervalMs, std::function<void()> tick,
                           std::function<void(int)> addFrames);

    QTimer *timer() const { return m_timer; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_widget;
    QTimer *m_timer;
    std::function<void(int)> m_addFrames;
    QElapsedTimer m_pausedSince;
};
