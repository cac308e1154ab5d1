/*
 * Draws round and pill-shaped tags as stacked layers (shadow, stroke ring, background, then text,
 * picture or SVG) and reads back pixels where one layer should show. Most of them lie on the
 * vertical centre line x = 32, where a small y picks out a ring by its depth from the top edge.
 * Layers are switched off one at a time to see what remains beneath. The last test runs the same
 * drawing as a pool task and compares its image with one drawn directly.
 */
#include "drawers/TagDrawer.h"
#include "drawers/TagDrawerTask.h"

#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"

#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace {

QRgb at(const QImage &image, int x, int y)
{
    return image.pixel(x, y);
}

TEST(TagDrawerTest, DefaultRoundTagLayers)
{
    TagDrawer drawer;
    // 27 / 2.5 is 10.8, and the fraction is dropped.
    EXPECT_EQ(drawer.paddingSize(), 10); // (32 - 0 - 3 - 2) / 2.5
    EXPECT_EQ(drawer.width(), 64);
    EXPECT_EQ(drawer.totalRect(), QRect(0, 0, 64, 64));
    EXPECT_EQ(drawer.shadowRect(), QRect(0, 0, 64, 64));
    // The insets add up: 3 pixels of shadow on each side leave 64 - 6 = 58, and 2 of stroke leave
    // 58 - 4 = 54 for the background.
    EXPECT_EQ(drawer.strokeRect(), QRect(3, 3, 58, 58));
    EXPECT_EQ(drawer.bgRect(), QRect(5, 5, 54, 54));

    const QImage image = drawer.toImage();
    ASSERT_EQ(image.size(), QSize(64, 64));
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(at(image, 32, 32), QColor(0x419FD9).rgba()); // the blue disc
    EXPECT_EQ(at(image, 32, 4), 0xFFFFFFFFu);               // the white ring, inset 3 and 4
    EXPECT_EQ(at(image, 32, 6), QColor(0x419FD9).rgba());
    EXPECT_LE(qAlpha(at(image, 32, 0)), 5); // the outer ring has alpha 0, the next one's edge 5
    EXPECT_GT(qAlpha(at(image, 32, 2)), 0);  // inner rings are faint black
    EXPECT_LT(qAlpha(at(image, 32, 2)), 32);
    EXPECT_EQ(qRed(at(image, 32, 2)), 0);
    EXPECT_EQ(qAlpha(at(image, 2, 2)), 0);   // corners outside the circle
}

TEST(TagDrawerTest, TextWidthAndLimit)
{
    TagDrawer drawer;
    drawer.setText("12345");
    const QImage &text = drawer.textImage();
    EXPECT_EQ(text.height(), 34); // 64 - 2 * 15
    // The tag takes 15 pixels of padding on each side of its text, but is never narrower than its
    // height of 64, so a short text still gives a circle.
    EXPECT_EQ(drawer.width(), qMax(64, text.width() + 30));

    TagDrawer limited;
    limited.setText("A long badge text");
    limited.setMaxWidth(80);
    // The width limit includes the padding, so the text is left with 80 - 2 * 15 = 50 pixels.
    EXPECT_EQ(limited.textImage().width(), 50);
    EXPECT_EQ(limited.width(), 80);
    EXPECT_EQ(limited.toImage().width(), 80);

    // White text on the blue background, centred.
    TagDrawer wide;
    wide.setText("WWWW");
    const QImage image = wide.toImage();
    EXPECT_EQ(image.width(), wide.width());
    bool white = false;
    // The outer 10 columns on each side are skipped because the white stroke ring crosses the
    // middle row there and would pass for text.
    for (int x = 0; x < image.width() && !white; ++x)
        white = at(image, x, 32) == 0xFFFFFFFFu && x > 10 && x < image.width() - 10;
    EXPECT_TRUE(white);
    EXPECT_EQ(wide.toImage(), image); // drawing twice gives the same image
}

