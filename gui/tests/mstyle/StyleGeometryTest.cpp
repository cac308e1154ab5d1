// Metrics, hints, sizes, rectangles, hit tests and standard icons of the application style.
#include "StyleTestSupport.h"

#include "palette/MPalette.h"
#include "widgets/common/MScrollBar.h"

#include <QPixmap>
#include <QProxyStyle>
#include <QScrollBar>
#include <QSlider>
#include <QStyleOption>

#include <gtest/gtest.h>

#include <memory>

using namespace style_test;

namespace {

// Gives the tests the style underneath the application style. Where the application style should
// pass a request on, the expected value is this style's answer to the same arguments, so no
// numbers of the base style are fixed here.
QStyle *base()
{
    return static_cast<QProxyStyle *>(appStyle())->baseStyle();
}

// Builds a slider option with the fixed range 0 to 100, so a value reads as a percentage of the
// travel. sliderValue and sliderPosition get the same number, so it makes no difference which of
// the two the style reads.
QStyleOptionSlider sliderOption(QRect rect, Qt::Orientation orientation, int value,
                                QSlider::TickPosition ticks = QSlider::NoTicks, bool upsideDown = false)
{
    QStyleOptionSlider option;
    option.rect = rect;
    option.orientation = orientation;
    option.minimum = 0;
    option.maximum = 100;
    option.sliderValue = value;
    option.sliderPosition = value;
    option.tickPosition = ticks;
    option.upsideDown = upsideDown;
    return option;
}

TEST(StyleGeometryTest, PixelMetricsWithoutWidget)
{
    QStyle *style = appStyle();
    // There is neither option nor widget here, so these are the style's fixed defaults.
    // PM_SliderSpaceAvailable has no width to work from and gives 4; SliderSpaceAvailable below
    // covers the value derived from a width.
    const struct
    {
        QStyle::PixelMetric metric;
        int value;
    } cases[] = {
        {QStyle::PM_SliderThickness, 4},       {QStyle::PM_SliderControlThickness, 21},
        {QStyle::PM_SliderLength, 32},         {QStyle::PM_SliderTickmarkOffset, 0},
        {QStyle::PM_SliderSpaceAvailable, 4},  {QStyle::PM_SubMenuOverlap, 2},
    };
    for (const auto &c : cases)
        EXPECT_EQ(style->pixelMetric(c.metric, nullptr, nullptr), c.value) << c.metric;
}

TEST(StyleGeometryTest, SmallAndMiniSizes)
{
    QStyle *style = appStyle();
    // Small size shrinks the control from 21 to 17 but keeps the groove at 4. Mini reduces both,
    // to 14 and 3.
    const struct
    {
        bool small;
        bool mini;
        int controlThickness;
        int grooveThickness;
    } cases[] = {
        {false, false, 21, 4},
        {true, false, 17, 4},
        {false, true, 14, 3},
        {true, true, 14, 3}, // mini wins over small
    };
    for (const auto &c : cases) {
        // A new widget for each row keeps the size attributes of one row from reaching the next.
        QWidget widget;
        widget.setAttribute(Qt::WA_MacSmallSize, c.small);
        widget.setAttribute(Qt::WA_MacMiniSize, c.mini);
        EXPECT_EQ(style->pixelMetric(QStyle::PM_SliderControlThickness, nullptr, &widget), c.controlThickness);
        EXPECT_EQ(style->pixelMetric(QStyle::PM_SliderThickness, nullptr, &widget), c.grooveThickness);
    }
}

TEST(StyleGeometryTest, ScrollBarMetricsOnlyForTheOwnScrollBar)
{
    QStyle *style = appStyle();
    // The two bars get identical options throughout, so the widget's class is the only thing that
    // can make the style answer differently. For the plain QScrollBar each answer must equal the
    // base style's.
    MScrollBar own(Qt::Vertical);
    QScrollBar plain(Qt::Vertical);

    // The extent is the side of the option's rectangle across the bar: the width when vertical,
    // the height when horizontal. A 100 x 5 horizontal bar gives 5, so the value is not raised to
    // a minimum.
    const struct
    {
        QRect rect;
        Qt::Orientation orientation;
        int extent;
    } cases[] = {
        {QRect(0, 0, 8, 100), Qt::Vertical, 8},
        {QRect(0, 0, 12, 100), Qt::Vertical, 12},
        {QRect(0, 0, 100, 8), Qt::Horizontal, 8},
        {QRect(0, 0, 100, 5), Qt::Horizontal, 5},
    };
    // The bar itself stays vertical in the horizontal rows, so orientation has to come from the
    // option. Reading it from the widget would turn 100 x 8 into 100.
    for (const auto &c : cases) {
        QStyleOptionSlider option = sliderOption(c.rect, c.orientation, 0);
        EXPECT_EQ(style->pixelMetric(QStyle::PM_ScrollBarExtent, &option, &own), c.extent);
        EXPECT_EQ(style->pixelMetric(QStyle::PM_ScrollBarExtent, &option, &plain),
                  base()->pixelMetric(QStyle::PM_ScrollBarExtent, &option, &plain));
    }
    EXPECT_EQ(style->pixelMetric(QStyle::PM_ScrollBarSliderMin, nullptr, &own), 24);
    EXPECT_EQ(style->pixelMetric(QStyle::PM_ScrollBarSliderMin, nullptr, &plain),
              base()->pixelMetric(QStyle::PM_ScrollBarSliderMin, nullptr, &plain));

    QStyleOptionSlider option = sliderOption(QRect(0, 0, 8, 100), Qt::Vertical, 0);
    // The first and last sub-controls are suppressed only for the own scroll bar. Its slider
    // rectangle, checked after the loop, is still the base style's.
    for (QStyle::SubControl sc : {QStyle::SC_ScrollBarFirst, QStyle::SC_ScrollBarLast}) {
        EXPECT_TRUE(style->subControlRect(QStyle::CC_ScrollBar, &option, sc, &own).isEmpty());
        EXPECT_EQ(style->subControlRect(QStyle::CC_ScrollBar, &option, sc, &plain),
                  base()->subControlRect(QStyle::CC_ScrollBar, &option, sc, &plain));
    }
    EXPECT_EQ(style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &own),
              base()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &own));
}

