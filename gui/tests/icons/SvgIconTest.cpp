/*
 * Covers SVG icons from loading to painting: an SvgIcon holds the source bytes, toImage renders
 * them, and toIcon wraps them in an engine that QIcon calls for pixmaps. Tiny inline drawings with
 * known geometry make single pixels predictable. Black artwork is tinted from a palette according
 * to the icon mode, while red artwork keeps its colour. Much of the checking is about scale, where
 * requested sizes, pixel counts and device pixel ratios must agree. Invalid artwork is followed
 * through both the icon and the engine.
 */
#include "dpi/DpiInfo.h"
#include "palette/MPalette.h"
#include "svg_icon/SvgIcon.h"
#include "svg_icon/impl/SvgIconEngine.h"

#include "testkit/LogCapture.h"

#include <QApplication>
#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The square covers 4 to 12 of a 16-unit view box, so its edges lie at a quarter and three
// quarters of a rendering. Its centre is filled, and the pixels near the corners stay clear.
const QByteArray blackSquare = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16"><rect x="4" y="4" width="8" height="8" fill="#000"/></svg>)";
const QByteArray redSquare = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16"><rect x="4" y="4" width="8" height="8" fill="#f00"/></svg>)";
const QByteArray wide = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16"><rect x="0" y="0" width="16" height="16" fill="#000"/></svg>)";

