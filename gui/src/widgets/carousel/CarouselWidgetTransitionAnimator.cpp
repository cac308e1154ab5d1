/*
 * Covers the page area with a temporary child widget that shows two page snapshots moving
 * sideways. The carousel has already switched pages underneath, so the slide is only a picture and
 * its end needs no further step. Each timer tick advances m_tick and repaints at once, and
 * offset() turns the tick into a distance.
 */
#include "widgets/carousel/CarouselWidgetTransitionAnimator.h"

#include "widgets/carousel/CarouselWidget.h"
#include "widgets/window/WidgetUtil.h"

#include <QPainter>
#include <QTimer>

#include <cmath>
#include <numbers>

void CarouselWidgetTransitionAnimator::animateTransition(QWidget *from, QWidget *to, CarouselWidget *carousel)
{
    // There is no old page when the first one is shown, or when a handler deleted it; the switch
    // then stays without a slide.
    if (!from || !to || !carousel)
        return;
    (new CarouselWidgetTransitionAnimator(from, to, carousel))->startAndDeleteLater();
}

CarouselWidgetTransitionAnimator::CarouselWidgetTransitionAnimator(QWidget *from, QWidget *to,
                                                                   CarouselWidget *carousel)
    : QWidget(carousel)
    , m_from(from)
    , m_to(to)
    , m_carousel(carousel)
    , m_forward(carousel->indexOf(from) < carousel->indexOf(to))
{
    setAutoFillBackground(true);
    setGeometry(carousel->widgetGeometry());
    show();
    raise();
}

void CarouselWidgetTransitionAnimator::startAndDeleteLater()
{
    m_timer = new QTimer(this);
    m_timer->setInterval(tickIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &CarouselWidgetTransitionAnimator::onAnimationTimerTick);
    m_timer->start();
    // The first step is drawn now instead of one interval later.
    onAnimationTimerTick();
}

void CarouselWidgetTransitionAnimator::onAnimationTimerTick()
{
    // Thirty calls repaint, with m_tick going from 1 to 30; the next one ends the slide, nominally
    // 30 * 10 = 300 ms after the start.
    if (m_tick > lastTick - 1) {
        m_timer->stop();
        deleteLater();
        return;
    }
    ++m_tick;
    repaint();
}

int CarouselWidgetTransitionAnimator::offset(int tick, int width)
{
    constexpr double pi = std::numbers::pi;
    const double t = tick / double(lastTick);
    // Eases in and out: e runs from -1 at tick 0 through about 0 at tick 15 to 1 at tick 30, so a
    // width of 400 gives 0, about 200 and 400.
    const double e = std::sin(pi * (1.5 + 0.5 * (1 + std::sin(pi * (t + 1.5)))));
    return static_cast<int>(((e + 1) * 0.5) * width);
}

void CarouselWidgetTransitionAnimator::paintEvent(QPaintEvent *)
{
    // Each page is rendered once and the snapshot kept, so later frames are cheap and a page
    // deleted during the slide can still be drawn.
    if (m_fromPixmap.isNull() && m_from)
        m_fromPixmap = WidgetUtil::render(m_from);
    if (m_toPixmap.isNull() && m_to)
        m_toPixmap = WidgetUtil::render(m_to);
    const int w = m_carousel->widgetGeometry().width();
    const int g = offset(m_tick, w);
    QPainter painter(this);
    // The snapshots stay edge to edge. With w = 400 and g = 100, forward puts the old page at -100
    // and the new one at 300; backward puts them at 100 and -300.
    if (m_forward) {
        painter.drawPixmap(-g, 0, m_fromPixmap);
        painter.drawPixmap(w - g, 0, m_toPixmap);
    } else {
        painter.drawPixmap(g, 0, m_fromPixmap);
        painter.drawPixmap(g - w, 0, m_toPixmap);
    }
}
