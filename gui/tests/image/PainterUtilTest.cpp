/*
 * Checks the painting helpers by drawing on transparent images and reading the physical pixels
 * back, at device pixel ratios 1 and 2. The desktop tests replace the system's handler for file
 * URLs with a recorder, so no file manager opens and the requested folders can be compared. The
 * recorder is a QObject defined in a source file, which is why the generated moc file is included
 * at the end. Wayland detection is tested through a function that takes the environment values as
 * arguments.
 */
#include "desktop/DesktopUtil.h"
#include "desktop/impl/WaylandSession.h"
#include "image/PainterUtil.h"

#include "testkit/LogCapture.h"

#include <QDesktopServices>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Width and height are physical pixels; the ratio only scales the coordinates a painter uses, so
// 20 pixels at ratio 2 are 10 logical units. The fill is required because a new QImage holds
// uninitialised memory.
QImage clearImage(int width, int height, double ratio)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    image.setDevicePixelRatio(ratio);
    return image;
}

// Any alpha above 0 counts, so faint antialiased edges are ink as well.
int inkedPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

// At ratio 2 each edge is exactly one row or column of physical pixels, at the border.
TEST(PainterUtilTest, HairlinesAreOnePhysicalPixel)
{
    const struct
    {
        Qt::Edges edges;
        bool top, left, right, bottom;
    } cases[] = {
        {Qt::TopEdge | Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge, true, true, true, true},
        {Qt::TopEdge, true, false, false, false},
        {Qt::LeftEdge | Qt::BottomEdge, false, true, false, true},
        {Qt::RightEdge, false, false, true, false},
    };
    for (double ratio : {1.0, 2.0}) {
        // The logical size stays 10 x 10 at both ratios, while the physical size is 10 or 20.
        const int size = static_cast<int>(10 * ratio);
        for (const auto &c : cases) {
            QImage image = clearImage(size, size, ratio);
            QPainter painter(&image);
            // With antialiasing on, a line that misses the pixel grid would spread over two rows
            // in partial alpha and fail the exact comparison below.
            painter.setRenderHint(QPainter::Antialiasing);
            PainterUtil::drawOnePhysicalPixelEdges(Qt::black, c.edges, &painter);
            painter.end();
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    const bool expected = (c.top && y == 0) || (c.bottom && y == size - 1) || (c.left && x == 0)
                        || (c.right && x == size - 1);
                    ASSERT_EQ(image.pixel(x, y), expected ? 0xFF000000u : 0u)
                        << "ratio " << ratio << " edges " << int(c.edges) << " at " << x << "," << y;
                }
        }
    }
    QImage all = clearImage(20, 20, 2.0);
    QPainter painter(&all);
    PainterUtil::drawOnePhysicalPixelEdges(Qt::red, &painter);
    painter.end();
    // The overload without edges draws all four. A 20 x 20 border has 4 x 20 pixels less the 4
    // corners counted twice, which is 76.
    EXPECT_EQ(inkedPixels(all), 4 * 19);
}

TEST(PainterUtilTest, ImageInCenter)
{
    QImage mark(10, 10, QImage::Format_ARGB32_Premultiplied);
    mark.fill(Qt::black);
    QImage device = clearImage(30, 30, 1.0);
    // The offset is (30 - 10) / 2 = 10, so the mark covers pixels 10 to 19 in both directions.
    PainterUtil::drawImageInCenter(mark, &device);
    EXPECT_EQ(device.pixel(9, 9), 0u);
    EXPECT_EQ(device.pixel(10, 10), 0xFF000000u);
    EXPECT_EQ(device.pixel(19, 19), 0xFF000000u);
    EXPECT_EQ(device.pixel(20, 20), 0u);

    // Both sizes logical: a 10 x 10 logical mark centred on a 15 x 15 logical device.
    mark = QImage(20, 20, QImage::Format_ARGB32_Premultiplied);
    mark.fill(Qt::black);
    mark.setDevicePixelRatio(2.0);
    QImage hiDpi = clearImage(30, 30, 2.0);
    PainterUtil::drawImageInCenter(mark, &hiDpi);
    // All 20 x 20 physical pixels of the mark arrive one to one: neither enlarged by the ratio nor
    // clipped.
    EXPECT_EQ(inkedPixels(hiDpi), 400);
    EXPECT_EQ(hiDpi.pixel(6, 6), 0xFF000000u); // offset round(2.5) = 3 logical pixels
    EXPECT_EQ(hiDpi.pixel(5, 5), 0u);

    QPixmap pixmap(30, 30);
    pixmap.fill(Qt::transparent);
    pixmap.setDevicePixelRatio(2.0);
    // The pixmap overload must place the mark at the same offset as the image overload, physical
    // pixel 6.
    PainterUtil::drawImageInCenter(mark, &pixmap);
    const QImage fromPixmap = pixmap.toImage();
    EXPECT_EQ(qAlpha(fromPixmap.pixel(6, 6)), 255);
    EXPECT_EQ(qAlpha(fromPixmap.pixel(5, 5)), 0);
}