// The colour of the opaque centre of a rendered square, whatever the pixmap's scale.
QColor centreColour(const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

bool sameRgba(const QColor &a, const QColor &b, int alphaTolerance = 1)
{
    // Colour channels must match exactly; only alpha gets a tolerance, because tinting rounds it
    // down.
    return a.red() == b.red() && a.green() == b.green() && a.blue() == b.blue()
        && qAbs(a.alpha() - b.alpha()) <= alphaTolerance;
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &data)
{
    const QString path = dir.filePath(name);
    // The file is closed, and its data flushed, when this local object is destroyed on return, so
    // the caller can load the path at once.
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(data);
    return path;
}

TEST(SvgIconTest, LoadingAndEquality)
{
    testkit::LogCapture log;
    EXPECT_TRUE(SvgIcon().isNull());
    EXPECT_EQ(SvgIcon(), SvgIcon());
    // Data that is not SVG gives a null icon and a log message instead of a half-loaded one.
    EXPECT_TRUE(SvgIcon::fromData("not svg").isNull());
    EXPECT_TRUE(log.contains("Invaid svg data"));

    QTemporaryDir dir;
    const SvgIcon a = SvgIcon::fromFile(writeFile(dir, "a.svg", blackSquare));
    const SvgIcon b = SvgIcon::fromFile(writeFile(dir, "b.svg", blackSquare));
    ASSERT_FALSE(a.isNull());
    // Equality goes by the bytes, not by the path they were read from.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.data(), blackSquare);
    EXPECT_NE(a, SvgIcon::fromData(redSquare));

    log.clear();
    // Working on a copy shows that a failed load leaves the previous artwork in place, and a
    // successful one replaces it.
    SvgIcon icon = a;
    EXPECT_FALSE(icon.load(dir.filePath("missing.svg")));
    EXPECT_EQ(icon, a);
    EXPECT_TRUE(log.anyContains("Cannot read svg file:"));
    EXPECT_TRUE(icon.load(writeFile(dir, "red.svg", redSquare)));
    EXPECT_EQ(icon.data(), redSquare);
}

TEST(SvgIconTest, ImagesAtPixelAndDipSizes)
{
    const SvgIcon icon = SvgIcon::fromData(blackSquare);
    const QImage image = icon.toImage(QSize(32, 32));
    EXPECT_EQ(image.size(), QSize(32, 32));
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(image.devicePixelRatio(), 1.0);
    EXPECT_EQ(image.pixel(0, 0), 0u);
    EXPECT_EQ(image.pixel(16, 16), 0xFF000000u);

    // A size in QSizeF is scaled by DPI and by pixel ratio: 16 * 144 / 96 = 24, times 2 gives 48
    // pixels.
    const QImage hiDpi = icon.toImage(QSizeF(16, 16), DpiInfo(144, 144, 2.0));
    EXPECT_EQ(hiDpi.size(), QSize(48, 48));
    EXPECT_EQ(hiDpi.devicePixelRatio(), 2.0);

    testkit::LogCapture log;
    const QImage blank = SvgIcon().toImage(QSize(10, 6));
    // Even without artwork the caller gets an image of the requested size, fully transparent,
    // rather than a null image.
    EXPECT_EQ(blank.size(), QSize(10, 6));
    EXPECT_TRUE(log.contains("Cannot render svg. Blank QImage will be returned."));
    for (int y = 0; y < blank.height(); ++y)
        for (int x = 0; x < blank.width(); ++x)
            ASSERT_EQ(blank.pixel(x, y), 0u);
}

TEST(SvgIconTest, ARepeatedImageIsTheSameRenderingAndItsUsersChangeOnlyTheirCopy)
{
    const SvgIcon icon = SvgIcon::fromData(blackSquare);
    // The sizes cover a small square, a shape that needs the aspect ratio kept, and a large image,
    // so that repeated requests behave alike at each.
    for (const QSize size : {QSize(20, 20), QSize(31, 17), QSize(600, 600)}) {
        // The rendering as the renderer itself gives it.
        QImage expected(size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has uninitialised memory, so it must be cleared before an exact comparison.
        expected.fill(0);
        {
            // The inner block ends the painter before the image is compared or copied.
            QPainter painter(&expected);
            QSvgRenderer renderer(blackSquare);
            renderer.setAspectRatioMode(Qt::KeepAspectRatio);
            renderer.render(&painter);
        }
        QImage first = icon.toImage(size, Qt::KeepAspectRatio);
        EXPECT_EQ(first, expected);
        // Overwriting the returned image must not reach the rendering that the next request gets.
        first.fill(Qt::red);
        EXPECT_EQ(icon.toImage(size, Qt::KeepAspectRatio), expected);
        // Half the size at ratio 2 needs the same number of pixels, for example 15.5 by 8.5 for 31
        // by 17. The ratio set on this result must not show up on the plain request that follows.
        const QImage scaled = icon.toImage(QSizeF(size) / 2, DpiInfo(96, 96, 2.0));
        EXPECT_EQ(scaled.devicePixelRatio(), 2.0);
        EXPECT_EQ(icon.toImage(size, Qt::KeepAspectRatio).devicePixelRatio(), 1.0);
    }
    EXPECT_NE(SvgIcon::fromData(redSquare).toImage(QSize(20, 20)), icon.toImage(QSize(20, 20)));

    // An icon without artwork says so at every rendering.
    testkit::LogCapture log;
    SvgIcon().toImage(QSize(8, 8));
    SvgIcon().toImage(QSize(8, 8));
    EXPECT_EQ(log.messages().count(QStringLiteral("Cannot render svg. Blank QImage will be returned.")), 2);
}

// A size asked of QIcon, the device pixel ratio, and the size in physical pixels that should come
// back.
struct ScaleCase
{
    QSize request;
    double scale;
    QSize pixels;
};

TEST(SvgIconEngineTest, PixmapsAtScales)
{
    MPalette palette;
    const QIcon icon = SvgIcon::fromData(blackSquare).toIcon(&palette);
    // Fractional results are rounded: 15 * 1.5 = 22.5 gives 23 pixels.
    const ScaleCase cases[] = {{QSize(16, 16), 1.0, QSize(16, 16)}, {QSize(15, 15), 1.5, QSize(23, 23)},
                               {QSize(16, 16), 1.5, QSize(24, 24)}, {QSize(16, 16), 2.0, QSize(32, 32)}};
    for (const ScaleCase &c : cases) {
        const QPixmap pixmap = icon.pixmap(c.request, c.scale);
        EXPECT_EQ(pixmap.size(), c.pixels) << c.scale;
        EXPECT_EQ(pixmap.devicePixelRatio(), c.scale);
        // Rendered at full resolution: the square's edge is hard, not an upscaled blur.
        const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        // The square starts a quarter of the way in, so at 32 pixels the edge is 8 and the samples
        // are at 9 and 6. At 23 pixels it is 5.75, rounded to 6.
        const int edge = qRound(4 * c.pixels.width() / 16.0);
        // Tinting an opaque pixel with an opaque colour gives 255 * 255 / 256, cut to 254, so full
        // opacity reads one below 255.
        EXPECT_EQ(qAlpha(image.pixel(edge + 1, c.pixels.height() / 2)), 254) << c.scale;
        EXPECT_EQ(qAlpha(image.pixel(edge - 2, c.pixels.height() / 2)), 0) << c.scale;
    }

    SvgIconEngine engine(blackSquare, &palette);
    // Called directly, the engine takes the size as physical pixels: 32 at ratio 2 stays 32 and is
    // not doubled, unlike a request through QIcon::pixmap.
    const QPixmap direct = engine.scaledPixmap(QSize(32, 32), QIcon::Normal, QIcon::Off, 2.0);
    EXPECT_EQ(direct.size(), QSize(32, 32));
    EXPECT_EQ(direct.devicePixelRatio(), 2.0);
    EXPECT_EQ(engine.pixmap(QSize(20, 20), QIcon::Normal, QIcon::Off).size(), QSize(20, 20));
    // The view box is square, so the largest fit within 32 by 20 is 20 by 20.
    EXPECT_EQ(engine.actualSize(QSize(32, 20), QIcon::Normal, QIcon::Off), QSize(20, 20));
}

TEST(SvgIconEngineTest, MonochromeArtworkIsTintedByMode)
{
    MPalette palette;
    palette.setDarkColors(QColor(0x404040)); // white text, so the tint is visible on black art
    const QIcon icon = SvgIcon::fromData(blackSquare).toIcon(&palette);
    const struct
    {
        QIcon::Mode mode;
        QColor expected;
    } cases[] = {
        {QIcon::Normal, palette.text(0)},
        {QIcon::Active, palette.text(0)},
        {QIcon::Disabled, palette.text(2)},
        {QIcon::Selected, palette.qpalette().brush(QPalette::Current, QPalette::HighlightedText).color()},
    };
    // Each mode is tried at whole and fractional scales, since the tint must not depend on the
    // resolution.
    for (double scale : {1.0, 1.5, 2.0}) {
        for (const auto &c : cases) {
            const QColor got = centreColour(icon.pixmap(QSize(16, 16), scale, c.mode, QIcon::Off));
            // Alpha is the tint's alpha times the pixel's, divided by 256.
            EXPECT_TRUE(sameRgba(got, c.expected, 2)) << int(c.mode) << " " << scale << " " << got.name(QColor::HexArgb).toStdString();
        }
    }
    // The on and off states share one look; only the mode selects a tint.
    const QImage on = icon.pixmap(QSize(16, 16), QIcon::Disabled, QIcon::On).toImage();
    const QImage off = icon.pixmap(QSize(16, 16), QIcon::Disabled, QIcon::Off).toImage();
    EXPECT_EQ(on, off);
}

TEST(SvgIconEngineTest, ColouredArtworkIsNeverTinted)
{
    MPalette palette;
    SvgIconEngine engine(redSquare, &palette);
    // Both calls use modes that would tint black artwork, at two different ratios, and red comes
    // through unchanged.
    EXPECT_EQ(centreColour(engine.scaledPixmap(QSize(16, 16), QIcon::Disabled, QIcon::Off, 1.0)), QColor(255, 0, 0));
    EXPECT_EQ(centreColour(engine.scaledPixmap(QSize(8, 8), QIcon::Selected, QIcon::Off, 2.0)), QColor(255, 0, 0));

    // The first rendering decides for every later one, clones included.
    SvgIconEngine grey(blackSquare, &palette);
    // The engine already holds this palette when its colours change, and the clone is still
    // expected to show the new text colour, so the tint is not frozen at construction.
    palette.setDarkColors(QColor(0x404040));
    grey.scaledPixmap(QSize(16, 16), QIcon::Normal, QIcon::Off, 1.0);
    // QIconEngine::clone hands ownership to the caller, hence the smart pointer.
    std::unique_ptr<QIconEngine> clone(grey.clone());
    EXPECT_TRUE(sameRgba(centreColour(clone->scaledPixmap(QSize(4, 4), QIcon::Normal, QIcon::Off, 1.0)), palette.text(0)));
}

TEST(SvgIconEngineTest, PaletteFallbackAndPaint)
{
    // No palette, or a destroyed one: the application's palette tints.
    const QColor expected = MPalette::instance(qApp)->text(2);
    const QIcon icon = SvgIcon::fromData(blackSquare).toIcon(nullptr);
    EXPECT_TRUE(sameRgba(centreColour(icon.pixmap(QSize(16, 16), QIcon::Disabled)), expected, 2));

    auto *palette = new MPalette;
    palette->setDarkColors(QColor(0x404040));
    SvgIconEngine engine(blackSquare, palette);
    // The engine outlives its palette here, so it must notice the deletion and fall back instead
    // of using a dangling pointer.
    delete palette;
    EXPECT_TRUE(sameRgba(centreColour(engine.scaledPixmap(QSize(16, 16), QIcon::Disabled, QIcon::Off, 1.0)), expected, 2));

    QImage target(32, 32, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    // With ratio 2 the painter works in logical units, so the 16-unit rectangle fills all 32
    // pixels. The square then covers pixels 8 to 24, with (16, 16) inside it and (2, 2) outside.
    target.setDevicePixelRatio(2.0);
    QPainter painter(&target);
    engine.paint(&painter, QRect(0, 0, 16, 16), QIcon::Normal, QIcon::Off);
    painter.end();
    EXPECT_EQ(qAlpha(target.pixel(16, 16)), 254);
    EXPECT_EQ(target.pixel(2, 2), 0u);
}

TEST(SvgIconEngineTest, KeysUnsupportedOperationsAndNullEngine)
{
    SvgIconEngine a(blackSquare, nullptr);
    SvgIconEngine b(blackSquare, nullptr);
    // The key depends on the artwork, so two engines built from the same bytes share it.
    EXPECT_EQ(a.key(), b.key());
    EXPECT_EQ(a.key().size(), 16);
    EXPECT_NE(a.key(), SvgIconEngine(redSquare, nullptr).key());
    EXPECT_TRUE(a.availableSizes(QIcon::Normal, QIcon::Off).isEmpty());
    EXPECT_TRUE(a.iconName().isEmpty());
    EXPECT_FALSE(a.isNull());

    testkit::LogCapture log;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    QDataStream stream(&buffer);
    // Serialisation is refused in both directions: each call returns false, logs its name and
    // leaves the buffer empty.
    EXPECT_FALSE(a.write(stream));
    EXPECT_FALSE(a.read(stream));
    EXPECT_TRUE(bytes.isEmpty());
    a.addPixmap(QPixmap(4, 4), QIcon::Normal, QIcon::Off);
    a.addFile("x.png", QSize(), QIcon::Normal, QIcon::Off);
    EXPECT_TRUE(log.contains("SvgIconEngine::read is not supported"));
    EXPECT_TRUE(log.contains("SvgIconEngine::write is not supported"));
    EXPECT_TRUE(log.contains("SvgIconEngine::addPixmap is not supported"));
    EXPECT_TRUE(log.contains("SvgIconEngine::addFile is not supported"));

    SvgIconEngine invalid("garbage", nullptr);
    EXPECT_TRUE(invalid.isNull());
    EXPECT_EQ(invalid.key(), "NULL");
    // Without artwork there is no aspect ratio to keep, so the requested size comes back
    // unchanged.
    EXPECT_EQ(invalid.actualSize(QSize(7, 9), QIcon::Normal, QIcon::Off), QSize(7, 9));
    EXPECT_TRUE(invalid.scaledPixmap(QSize(7, 9), QIcon::Normal, QIcon::Off, 1.0).isNull());

    // A null icon becomes a null QIcon, so callers can still test for missing artwork after the
    // conversion.
    EXPECT_TRUE(SvgIcon().toIcon(nullptr).isNull());
    EXPECT_FALSE(SvgIcon::fromData(wide).toIcon(nullptr).isNull());
}

} // namespace
