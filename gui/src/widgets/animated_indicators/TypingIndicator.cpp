/*
 * Animates three dots whose radii follow one sine wave at shifted phases. The counter advances by
 * ticks or by a number of frames added at once, and each paint computes the dots afresh from it,
 * the widget's size and the device pixel ratio.
 */
#include "widgets/animated_indicators/TypingIndicator.h"

#include "palette/MPalette.h"
#include "widgets/animated_indicators/impl/HiddenPausedFrameTimer.h"

#include <QPainter>

#include <cmath>
#include <numbers>

TypingIndicator::TypingIndicator(QWidget *parent)
    : QWidget(parent)
    , m_frameTimer(new HiddenPausedFrameTimer(
          this, frameIntervalMs, [this] { onNextFrame(); }, [this](int frames) { m_frame += frames; }))
{
}

QTimer *TypingIndicator::frameTimer() const
{
    return m_frameTimer->timer();
}

void TypingIndicator::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void TypingIndicator::onNextFrame()
{
    ++m_frame;
    if (isVisible())
        repaint();
}

bool TypingIndicator::hasHeightForWidth() const
{
    return true;
}

int TypingIndicator::heightForWidth(int width) const
{
    // A third of the width, rounded up: 100 gives 34.
    return (width + 2) / 3;
}

QList<TypingIndicator::Dot> TypingIndicator::dots(double r) const
{
    // The width less one device pixel on each side is split into six units. A width of 62 at ratio
    // 1 gives u = 10, centres at 11, 31 and 51, and radii between 5 and 8.3, so neighbours never
    // touch.
    const double u = std::round((width() * r - 2) / 6) / r;
    const double base = 2 * u / 3;
    const double amplitude = u / 6;
    const double y = std::round(height() * r * 0.5) / r;
    QList<Dot> result;
    for (int i = 0; i < 3; ++i) {
        const double radius = base + amplitude * std::sin(m_frame / 10.0 - i * 2 * std::numbers::pi / 3);
        result.append({QPointF((2 * i + 1) * u + 1 / r, y), radius});
    }
    return result;
}

void TypingIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color.isValid() ? m_color : MPalette::instance(this)->accent());
    for (const Dot &dot : dots(devicePixelRatioF()))
        painter.drawEllipse(dot.centre, dot.radius, dot.radius);
}
