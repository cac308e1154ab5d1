/*
 * Checks the animated call indicator mostly through the SVG text it generates, by searching for
 * attributes and by parsing polygon points into coordinates. Animation is advanced by calling
 * onService() directly, so the tests run no event loop and know the exact frame number. The last
 * test renders the widget into an image and measures where its pixels land.
 */
#include "palette/MPalette.h"
#include "widgets/animated_indicators/DialingIndicator.h"

#include "testkit/LogCapture.h"

#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The points of every polygon in an SVG text.
QList<QList<QPointF>> polygons(const QString &svg)
{
    // Expects pairs written as x,y and separated by single spaces: "1,2 3,4" gives two points. A
    // pair without a comma would break the access to its second part. Each polygon keeps its point
    // order, on which the triangle checks rely.
    QList<QList<QPointF>> result;
    static const QRegularExpression re(QStringLiteral("points=\"([^\"]*)\""));
    for (auto it = re.globalMatch(svg); it.hasNext();) {
        QList<QPointF> points;
        for (const QString &pair : it.next().captured(1).split(QLatin1Char(' '))) {
            const QStringList xy = pair.split(QLatin1Char(','));
            points << QPointF(xy.at(0).toDouble(), xy.at(1).toDouble());
        }
        result << points;
    }
    return result;
}

} // namespace

TEST(DialingIndicator, StartsUndefinedWithATwentyMillisecondTimer)
{
    DialingIndicator indicator;
    EXPECT_TRUE(indicator.frameTimer()->isActive());
    EXPECT_EQ(indicator.frameTimer()->interval(), 20);
    const QString svg = indicator.createSvg();
    EXPECT_TRUE(svg.contains("opacity="));
    // Without a call direction the decoration consists of elements with an opacity and no
    // polygons.
    EXPECT_FALSE(svg.contains("<polygon"));
    // No event loop runs here, so the active timer cannot fire and this one call accounts for the
    // whole count.
    indicator.onService();
    EXPECT_EQ(indicator.frameCounter(), 1);
}

TEST(DialingIndicator, DirectionChoosesTheDecoration)
{
    for (auto direction : {DialingIndicator::Incoming, DialingIndicator::Outgoing}) {
        DialingIndicator indicator;
        indicator.setCallDirection(direction);
        const QString svg = indicator.createSvg();
        // Either direction swaps the fading elements for exactly four polygons.
        EXPECT_EQ(polygons(svg).size(), 4);
        EXPECT_FALSE(svg.contains("opacity="));
        EXPECT_FALSE(svg.contains("RIPPLES"));
        EXPECT_FALSE(svg.contains("TRIANGLES"));
    }
}

TEST(DialingIndicator, WobbleRotatesAroundTheCentre)
{
    DialingIndicator indicator;
    for (int i = 0; i < 5; ++i)
        indicator.onService();
    // Frame 5 is a quarter of the 20-frame period: sin = 1, the full 10 degrees.
    EXPECT_TRUE(indicator.createSvg().contains("transform=\"rotate(10, 8, 8)\""));
    // Switching the wobble off leaves the transform attribute in place with an empty value,
    // whatever the frame number.
    indicator.setWobbling(false);
    EXPECT_TRUE(indicator.createSvg().contains("transform=\"\""));
}

TEST(DialingIndicator, ColourFollowsThePaletteUnlessSet)
{
    DialingIndicator indicator;
    // The palette is asked for the same widget, and its colour is written as #rrggbb, the form
    // used in the SVG.
    const QString paletteColour = MPalette::instance(&indicator)->text(0).name(QColor::HexRgb);
    EXPECT_TRUE(indicator.createSvg().contains("stroke:" + paletteColour + ";"));
    // The alpha of 100 does not show up in the text: the stroke and fill below carry just the
    // three colour channels.
    indicator.setColor(QColor(0x12, 0xab, 0xef, 100));
    const QString svg = indicator.createSvg();
    EXPECT_TRUE(svg.contains("stroke:#12abef;"));
    EXPECT_TRUE(svg.contains(".st1{fill:#12abef;}"));
}