TEST(StyleGeometryTest, SliderSpaceAvailable)
{
    QStyle *style = appStyle();
    // The space is the width less the handle's length, with one exception: a result of exactly -1
    // goes to the base style. So 8 - 9 and 20 - 21 are passed on, while 5 - 9 = -4 is returned as
    // it is.
    const struct
    {
        int width;
        QSlider::TickPosition ticks;
        int space; // -1000: the base style's answer
    } cases[] = {
        {41, QSlider::TicksBelow, 32}, // less the 9 dip handle of a slider with ticks
        {100, QSlider::NoTicks, 79},   // less the 21 dip round handle
        {100, QSlider::TicksAbove, 91},
        {8, QSlider::TicksBelow, -1000}, // one dip short: the base style decides
        {20, QSlider::NoTicks, -1000},
        {5, QSlider::TicksBelow, -4},
    };
    for (const auto &c : cases) {
        // The height is 30 in each case, so a vertical slider measured by its height would be
        // noticed: without ticks it would give 30 - 21 = 9 where the width of 100 gives 79.
        for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
            // The width counts in both orientations.
            QStyleOptionSlider option = sliderOption(QRect(0, 0, c.width, 30), orientation, 0, c.ticks);
            const int expected = c.space == -1000
                ? base()->pixelMetric(QStyle::PM_SliderSpaceAvailable, &option, nullptr)
                : c.space;
            EXPECT_EQ(style->pixelMetric(QStyle::PM_SliderSpaceAvailable, &option, nullptr), expected)
                << c.width << " " << orientation;
        }
    }
}

