#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class CarouselWidget;
class QTimer;

// Paints the slide from one page to the next over the page area, then deletes itself.
class CarouselWidgetTransitionAnimator : public QWidget
{
public:
    static constexpr int tickIntervalMs = 10;
    static constexpr int lastTick = 30;

    static void animateTransition(QWidget *from, QWidget *to, CarouselWidget *carousel);

    CarouselWidgetTransitionAnimator(QWidget *from, QWidget *to, CarouselWidget *carousel);

    void startAndDeleteLater();
    void onAnimationTimerTick();

    bool isForward() const { return m_forward; }
    int tick() const { return m_tick; }
    // Horizontal offset of the pages at the given tick.
    static int offset(int tick, int width);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QWidget> m_from;
    QPointer<QWidget> m_to;
    QPixmap m_fromPixmap;
    QPixmap m_toPixmap;
    CarouselWidget *m_carousel;
    int m_tick = 0;
    bool m_forward;
    QTimer *m_timer = nullptr;
};
