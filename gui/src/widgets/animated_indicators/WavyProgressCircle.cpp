/*
 * Draws a progress ring in two stages: drawing() turns the percentage, frame counter and widget
 * size into numbers and points, and paintEvent() strokes them. A child timer calls onNextFrame(),
 * which moves the wave by advancing the counter, while setProgressPercent() changes its length.
 * Both repaint only a visible widget.
 */
#include "widgets/animated_indicators/WavyProgressCircle.h"

#include "palette/MPalette.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <numbers>

WavyProgressCircle::WavyProgressCircle(QWidget *parent)
    : QWidget(parent)
{
    setAnimationEnabled(true);
}

void WavyProgressCircle::setAnimationEnabled(bool enabled)
{
    if (enabled) {
        if (m_timer)
            return;
        m_timer = new QTimer(this);
        m_timer->setInterval(frameIntervalMs);
        connect(m_timer, &QTimer::timeout, this, &WavyProgressCircle::onNextFrame);
        m_timer->start();
    } else {
        // m_timer is a QPointer and becomes null here, so a later enable makes a new timer.
        delete m_timer;
    }
}

void WavyProgressCircle::setProgressPercent(double percent)
{
    // NaN fails the comparison and becomes 0, as negative values do.
    m_percent = percent > 0 ? std::min(percent, 100.0) : 0.0;
    if (isVisible())
        repaint();
}

void WavyProgressCircle::onNextFrame()
{
    ++m_frame;
    if (isVisible())
        repaint();
}

WavyProgressCircle::Drawing WavyProgressCircle::drawing() const
{
    constexpr double pi = std::numbers::pi;
    Drawing d;
    const double cx = width() / 2.0;
    const double cy = height() / 2.0;
    const double big = std::min(cx, cy);
    d.penWidth = big / 8;
    d.radius = big - big / 8;
    const double r = d.radius;
    // Angles run clockwise from the top: 25% ends at 0, the three o'clock position.
    const double end = pi / 2 - 2 * pi * m_percent / 100;
    QList<double> angles;
    if (end < pi / 2) {
        for (int i = 0;; ++i) {
            const double a = pi / 2 - 0.05 * i;
            if (a <= end)
                break;
            angles << a;
        }
    }
    // The loop stops short of the end; the exact tip is added here, and at 0% it is the only
    // point.
    angles << end;
    for (double theta : angles) {
        // Twelve waves fit a full turn, a whole number, so the ends meet at 100%.
        const double rho = r + (r / 24) * std::sin(m_frame / 5.0 - 12 * theta);
        d.wave << QPointF(cx + rho * std::cos(theta), height() - cy - rho * std::sin(theta));
    }
    // The track keeps a gap of 15 degrees at both ends: 25% gives g = 1680, start -240 and span
    // -3840. From about 91.7% no room is left and the track is dropped.
    const double g = m_percent * 5760 / 100 + 240;
    const double span = g - 5520;
    if (span < 0) {
        d.hasTrack = true;
        d.trackStartAngle = static_cast<int>(1440 - g);
        d.trackSpanAngle = static_cast<int>(span);
    }
    if (r > 6) {
        const long p = std::lround(m_percent);
        const double k = p <= 9 ? 0.8 : (p <= 99 ? 0.7 : 0.6);
        d.label = QString::number(p) + QLatin1Char('%');
        d.labelPixelSize = static_cast<int>(k * r);
    }
    return d;
}

void WavyProgressCircle::paintEvent(QPaintEvent *)
{
    const Drawing d = drawing();
    MPalette *palette = MPalette::instance(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette->text(0), d.penWidth, Qt::SolidLine, Qt::RoundCap));
    // A polyline of one point draws nothing; the round cap makes the point a dot.
    if (d.wave.size() == 1)
        painter.drawPoint(d.wave.first());
    else
        painter.drawPolyline(d.wave.constData(), d.wave.size());
    if (d.hasTrack) {
        painter.setPen(QPen(palette->text(3), d.penWidth, Qt::SolidLine, Qt::RoundCap));
        const QPointF centre(width() / 2.0, height() / 2.0);
        painter.drawArc(QRectF(centre.x() - d.radius, centre.y() - d.radius, 2 * d.radius, 2 * d.radius),
                        d.trackStartAngle, d.trackSpanAngle);
    }
    if (d.labelPixelSize > 0 && !d.label.isEmpty()) {
        painter.setPen(palette->text(0));
        QFont font = painter.font();
        font.setPixelSize(d.labelPixelSize);
        painter.setFont(font);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, d.label);
    }
}