TEST(StyleGeometryTest, StyleHints)
{
    QStyle *style = appStyle();
    // These hints carry Qt::MouseButtons as an integer: 1 is the left button and 4 the middle one.
    // The left button moves the handle straight to the click, the middle button moves it by a
    // page.
    EXPECT_EQ(style->styleHint(QStyle::SH_Slider_AbsoluteSetButtons), 1);
    EXPECT_EQ(style->styleHint(QStyle::SH_Slider_PageSetButtons), 4);

    // The grid colour travels as an int and is cast back to QRgb, since a high alpha byte makes
    // the int negative. Without an option the hint falls back to the base style.
    QStyleOptionViewItem item;
    EXPECT_EQ(static_cast<QRgb>(style->styleHint(QStyle::SH_Table_GridLineColor, &item)),
              MPalette::global()->overlay().rgba());
    EXPECT_EQ(style->styleHint(QStyle::SH_Table_GridLineColor), base()->styleHint(QStyle::SH_Table_GridLineColor));

    // The palette of the option's widget, else of the widget argument.
    QWidget owner;
    // A second palette is attached to one widget only, so the returned colour reveals which widget
    // was consulted. In the first call item.widget is still null and the widget argument decides.
    MPalette dark;
    dark.setDarkColors(QColor(0x808080));
    dark.setInstanceOn(&owner);
    QWidget other;
    EXPECT_EQ(static_cast<QRgb>(style->styleHint(QStyle::SH_Table_GridLineColor, &item, &owner)),
              dark.overlay().rgba());
    // Now the option names the owner while the argument is a widget without that palette. The dark
    // overlay must still come back, so the option's widget takes precedence.
    item.widget = &owner;
    EXPECT_EQ(static_cast<QRgb>(style->styleHint(QStyle::SH_Table_GridLineColor, &item, &other)),
              dark.overlay().rgba());
    // The checks above mean something only if the two palettes have different overlays, which is
    // confirmed here.
    EXPECT_NE(dark.overlay().rgba(), MPalette::global()->overlay().rgba());
}

TEST(StyleGeometryTest, SizesFromContents)
{
    QStyle *style = appStyle();
    QStyleOptionMenuItem item;
    // The style adds 16 to the width and 4 to the height of the contents: 20 x 10 becomes 36 x 14.
    EXPECT_EQ(style->sizeFromContents(QStyle::CT_MenuBarItem, &item, QSize(20, 10), nullptr), QSize(36, 14));

    // Contents of 50 x 20 grow by 34 and 10 to 84 x 30. Separators and tear-off rows get no size
    // of the style's own; their QSize() is invalid, so isEmpty() is true and the loop asks the
    // base style instead.
    const struct
    {
        QStyleOptionMenuItem::MenuItemType type;
        QSize size; // empty: the base style's
    } cases[] = {
        {QStyleOptionMenuItem::Normal, QSize(84, 30)},
        {QStyleOptionMenuItem::DefaultItem, QSize(84, 30)},
        {QStyleOptionMenuItem::SubMenu, QSize(100, 30)}, // 16 dip wider
        {QStyleOptionMenuItem::Separator, QSize()},
        {QStyleOptionMenuItem::TearOff, QSize()},
    };
    for (const auto &c : cases) {
        item.menuItemType = c.type;
        const QSize expected = c.size.isEmpty()
            ? base()->sizeFromContents(QStyle::CT_MenuItem, &item, QSize(50, 20), nullptr)
            : c.size;
        EXPECT_EQ(style->sizeFromContents(QStyle::CT_MenuItem, &item, QSize(50, 20), nullptr), expected) << c.type;
    }

    QSlider slider(Qt::Horizontal);
    // The contents of 3 x 3 are smaller than the 21 dip handle, so this checks the lower limit
    // that keeps the handle fitting. Only the limit is fixed, since the rest may depend on the
    // base style.
    QStyleOptionSlider option = sliderOption(QRect(0, 0, 10, 10), Qt::Horizontal, 0);
    const QSize size = style->sizeFromContents(QStyle::CT_Slider, &option, QSize(3, 3), &slider);
    EXPECT_GE(size.width(), 21);
    EXPECT_GE(size.height(), 21);
}

TEST(StyleGeometryTest, SubElementRectangles)
{
    QStyle *style = appStyle();
    QStyleOption plain;
    // An origin away from zero makes it visible if a rectangle were rebuilt from its size alone.
    // The slider's layout rectangle must be the option's rectangle unchanged.
    plain.rect = QRect(3, 4, 50, 60);
    EXPECT_EQ(style->subElementRect(QStyle::SE_SliderLayoutItem, &plain, nullptr), QRect(3, 4, 50, 60));

    QStyleOptionTab tab;
    tab.rect = QRect(10, 20, 100, 30);
    // The left edge is 10 + 100 - 16 - 5 = 89 and the top is 20 + (30 - 12) / 2 = 29.
    tab.rightButtonSize = QSize(16, 12);
    // 5 dip from the right edge, centred vertically.
    EXPECT_EQ(style->subElementRect(QStyle::SE_TabBarTabRightButton, &tab, nullptr), QRect(89, 29, 16, 12));
    // An odd remainder is rounded down: (30 - 13) / 2 gives 8, so the top moves to 28.
    tab.rightButtonSize = QSize(16, 13);
    EXPECT_EQ(style->subElementRect(QStyle::SE_TabBarTabRightButton, &tab, nullptr), QRect(89, 28, 16, 13));
    // A plain QStyleOption carries no button size, so the style has nothing to place and must give
    // the base style's answer.
    EXPECT_EQ(style->subElementRect(QStyle::SE_TabBarTabRightButton, &plain, nullptr),
              base()->subElementRect(QStyle::SE_TabBarTabRightButton, &plain, nullptr));
}

