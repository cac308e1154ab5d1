/*
 * Drives a timer that renders the widget and emits each picture with its time since start().
 */
#include "impl/WidgetContentGrabber.h"

#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace meeting_recorder_impl {

WidgetContentGrabber::WidgetContentGrabber(QWidget *widget, int framesPerSecond, QObject *parent)
    : QObject(parent)
    , m_widget(widget)
    , m_framesPerSecond(qMax(1, framesPerSecond))
{
}

void WidgetContentGrabber::start()
{
    if (m_timer)
        return;
    m_timer = new QTimer(this);
    m_timer->setTimerType(Qt::PreciseTimer);
    // Whole milliseconds: 25 frames a second give 40, 30 give 33.
    m_timer->setInterval(1000 / m_framesPerSecond);
    connect(m_timer, &QTimer::timeout, this, &WidgetContentGrabber::grabStep);
    m_timer->start();
    m_clock.start();
}

QImage WidgetContentGrabber::grab(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared to transparent before the widget
    // paints over it.
    image.fill(0);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    widget->render(&painter, QPoint(0, 0), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return image;
}

void WidgetContentGrabber::grabStep()
{
    if (!m_widget) {
        delete m_timer;
        return;
    }
    // An empty widget has no picture; the tick is skipped while timer and clock run on, so later
    // timestamps stay true.
    if (m_widget->width() <= 0 || m_widget->height() <= 0)
        return;
    emit widgetContentGrabbed(grab(m_widget), m_clock.elapsed());
}

} // namespace meeting_recorder_impl
