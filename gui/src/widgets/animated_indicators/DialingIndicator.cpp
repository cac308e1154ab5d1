/*
 * Draws each animation frame by filling placeholders in an SVG text and rendering it to an image.
 * A timer advances a frame counter and repaints at once; everything that moves is computed from
 * that counter, so the same counter and settings give the same picture. The call direction selects
 * what surrounds the handset, ripples or triangles. The setters only store their value, which
 * appears with the next tick.
 */
#include "widgets/animated_indicators/DialingIndicator.h"

#include "palette/MPalette.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

QString num(double value)
{
    // QString::number writes a decimal point whatever the user's locale, as SVG needs.
    return QString::number(value, 'g', 6);
}

const QString &svgTemplate()
{
    static const QString text = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<svg version=\"1.1\" xmlns=\"http://www.w3.org/2000/svg\" "
        "xmlns:xlink=\"http://www.w3.org/1999/xlink\" x=\"0px\" y=\"0px\" viewBox=\"0 0 16 16\" "
        "style=\"enable-background:new 0 0 16 16;\" xml:space=\"preserve\">\n"
        "<style type=\"text/css\">\n"
        "\t.st0{fill:none;stroke:COLOR;stroke-linecap:round;stroke-linejoin:round;stroke-miterlimit:10;}\n"
        "\t.st1{fill:COLOR;}\n"
        "</style>\n"
        "<path class=\"st0\" transform=\"TRANSFORM\" "
        "d=\"M5.3,10.8c1.7,1.7,4.4,3.9,5.4,4c1.1,0.2,2.1-1.2,2.1-1.2c0.6-0.6,0.6-1.5,0.1-2.1l-0.8-0.8\n"
        "\tc-0.6-0.6-1.1-0.9-1.9,0C9.3,11.6,8,10.8,6.7,9.5S4.3,6.8,5.3,5.9s0.4-1.6-0.2-2.2L4.5,3.2C3.7,2.6,2.9,2.6,2.3,3.3\n"
        "\tc0,0-1.2,1.2-1.1,2.2S3.6,9.1,5.3,10.8z\"/>\n"
        "RIPPLES\n"
        "TRIANGLES\n"
        "</svg>\n");
    return text;
}

} // namespace

DialingIndicator::DialingIndicator(QWidget *parent)
    : QWidget(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(frameIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &DialingIndicator::onService);
    // The timer starts with the object, before the widget is shown, so frames also count while it
    // is hidden.
    m_timer->start();
}

void DialingIndicator::setCallDirection(const CallDirection &direction) { m_direction = direction; }
void DialingIndicator::setWobbling(bool wobbling) { m_wobbling = wobbling; }
void DialingIndicator::setColor(const QColor &color) { m_color = color; }

void DialingIndicator::onService()
{
    ++m_frame;
    repaint();
}

QString DialingIndicator::createSvg() const
{
    QString text = svgTemplate();
    const QColor color = m_color.isValid() ? m_color : MPalette::instance(this)->text(0);
    // Replacement is case-sensitive, so the lower-case attribute name "transform" survives. The
    // inserted shapes take their colour from the classes st0 and st1, which is why only the style
    // block needs it.
    text.replace(QLatin1String("COLOR"), color.name(QColor::HexRgb));
    QString transform;
    if (m_wobbling) {
        // One swing takes 20 frames, or 400 ms: frame 5 gives 10 degrees, frame 10 none, frame 15
        // gives -10. The rotation is about (8, 8), the middle of the view box.
        const double angle = 10 * std::sin(2 * std::numbers::pi * (m_frame % 20) / 20.0);
        transform = QStringLiteral("rotate(") + num(angle) + QStringLiteral(", 8, 8)");
    }
    text.replace(QLatin1String("TRANSFORM"), transform);
    text.replace(QLatin1String("TRIANGLES"), m_direction != Undefined ? createSvgTriangles() : QString());
    text.replace(QLatin1String("RIPPLES"), m_direction == Undefined ? createSvgRipples() : QString());
    return text;
}