TEST(StyleGeometryTest, SliderSubControls)
{
    QStyle *style = appStyle();
    // Along the groove the handle takes 21 dip without ticks and 9 with them; across it stays 21.
    // With ticks and value 100 it starts at 10 + 200 - 9 = 201. The two vertical rows put value 0
    // at the top because upsideDown is false; a QSlider sets that flag itself for a vertical
    // slider that is not inverted.
    const struct
    {
        QRect rect;
        Qt::Orientation orientation;
        int value;
        QSlider::TickPosition ticks;
        bool upsideDown;
        QRect groove;
        QRect handle;
        QRect tickmarks;
    } cases[] = {
        // 179 free pixels: value 50 sits at 90 (89.5 rounded up).
        {QRect(0, 0, 200, 30), Qt::Horizontal, 50, QSlider::NoTicks, false, QRect(0, 13, 200, 4),
         QRect(90, 4, 21, 21), QRect(0, 4, 200, 22)},
        {QRect(0, 0, 200, 30), Qt::Horizontal, 0, QSlider::NoTicks, false, QRect(0, 13, 200, 4),
         QRect(0, 4, 21, 21), QRect(0, 4, 200, 22)},
        {QRect(0, 0, 200, 30), Qt::Horizontal, 0, QSlider::NoTicks, true, QRect(0, 13, 200, 4),
         QRect(179, 4, 21, 21), QRect(0, 4, 200, 22)},
        {QRect(10, 5, 200, 31), Qt::Horizontal, 100, QSlider::TicksBelow, false, QRect(10, 18, 200, 4),
         QRect(201, 10, 9, 21), QRect(10, 10, 200, 21)},
        {QRect(0, 0, 30, 200), Qt::Vertical, 100, QSlider::NoTicks, false, QRect(13, 0, 4, 200),
         QRect(4, 179, 21, 21), QRect(4, 0, 22, 200)},
        {QRect(0, 0, 30, 200), Qt::Vertical, 0, QSlider::TicksBothSides, false, QRect(13, 0, 4, 200),
         QRect(4, 0, 21, 9), QRect(4, 0, 22, 200)},
    };
    for (const auto &c : cases) {
        QStyleOptionSlider option = sliderOption(c.rect, c.orientation, c.value, c.ticks, c.upsideDown);
        // Across the slider the groove starts at (30 - 4) / 2 = 13 and the handle at (30 - 21) / 2
        // = 4. The tick mark area drops that same margin of 4 on both sides, which leaves 22. With
        // a height of 31 the margin is 5 and 21 remain, the reason for the one row that differs.
        EXPECT_EQ(style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, nullptr), c.groove);
        EXPECT_EQ(style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, nullptr), c.handle);
        EXPECT_EQ(style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderTickmarks, nullptr),
                  c.tickmarks);
    }

    // Without a slider option every sub-control is a null rectangle.
    QStyleOptionComplex complex;
    // The rectangle is valid on purpose, so a null result can only come from the option's type.
    complex.rect = QRect(0, 0, 100, 30);
    for (QStyle::SubControl sc : {QStyle::SC_SliderGroove, QStyle::SC_SliderHandle, QStyle::SC_SliderTickmarks})
        EXPECT_TRUE(style->subControlRect(QStyle::CC_Slider, &complex, sc, nullptr).isNull());
}