TEST(TagDrawerTest, RefusedHeightAndSwitchedOffLayers)
{
    TagDrawer drawer;
    testkit::LogCapture log;
    drawer.setHeight(-5);
    EXPECT_TRUE(log.contains("Wrong height: -5"));
    // A refused height leaves the previous one in force.
    EXPECT_EQ(drawer.totalRect().height(), 64);

    // A transparent background punches a hole: only the stroke ring is left.
    drawer.m_bgColor = QColor(Qt::transparent);
    QImage image = drawer.toImage();
    EXPECT_EQ(qAlpha(at(image, 32, 32)), 0);
    EXPECT_EQ(qAlpha(at(image, 32, 10)), 0);
    EXPECT_GT(qAlpha(at(image, 32, 3)), 200); // the white stroke ring is left
    // QImage::pixel returns the stored premultiplied value in this format, so white at partial
    // alpha has its red equal to its alpha.
    EXPECT_EQ(qRed(at(image, 32, 3)), qAlpha(at(image, 32, 3)));

    // No shadow colour: no shadow, but the layers stay inset.
    drawer = TagDrawer();
    drawer.m_shadowColor = QColor();
    image = drawer.toImage();
    EXPECT_EQ(qAlpha(at(image, 32, 2)), 0);
    EXPECT_EQ(at(image, 32, 4), 0xFFFFFFFFu);

    // Without stroke and background only the faint shadow discs remain.
    drawer = TagDrawer();
    drawer.setStrokeSize(0);
    drawer.m_bgColor = QColor();
    image = drawer.toImage();
    EXPECT_LT(qAlpha(at(image, 32, 4)), 32);
    EXPECT_LT(qAlpha(at(image, 32, 32)), 32);
    EXPECT_EQ(qRed(at(image, 32, 32)), 0);
}

TEST(TagDrawerTest, SvgIsDrawnOverThePicture)
{
    TagDrawer drawer;
    drawer.m_image = QImage(10, 10, QImage::Format_RGB32);
    // The picture is only 10 pixels wide but is enlarged over the tag: x 12 and x 32 both read red
    // further down.
    drawer.m_image.fill(Qt::red);
    QImage image = drawer.toImage();
    EXPECT_EQ(at(image, 32, 32), 0xFFFF0000u);

    drawer.m_svgData = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"><rect x="1" y="1" width="2" height="2" fill="#0f0"/></svg>)";
    image = drawer.toImage();
    // The rectangle covers the middle half of the view box, so the centre turns green while x 12
    // still shows the picture.
    EXPECT_EQ(at(image, 32, 32), 0xFF00FF00u);
    EXPECT_EQ(at(image, 12, 32), 0xFFFF0000u);

    drawer.m_svgData = "not svg";
    EXPECT_EQ(at(drawer.toImage(), 32, 32), 0xFFFF0000u);
}

TEST(TagDrawerTaskTest, DrawsOnThePoolAndReportsOnce)
{
    TagDrawer drawer;
    drawer.setText("7");
    const QImage expected = drawer.toImage();

    QList<QVariant> infos;
    QImage received;
    QThread *drawingThread = nullptr;
    // The task is allocated on the heap because a thread pool by default deletes a runnable after
    // running it.
    auto *task = new TagDrawerTask(drawer, QVariant(42));
    QObject receiver;
    QObject::connect(task, &TagDrawerTask::done, &receiver, [&](const QImage &image, const QVariant &info) {
        infos << info;
        received = image;
    });
    // The direct connection runs this lambda in the emitting thread, which is how the drawing
    // thread is learnt. The connection above is automatic and its receiver lives in the test's
    // thread, so that lambda is queued and can fill the lists without a lock.
    QObject::connect(task, &TagDrawerTask::done, task, [&] { drawingThread = QThread::currentThread(); }, Qt::DirectConnection);
    QThreadPool::globalInstance()->start(task, 0);
    ASSERT_TRUE(testkit::waitUntil([&] { return !infos.isEmpty(); }));
    // The queued slot was connected first, so its event can arrive before the direct lambda has
    // run. Waiting for the pool makes drawingThread final, and the short event loop run after it
    // would deliver a second report if there were one.
    QThreadPool::globalInstance()->waitForDone();
    testkit::processEventsFor(20);
    EXPECT_EQ(infos, QList<QVariant>{QVariant(42)});
    EXPECT_EQ(received, expected);
    EXPECT_NE(drawingThread, QThread::currentThread());
}

} // namespace