TEST(DialingIndicator, RippleOpacitiesPulse)
{
    DialingIndicator indicator;
    // Frame 0: sin(20/(30/pi)), sin(10/(30/pi)), sin(0).
    const QString ripples = indicator.createSvgRipples();
    const double pi = 3.14159265358979;
    // The angles are 120 and 60 degrees, whose sines are both 0.866025 at six significant digits.
    // The text must match, so the format and precision here have to agree with those of the
    // widget.
    EXPECT_TRUE(ripples.contains(QString("opacity=\"%1\"").arg(QString::number(std::sin(20 * pi / 30), 'g', 6))));
    EXPECT_TRUE(ripples.contains(QString("opacity=\"%1\"").arg(QString::number(std::sin(10 * pi / 30), 'g', 6))));
    EXPECT_TRUE(ripples.contains("opacity=\"0\""));
}

TEST(DialingIndicator, TrianglePathAndSize)
{
    DialingIndicator indicator;
    indicator.setCallDirection(DialingIndicator::Outgoing);
    // At phase 0 the triangle has no size: its points coincide at about (7.414, 8.586), since 6 to
    // the power 1.2 is about 8.586.
    const QList<QPointF> start = polygons(indicator.createSvgTriangle(0)).first();
    for (const QPointF &p : start) {
        EXPECT_NEAR(p.x(), 16 - std::pow(6.0, 1.2), 1e-3);
        EXPECT_NEAR(p.y(), std::pow(6.0, 1.2), 1e-3);
    }
    const QList<QPointF> middle = polygons(indicator.createSvgTriangle(0.5)).first();
    const double largest = std::pow(2.8, 1.4);
    // Halfway along, the triangle is largest, with legs of about 4.227. Points 0 and 1 share the
    // horizontal leg and points 1 and 2 the vertical one, so the right angle is at the top right.
    EXPECT_NEAR(middle.at(1).x() - middle.at(0).x(), largest, 1e-3);
    EXPECT_NEAR(middle.at(2).y() - middle.at(1).y(), largest, 1e-3);
    const QList<QPointF> quarter = polygons(indicator.createSvgTriangle(0.25)).first();
    EXPECT_LT(quarter.at(1).x() - quarter.at(0).x(), largest);

    indicator.setCallDirection(DialingIndicator::Incoming);
    // SVG's y axis points down, so a larger y at point 0 means that it lies below point 1.
    const QList<QPointF> incoming = polygons(indicator.createSvgTriangle(0.5)).first();
    // Pointing down and left: the right angle at the bottom left.
    EXPECT_NEAR(incoming.at(0).y() - incoming.at(1).y(), largest, 1e-3);
    EXPECT_NEAR(incoming.at(2).x() - incoming.at(0).x(), largest, 1e-3);
    // Phases below 0 and above 1 are limited.
    EXPECT_EQ(indicator.createSvgTriangle(-1), indicator.createSvgTriangle(0));
    EXPECT_EQ(indicator.createSvgTriangle(2), indicator.createSvgTriangle(1));
}

TEST(DialingIndicator, FrameIsACentredSquare)
{
    DialingIndicator indicator;
    indicator.resize(40, 24);
    const QImage frame = indicator.createFrame();
    // The side is the smaller of 40 and 24, so the frame stays square in an oblong widget.
    EXPECT_EQ(frame.size(), QSize(24, 24));
    EXPECT_EQ(frame.format(), QImage::Format_ARGB32);
    // Something is drawn: the handset's outline.
    bool drawn = false;
    for (int y = 0; y < frame.height() && !drawn; ++y)
        for (int x = 0; x < frame.width() && !drawn; ++x)
            drawn = qAlpha(frame.pixel(x, y)) > 0;
    EXPECT_TRUE(drawn);

    // Painted into the widget, the frame starts 8 pixels from the left.
    indicator.setColor(Qt::red);
    // Without the wobble the drawing is not rotated, whatever the frame.
    indicator.setWobbling(false);
    QImage canvas(40, 24, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    // Passing only DrawChildren leaves out the window background, which would otherwise fill the
    // canvas and hide the position of the drawing.
    indicator.render(&canvas, QPoint(), QRegion(), QWidget::DrawChildren);
    // The starting values lie outside the canvas on the opposite sides, so the first inked column
    // replaces both.
    int leftmost = 40, rightmost = -1;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x)
            if (qAlpha(canvas.pixel(x, y)) > 0) {
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
    // The 24-pixel frame is centred in 40 pixels: (40 - 24) / 2 = 8, so ink may appear in columns
    // 8 to 31.
    EXPECT_GE(leftmost, 8);
    EXPECT_LT(rightmost, 32);
}