QImage DialingIndicator::createFrame() const
{
    const int side = std::min(width(), height());
    const qreal ratio = devicePixelRatioF();
    // The image is sized in device pixels to stay sharp: a side of 100 at ratio 1.5 gives 150.
    const int pixels = static_cast<int>(std::lround(side * ratio));
    QImage image(pixels, pixels, QImage::Format_ARGB32);
    image.fill(0);
    QSvgRenderer renderer(createSvg().toUtf8());
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, pixels, pixels));
    painter.end();
    // The ratio is set only after rendering. Set earlier, it would make the painter scale its
    // coordinates, and the drawing would run past the image.
    image.setDevicePixelRatio(ratio);
    return image;
}

QString DialingIndicator::createSvgRipples() const
{
    // This is 60 / (2 * pi), so each sine completes one turn in 60 frames, or 1.2 seconds.
    constexpr double divisor = 9.549296585513721;
    QString text = QStringLiteral(
        "\n\t\t<path class=\"st0\" opacity=\"OP1\" d=\"M8,5.5c1.4,0,2.5,1.1,2.5,2.5\"/>"
        "\n\t\t<path class=\"st0\" opacity=\"OP2\" d=\"M8,3c2.8,0,5,2.2,5,5\"/>"
        "\n\t\t<path class=\"st0\" opacity=\"OP3\" d=\"M8,0.5c4.1,0,7.5,3.4,7.5,7.5\"/>\n\t");
    // The offsets make the arcs peak one after another from the inside out, at frames 55, 65 and
    // 75. In the negative half of its sine an arc is invisible, as SVG clamps opacity to zero.
    text.replace(QLatin1String("OP1"), num(std::sin(((m_frame + 20) % 60) / divisor)));
    text.replace(QLatin1String("OP2"), num(std::sin(((m_frame + 10) % 60) / divisor)));
    text.replace(QLatin1String("OP3"), num(std::sin((m_frame % 60) / divisor)));
    return text;
}

QString DialingIndicator::createSvgTriangles() const
{
    QString text;
    // Four triangles share a cycle of 120 frames, a quarter apart: at frame 0 their phases are 0,
    // 0.25, 0.5 and 0.75.
    for (int k = 0; k < 4; ++k)
        text += createSvgTriangle(((30 * k + m_frame) % 120) / 120.0);
    return text;
}

QString DialingIndicator::createSvgTriangle(double phase) const
{
    // In both branches theta stays between 0 and pi, so the sines are not negative; std::pow with
    // these fractional exponents would return NaN for a negative base.
    const double b = std::clamp(8 * phase, 0.0, 8.0);
    QPointF points[3];
    if (m_direction == Outgoing) {
        // Theta falls from pi to 0, moving the triangle from about (7.4, 8.6) to the top right
        // corner (16, 0). Its size h is practically zero at both ends and about 4.2 halfway, so it
        // grows in and shrinks away.
        const double theta = (8 - b) / 8 * std::numbers::pi;
        const double h = std::pow(2.8 * std::sin(theta), 1.4);
        const double o = std::pow(6 * std::sin(theta / 2), 1.2);
        points[0] = {16 - o - h / 2, o - h / 2};
        points[1] = {16 - o + h / 2, o - h / 2};
        points[2] = {16 - o + h / 2, o + h / 2};
    } else {
        // The same curve run backwards: from the top right corner towards the middle, with the
        // right angle leading at the lower left.
        const double theta = b / 8 * std::numbers::pi;
        const double h = std::pow(2.8 * std::sin(theta), 1.4);
        const double f = std::pow(6 * std::sin(theta / 2), 1.2);
        points[0] = {16 - f, f};
        points[1] = {16 - f, f - h};
        points[2] = {16 - f + h, f};
    }
    QStringList list;
    for (const QPointF &p : points)
        list << num(p.x()) + QLatin1Char(',') + num(p.y());
    return QStringLiteral("<polygon class=\"st1\" points=\"") + list.join(QLatin1Char(' ')) + QStringLiteral("\"/>");
}

void DialingIndicator::paintEvent(QPaintEvent *)
{
    const QImage frame = createFrame();
    const qreal ratio = frame.devicePixelRatio();
    if (ratio == 0) {
        qCritical() << "Wrong devicePixelRatioF:" << ratio;
        return;
    }
    QPainter painter(this);
    // The frame is square, so it is centred in logical units: a 200 by 100 widget draws it at x =
    // 50, y = 0.
    const int x = static_cast<int>(std::lround((width() - frame.width() / ratio) * 0.5));
    const int y = static_cast<int>(std::lround((height() - frame.height() / ratio) * 0.5));
    painter.drawImage(QPoint(x, y), frame);
}
