/*
 * Computes the spinner's geometry from the widget's size, style, percentage and frame counter,
 * then paints it. The frame timer helper calls onNextFrame for a tick and otherwise adds a number
 * of frames straight to the counter. Keeping drawing() free of painting lets the geometry be read
 * without a paint event.
 */
#include "widgets/animated_indicators/ProgressSpinner.h"

#include "palette/MPalette.h"
#include "widgets/animated_indicators/impl/HiddenPausedFrameTimer.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

ProgressSpinner::ProgressSpinner(QWidget *parent)
    : QWidget(parent)
    , m_frameTimer(new HiddenPausedFrameTimer(
          this, frameIntervalMs, [this] { onNextFrame(); }, [this](int frames) { m_frame += frames; }))
{
}

QTimer *ProgressSpinner::frameTimer() const
{
    return m_frameTimer->timer();
}

void ProgressSpinner::setProgressBarStyle(ProgressBarStyle style)
{
    m_style = style;
    update();
}

void ProgressSpinner::setProgressPercent(double percent)
{
    m_percent = percent;
    update();
}

void ProgressSpinner::onNextFrame()
{
    ++m_frame;
    if (isVisible())
        repaint();
}

ProgressSpinner::Drawing ProgressSpinner::drawing() const
{
    Drawing d;
    const double cx = width() / 2.0;
    const double cy = height() / 2.0;
    const double r = std::min(cx, cy);
    const double w = r / 7;
    d.penWidth = static_cast<int>(w);
    d.outerRadius = r - w / 2;
    d.innerRadius = r / 2;
    // Qt counts arcs in sixteenths of a degree, and negative spans run clockwise. A full circle is
    // 5760, so 25 percent gives -1440; values beyond 100 either way are held at one full turn.
    if (m_percent > 100)
        d.spanAngle = -5760;
    else if (m_percent > -100)
        d.spanAngle = static_cast<int>(-5760 * m_percent / 100);
    else
        d.spanAngle = 5760;
    if (m_style != NoProgressBar) {
        // Here q is half the side of the bar's square. With r = 70 and w = 10 a pie gets 32.5 and
        // an arc 26, while the spokes now start at about 46.7, clear of both.
        const double q = (2 * r - w) / (m_style == PieProgressBar ? 4 : 5);
        d.barRect = QRectF(cx - q, cy - q, 2 * q, 2 * q);
        d.innerRadius = r / 1.5;
    }
    // Each frame turns the brightest spoke 30 degrees clockwise, plus a slow drift of 1/50 radian.
    // Later spokes lie counter-clockwise behind it and fade from 0.8 to about 0.25.
    double phi = -(m_frame % 12) * std::numbers::pi / 6 - m_frame / 50.0;
    for (int i = 0; i < 12; ++i) {
        d.opacities << 0.8 * std::pow(0.9, i);
        d.spokes << QLineF(cx + d.innerRadius * std::cos(phi), cy - d.innerRadius * std::sin(phi),
                           cx + d.outerRadius * std::cos(phi), cy - d.outerRadius * std::sin(phi));
        phi += std::numbers::pi / 6;
    }
    return d;
}

void ProgressSpinner::paintEvent(QPaintEvent *)
{
    const Drawing d = drawing();
    const QColor color = MPalette::instance(this)->text(0);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(color);
    // The bar is drawn before the spokes because the opacity set for them stays on the painter.
    if (m_style == PieProgressBar) {
        painter.setPen(color);
        painter.drawPie(d.barRect, 90 * 16, d.spanAngle);
    } else if (m_style == ArcProgressBar) {
        painter.setPen(QPen(color, d.penWidth, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(d.barRect, 90 * 16, d.spanAngle);
    }
    painter.setPen(QPen(color, d.penWidth, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < d.spokes.size(); ++i) {
        painter.setOpacity(d.opacities.at(i));
        painter.drawLine(d.spokes.at(i));
    }
}
