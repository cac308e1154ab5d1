#include "glyphs/Glyphs.h"
#include "image/ImageUtil.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/check/impl/SwitchFigures.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(HiDpiTest, TwoScreensAtRatioTwo)
{
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    EXPECT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
}

// Button images: content + padding + border, in device pixels, for both screens.
TEST(HiDpiTest, ButtonImageSizesAtRatioTwo)
{
    MButton iconOnly(Glyphs::windowClose());
    iconOnly.setStyle(MButtonStyleLight::global());
    const QImage image = iconOnly.image();
    // 16 dip icon + 2 x 4 dip padding = 24 dip = 48 device pixels.
    EXPECT_EQ(image.size(), QSize(48, 48));
    EXPECT_EQ(image.devicePixelRatio(), 2.0);
    EXPECT_EQ(iconOnly.sizeHint(), QSize(24, 24));

    MButton framed("Text");
    const QImage text = ImageUtil::textLineToImageNoCrop("Text", framed.font(), Qt::black, 2.0);
    const double border = 2 * 2.0 / 3.0 * 2; // two sides of 2/3 dip at ratio 2
    const QImage body = framed.image();
    EXPECT_EQ(body.width(), static_cast<int>(std::ceil(text.width() + 2 * 12 * 2 + border)));
    EXPECT_EQ(body.height(), static_cast<int>(std::ceil(text.height() + 2 * 6 * 2 + border)));
    EXPECT_EQ(framed.sizeHint(), QSize(static_cast<int>(std::round(body.width() / 2.0)),
                                       static_cast<int>(std::round(body.height() / 2.0))));

    // On the second screen, of the same ratio, the size is the same.
    QWidget window;
    window.setGeometry(900, 10, 200, 100);
    auto *onSecond = new MButton(Glyphs::windowClose(), &window);
    onSecond->setStyle(MButtonStyleLight::global());
    window.show();
    EXPECT_EQ(window.screen(), QGuiApplication::screens().at(1));
    EXPECT_EQ(onSecond->image().size(), QSize(48, 48));
}

TEST(HiDpiTest, FigureImagesAtRatioTwo)
{
    MCheckBox box("check");
    const QSize hint = box.figure()->sizeHint();
    box.figure()->resize(hint);
    QImage target(hint * 2, QImage::Format_ARGB32_Premultiplied);
    target.setDevicePixelRatio(2);
    target.fill(Qt::transparent);
    box.figure()->render(&target, QPoint(), QRegion(), QWidget::DrawChildren);
    // The figure paints its whole square: the far corner pixel row is reached.
    int lastPainted = -1;
    for (int x = 0; x < target.width(); ++x)
        if (qAlpha(target.pixel(x, target.height() / 2)) > 0)
            lastPainted = x;
    EXPECT_GE(lastPainted, target.width() - 3);
}

} // namespace