TEST(PainterUtilTest, ResponsiveTextNeedsTenPixels)
{
    QImage narrow = clearImage(60, 60, 1.0);
    QPainter painter(&narrow);
    painter.setPen(Qt::black);
    // The rectangle is high enough but 9 wide, one short of the limit, so nothing is drawn. The 10
    // x 10 rectangle below is the smallest that gets text.
    PainterUtil::drawResponsiveText(QRect(0, 0, 9, 50), Qt::AlignCenter, "W", &painter);
    painter.end();
    EXPECT_EQ(inkedPixels(narrow), 0);

    QImage small = clearImage(60, 60, 1.0);
    painter.begin(&small);
    // begin() resets the painter's settings, so the pen has to be set again for each image.
    painter.setPen(Qt::black);
    const QFont before = painter.font();
    PainterUtil::drawResponsiveText(QRect(0, 0, 10, 10), Qt::AlignCenter, "W", &painter);
    // Fitting the text needs another font size, but the caller's font must be back in place
    // afterwards.
    EXPECT_EQ(painter.font(), before);
    painter.end();
    EXPECT_GT(inkedPixels(small), 0);

    // The text fills the rectangle it is given: a larger rectangle gets larger text, inside it.
    QImage large = clearImage(200, 100, 1.0);
    painter.begin(&large);
    painter.setPen(Qt::black);
    PainterUtil::drawResponsiveText(QRect(10, 10, 180, 80), Qt::AlignCenter, "Text", &painter);
    painter.end();
    // The large rectangle has 144 times the area of the small one; requiring more than 20 times
    // the ink proves that the text grows without depending on a particular font.
    EXPECT_GT(inkedPixels(large), 20 * inkedPixels(small));
    for (int y = 0; y < large.height(); ++y)
        for (int x = 0; x < large.width(); ++x)
            if (!QRect(10, 10, 180, 80).contains(x, y)) {
                ASSERT_EQ(qAlpha(large.pixel(x, y)), 0) << x << "," << y;
            }
}

// Stands in for the desktop as the handler of file URLs and keeps them in order of arrival.
// QDesktopServices calls the slot by its name, so open must remain a slot that takes a QUrl.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls << url; }
};

TEST(DesktopUtilTest, OpensOnlyFoldersThroughTheDesktop)
{
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler("file", &recorder, "open");
    QTemporaryDir dir;
    const QString file = dir.filePath("report.txt");
    // The temporary QFile creates an empty file and closes it at the end of the statement; the
    // file only has to exist.
    QFile(file).open(QIODevice::WriteOnly);

    EXPECT_TRUE(DesktopUtil::openContainingFolder(file));
    EXPECT_TRUE(DesktopUtil::openContainingFolder(dir.path()));
    ASSERT_EQ(recorder.urls.size(), 2);
    EXPECT_EQ(recorder.urls[0], QUrl::fromLocalFile(dir.path()));
    EXPECT_EQ(recorder.urls[1], QUrl::fromLocalFile(dir.path())); // the folder itself, not its parent

    testkit::LogCapture log;
    EXPECT_FALSE(DesktopUtil::openContainingFolder(dir.filePath("missing")));
    EXPECT_TRUE(log.anyContains("Failed to find file:"));
    // The count is unchanged, so the failed call requested nothing from the desktop.
    EXPECT_EQ(recorder.urls.size(), 2);
    // Gives file URLs back to the system before the local recorder is destroyed.
    QDesktopServices::unsetUrlHandler("file");
}

TEST(DesktopUtilTest, WaylandSessions)
{
    EXPECT_TRUE(isWaylandSessionEnvironment("Wayland", ""));
    EXPECT_TRUE(isWaylandSessionEnvironment("wayland", ""));
    // Either value is enough: a non-empty second argument counts as Wayland even when the first
    // says x11. The first is compared without regard to case.
    EXPECT_TRUE(isWaylandSessionEnvironment("x11", "wayland-0"));
    EXPECT_FALSE(isWaylandSessionEnvironment("", ""));
    EXPECT_FALSE(isWaylandSessionEnvironment("x11", ""));
    // The answer depends on the machine running the test, so the check is just that repeated calls
    // agree.
    EXPECT_EQ(DesktopUtil::isWayland(), DesktopUtil::isWayland());
}

} // namespace

#include "PainterUtilTest.moc"
