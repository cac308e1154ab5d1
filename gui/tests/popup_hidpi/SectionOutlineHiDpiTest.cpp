#include "widgets/popup_box/PopupBoxSection.h"
#include "widgets/popup_box/RoundedBoxGraphicsEffect.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// One screen with two device pixels per logical pixel, set up before the application.
struct HiDpiScreen
{
    HiDpiScreen()
    {
        path = QDir::tempPath() + "/ombrix-hidpi-screen-" + QString::number(QCoreApplication::applicationPid())
               + ".json";
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(R"({"screens": [{"name": "hidpi", "x": 0, "y": 0, "width": 1200, "height": 800,
                           "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 2}]})");
        }
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path).toLocal8Bit());
    }
    ~HiDpiScreen() { QFile::remove(path); }
    QString path;
} hiDpiScreen;

TEST(SectionOutlineHiDpiTest, OutlineCountsDevicePixelsAndCornersFollowTheRadius)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
    QWidget window;
    window.resize(300, 200);
    auto *section = new PopupBoxSection(&window);
    section->setGeometry(20, 20, 200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(section->devicePixelRatioF(), 2.0);

    const QImage image = section->grab().toImage();
    ASSERT_EQ(image.size(), QSize(400, 200)); // device pixels
    const QRgb background = PopupBoxSection::backgroundColor(section).rgb();
    // 1.5 device pixels of outline along the top edge: the first device row is outline,
    // the third is the section's background.
    EXPECT_NE(image.pixel(200, 0), background);
    EXPECT_EQ(image.pixel(200, 2), background);
    EXPECT_EQ(image.pixel(200, 100), background);
    // Corners of 6 dip are 12 device pixels round: the very corner is cut away.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(399, 199)), 0);
    EXPECT_EQ(image.pixel(12, 12), background);
}

} // namespace