TEST(StyleGeometryTest, SliderHitTest)
{
    QStyle *style = appStyle();
    // Value 0 puts the handle at the left end, where it covers columns 0 to 20 and leaves the
    // groove free at x = 100.
    QStyleOptionSlider option = sliderOption(QRect(0, 0, 200, 30), Qt::Horizontal, 0);
    // Handle (0, 4, 21, 21), groove (0, 13, 200, 4), tick marks (0, 4, 200, 22).
    const struct
    {
        QPoint point;
        QStyle::SubControl expected;
    } cases[] = {
        {QPoint(10, 14), QStyle::SC_SliderHandle}, // where the handle overlaps the groove
        {QPoint(0, 4), QStyle::SC_SliderHandle},
        {QPoint(20, 24), QStyle::SC_SliderHandle},
        {QPoint(100, 13), QStyle::SC_SliderGroove},
        {QPoint(199, 16), QStyle::SC_SliderGroove},
        {QPoint(100, 5), QStyle::SC_SliderTickmarks},
        {QPoint(100, 25), QStyle::SC_SliderTickmarks},
        {QPoint(100, 3), QStyle::SC_None},
        {QPoint(100, 26), QStyle::SC_None},
    };
    for (const auto &c : cases)
        EXPECT_EQ(style->hitTestComplexControl(QStyle::CC_Slider, &option, c.point, nullptr), c.expected)
            << c.point.x() << "," << c.point.y();
}

// Largest alpha of the pixmap, and whether any nearly opaque pixel has the colour's RGB.
struct PixmapSummary
{
    int maxAlpha = 0;
    bool hasOpaque(const QColor &) const;
    QImage image;
};

// Converts to ARGB32 once, so alpha and colour can be read directly from the same image later. A
// null pixmap leaves the loops without a pass and maxAlpha at 0.
PixmapSummary summarize(const QPixmap &pixmap)
{
    PixmapSummary summary;
    summary.image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < summary.image.height(); ++y)
        for (int x = 0; x < summary.image.width(); ++x)
            summary.maxAlpha = std::max(summary.maxAlpha, qAlpha(summary.image.pixel(x, y)));
    return summary;
}

// Antialiased edge pixels are skipped by the alpha limit of 250, since their colour would say
// little. The wanted colour is compared as an opaque copy, with a tolerance of 3 for rounding.
bool PixmapSummary::hasOpaque(const QColor &color) const
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) >= 250 && near(image.pixelColor(x, y), QColor(color.rgb()), 3))
                return true;
    return false;
}

TEST(StyleGeometryTest, StandardIcons)
{
    QStyle *style = appStyle();
    const MPalette *palette = MPalette::global();
    EXPECT_FALSE(style->standardIcon(QStyle::SP_LineEditClearButton).isNull());

    for (QStyle::StandardPixmap sp : {QStyle::SP_ArrowLeft, QStyle::SP_ArrowRight}) {
        const QIcon icon = style->standardIcon(sp);
        ASSERT_FALSE(icon.isNull());
        // Rendered at 32 x 32 dip.
        EXPECT_EQ(icon.availableSizes(QIcon::Normal, QIcon::Off), QList<QSize>{QSize(32, 32)});

        // A fully covered glyph pixel ends up with the alpha of its tint, so the largest alpha in
        // the pixmap identifies the text level used: 1 for normal and, below, 0 for active.
        const PixmapSummary normalOff = summarize(icon.pixmap(32, QIcon::Normal, QIcon::Off));
        EXPECT_EQ(qAlpha(normalOff.image.pixel(0, 0)), 0);
        EXPECT_NEAR(normalOff.maxAlpha, palette->text(1).alpha(), 2);

        const PixmapSummary activeOff = summarize(icon.pixmap(32, QIcon::Active, QIcon::Off));
        EXPECT_NEAR(activeOff.maxAlpha, palette->text(0).alpha(), 2);

        // In the On state the icon has a background: even the corner pixel is filled with text
        // level 5, and the arrow is drawn in the accent colour.
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Active}) {
            const PixmapSummary on = summarize(icon.pixmap(32, mode, QIcon::On));
            EXPECT_TRUE(near(on.image.pixelColor(0, 0), palette->text(5))) << mode;
            EXPECT_TRUE(on.hasOpaque(palette->accent())) << mode;
        }
        // Disabled drops that background in both states, so On and Off both come out as a bare
        // arrow in text level 5.
        for (QIcon::State state : {QIcon::Off, QIcon::On}) {
            const PixmapSummary disabled = summarize(icon.pixmap(32, QIcon::Disabled, state));
            EXPECT_EQ(qAlpha(disabled.image.pixel(0, 0)), 0);
            EXPECT_NEAR(disabled.maxAlpha, palette->text(5).alpha(), 2);
        }
    }
}

} // namespace
