// The drawer table of the application style and the dispatch around it.
#include "StyleTestSupport.h"

#include "glyphs/Glyphs.h"
#include "mstyle/impl/CheckBoxDrawer.h"
#include "mstyle/impl/ComboBoxDrawer.h"
#include "mstyle/impl/FrameDrawer.h"
#include "mstyle/impl/GroupBoxDrawer.h"
#include "mstyle/impl/HeaderDrawer.h"
#include "mstyle/impl/LineEditDrawer.h"
#include "mstyle/impl/MStyleImpl.h"
#include "mstyle/impl/MenuBarDrawer.h"
#include "mstyle/impl/MenuDrawer.h"
#include "mstyle/impl/PushButtonDrawer.h"
#include "mstyle/impl/RadioButtonDrawer.h"
#include "mstyle/impl/Resources.h"
#include "mstyle/impl/ScrollBarDrawer.h"
#include "mstyle/impl/SliderDrawer.h"
#include "mstyle/impl/SpinBoxDrawer.h"
#include "mstyle/impl/TabBarDrawer.h"
#include "mstyle/impl/TabWidgetDrawer.h"
#include "mstyle/impl/ViewItemDrawer.h"
#include "palette/MPalette.h"

#include "testkit/LogCapture.h"

#include <QFile>
#include <QPainter>
#include <QStyleOption>

#include <gtest/gtest.h>

#include <typeindex>

using namespace style_test;
using namespace mstyle_impl;

namespace {

// Takes the table from the live application style, so the checks below see the same drawers that
// painting is dispatched to. The cast gives null for another style class, so appStyle() has to
// return an MStyleImpl here.
const StyleDrawers &drawers()
{
    return dynamic_cast<MStyleImpl *>(appStyle())->drawers();
}

TEST(StyleDispatchTest, EveryDeclaredElementHasItsDrawer)
{
    // No object has the dynamic type void, so typeid(void) can stand for "no drawer" without
    // clashing with a real one. std::type_index has no default constructor, so some such marker is
    // needed.
    const std::type_index none = typeid(void);
    const struct
    {
        QStyle::ComplexControl control;
        std::type_index drawer;
    } complexControls[] = {
        {QStyle::CC_ComboBox, typeid(ComboBoxDrawer)}, {QStyle::CC_GroupBox, typeid(GroupBoxDrawer)},
        {QStyle::CC_SpinBox, typeid(SpinBoxDrawer)},   {QStyle::CC_ScrollBar, typeid(ScrollBarDrawer)},
        {QStyle::CC_Slider, typeid(SliderDrawer)},     {QStyle::CC_ToolButton, none},
        {QStyle::CC_TitleBar, none},
    };
    // This table serves two checks: which drawer the lookup returns, and further down how many
    // drawers claim the element. The none rows count as well: a drawer that began to declare
    // CE_ProgressBar would take it away from the base style.
    const struct
    {
        QStyle::ControlElement element;
        std::type_index drawer;
    } controls[] = {
        {QStyle::CE_ComboBoxLabel, typeid(ComboBoxDrawer)},     {QStyle::CE_RadioButton, typeid(RadioButtonDrawer)},
        {QStyle::CE_PushButton, typeid(PushButtonDrawer)},      {QStyle::CE_CheckBox, typeid(CheckBoxDrawer)},
        {QStyle::CE_HeaderEmptyArea, typeid(HeaderDrawer)},     {QStyle::CE_MenuBarEmptyArea, typeid(MenuBarDrawer)},
        {QStyle::CE_MenuBarItem, typeid(MenuBarDrawer)},        {QStyle::CE_MenuItem, typeid(MenuDrawer)},
        {QStyle::CE_MenuEmptyArea, typeid(MenuDrawer)},         {QStyle::CE_ScrollBarAddLine, typeid(ScrollBarDrawer)},
        {QStyle::CE_ScrollBarSubLine, typeid(ScrollBarDrawer)}, {QStyle::CE_ScrollBarSlider, typeid(ScrollBarDrawer)},
        {QStyle::CE_TabBarTab, typeid(TabBarDrawer)},           {QStyle::CE_TabBarTabLabel, typeid(TabBarDrawer)},
        {QStyle::CE_ProgressBar, none},                         {QStyle::CE_CheckBoxLabel, none},
        {QStyle::CE_Header, none},                              {QStyle::CE_ScrollBarAddPage, none},
    };
    // A none row only says that the table has no drawer. ArrowsAreCentredTintedGlyphs still
    // expects a tinted glyph for PE_IndicatorArrowDown, so the style has to paint that one by
    // another route.
    const struct
    {
        QStyle::PrimitiveElement element;
        std::type_index drawer;
    } primitives[] = {
        {QStyle::PE_FrameGroupBox, typeid(GroupBoxDrawer)},
        {QStyle::PE_IndicatorSpinUp, typeid(SpinBoxDrawer)},
        {QStyle::PE_IndicatorSpinDown, typeid(SpinBoxDrawer)},
        {QStyle::PE_IndicatorRadioButton, typeid(RadioButtonDrawer)},
        {QStyle::PE_PanelLineEdit, typeid(LineEditDrawer)},
        {QStyle::PE_FrameLineEdit, typeid(LineEditDrawer)},
        {QStyle::PE_IndicatorCheckBox, typeid(CheckBoxDrawer)},
        {QStyle::PE_PanelMenu, typeid(MenuDrawer)},
        {QStyle::PE_FrameMenu, typeid(MenuDrawer)},
        {QStyle::PE_IndicatorItemViewItemCheck, typeid(ViewItemDrawer)},
        {QStyle::PE_PanelItemViewItem, typeid(ViewItemDrawer)},
        {QStyle::PE_Frame, typeid(FrameDrawer)},
        {QStyle::PE_FrameTabBarBase, typeid(TabBarDrawer)},
        {QStyle::PE_FrameTabWidget, typeid(TabWidgetDrawer)},
        {QStyle::PE_IndicatorSpinPlus, none},
        {QStyle::PE_IndicatorArrowDown, none},
        {QStyle::PE_PanelButtonBevel, none},
    };

    // typeid on a dereferenced pointer gives the dynamic type of a polymorphic object, which is
    // what tells the drawers apart. On a null pointer it would throw std::bad_typeid, so null is
    // mapped to the marker first.
    auto typeOf = [none](const StyleDrawer *drawer) -> std::type_index {
        return drawer ? std::type_index(typeid(*drawer)) : none;
    };
    for (const auto &c : complexControls)
        EXPECT_EQ(typeOf(drawers().findWhoCanDrawComplexControl(c.control)), c.drawer) << c.control;
    for (const auto &c : controls)
        EXPECT_EQ(typeOf(drawers().findWhoCanDrawControl(c.element)), c.drawer) << c.element;
    for (const auto &c : primitives)
        EXPECT_EQ(typeOf(drawers().findWhoCanDrawPrimitive(c.element)), c.drawer) << c.element;

    // Sixteen drawers, each element declared by exactly one of them.
    ASSERT_EQ(drawers().drawers().size(), 16);
    // The lookup returns a single drawer and so would hide a second claimant; asking each drawer's
    // duty() brings it out. The limit is "at most one" because a row such as CE_ProgressBar has no
    // owner, while CE_TabBarTab has one.
    for (const auto &c : controls) {
        int owners = 0;
        for (const StyleDrawer *drawer : drawers().drawers())
            owners += drawer->duty().canDrawControl(c.element) ? 1 : 0;
        EXPECT_LE(owners, 1) << c.element;
    }
}

TEST(StyleDispatchTest, DrawersRunWithSavedStateAndAntialiasing)
{
    QStyle *style = appStyle();
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The painter gets values that a leak would visibly change: antialiasing off, and a pen colour
    // that a palette is unlikely to hold. They are read back only after both primitives have run
    // on this same painter.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QColor(1, 2, 3));
    QStyleOptionFrame option;
    // The rectangle covers the whole image, and a painter's initial viewport is its device's size.
    // That is why the viewport expected at the end is also 0, 0, 40, 40.
    option.rect = QRect(0, 0, 40, 40);
    option.lineWidth = 1;
    option.state = QStyle::State_Enabled;
    // The group box frame moves the viewport and the tab widget pane fills; neither leaks.
    style->drawPrimitive(QStyle::PE_FrameGroupBox, &option, &painter, nullptr);
    style->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter, nullptr);
    EXPECT_FALSE(painter.testRenderHint(QPainter::Antialiasing));
    EXPECT_EQ(painter.pen().color(), QColor(1, 2, 3));
    EXPECT_EQ(painter.viewport(), QRect(0, 0, 40, 40));
}

// Paints one element that has no drawer with both styles and compares pixels. Option, image
// format, background and null widget are the same for both, so a difference can only come from the
// style.
TEST(StyleDispatchTest, UndeclaredElementsAreTheBaseStyles)
{
    QStyleOptionProgressBar option;
    option.rect = QRect(0, 0, 120, 20);
    option.minimum = 0;
    option.maximum = 100;
    option.progress = 40;
    option.state = QStyle::State_Enabled | QStyle::State_Horizontal;
    option.palette = QApplication::palette();

    QImage ours(120, 20, QImage::Format_ARGB32_Premultiplied);
    QImage theirs(120, 20, QImage::Format_ARGB32_Premultiplied);
    ours.fill(Qt::white);
    theirs.fill(Qt::white);
    {
        // The painter lives in its own block so that painting has ended before the image is read.
        // The second image is handled the same way.
        QPainter p(&ours);
        appStyle()->drawControl(QStyle::CE_ProgressBar, &option, &p, nullptr);
    }
    {
        QPainter p(&theirs);
        fusion()->drawControl(QStyle::CE_ProgressBar, &option, &p, nullptr);
    }
    // With progress 40 of 100 over 120 pixels the filled part ends near x = 48. So x = 10 and 40
    // sample the filled part, x = 100 the empty part, and the last two points the corner and the
    // bottom edge.
    for (QPoint at : {QPoint(10, 10), QPoint(40, 10), QPoint(100, 10), QPoint(0, 0), QPoint(60, 19)})
        EXPECT_EQ(ours.pixel(at), theirs.pixel(at)) << at.x() << "," << at.y();
}

// The glyph drawn as the style draws arrows: tinted, in an s x s square.
QImage expectedArrow(const SvgIcon &glyph, int s, const QColor &color)
{
    // Format_ARGB32 keeps alpha apart from the colour channels, so the loop can replace the RGB
    // and still use the glyph's own coverage.
    QImage glyphImage = glyph.toImage(QSize(s, s), Qt::IgnoreAspectRatio).convertToFormat(QImage::Format_ARGB32);
    // Colourise: the colour's RGB, alpha scaled by the colour's alpha.
    for (int y = 0; y < s; ++y) {
        for (int x = 0; x < s; ++x) {
            const QRgb p = glyphImage.pixel(x, y);
            // Dividing by 256 instead of 255 loses up to one step: an opaque glyph pixel in an
            // opaque colour gives 255 * 255 / 256 = 254. The tolerance of 2 in the arrow test
            // absorbs this.
            glyphImage.setPixel(x, y, qRgba(color.red(), color.green(), color.blue(), qAlpha(p) * color.alpha() / 256));
        }
    }
    return glyphImage;
}

TEST(StyleDispatchTest, ArrowsAreCentredTintedGlyphs)
{
    const MPalette *palette = MPalette::global();
    // The rows cover two independent choices. Right-to-left swaps the left and right glyphs but
    // leaves up alone; the state picks the text level: 1 for plain enabled, 0 for hovered or
    // sunken, 5 when State_Enabled is absent.
    const struct
    {
        QStyle::PrimitiveElement element;
        Qt::LayoutDirection direction;
        QStyle::State state;
        const SvgIcon &glyph;
        QColor color;
    } cases[] = {
        {QStyle::PE_IndicatorArrowLeft, Qt::LeftToRight, QStyle::State_Enabled, Glyphs::arrowLeft(), palette->text(1)},
        {QStyle::PE_IndicatorArrowLeft, Qt::RightToLeft, QStyle::State_Enabled, Glyphs::arrowRight(), palette->text(1)},
        {QStyle::PE_IndicatorArrowRight, Qt::RightToLeft, QStyle::State_Enabled | QStyle::State_MouseOver,
         Glyphs::arrowLeft(), palette->text(0)},
        {QStyle::PE_IndicatorArrowUp, Qt::RightToLeft, QStyle::State_Enabled | QStyle::State_Sunken, Glyphs::arrowUp(),
         palette->text(0)},
        {QStyle::PE_IndicatorArrowDown, Qt::LeftToRight, QStyle::State_MouseOver, Glyphs::arrowDown(),
         palette->text(5)}, // disabled wins over hover
    };
    for (const auto &c : cases) {
        // The image is wider than high, so the square takes its side from the height: 10 pixels,
        // centred at (30 - 10) / 2 = 10. It fills columns 10 to 19, and column 12 here corresponds
        // to column 2 of the expected image.
        QImage image(30, 10, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            QStyleOption option;
            option.rect = QRect(0, 0, 30, 10);
            option.direction = c.direction;
            option.state = c.state;
            appStyle()->drawPrimitive(c.element, &option, &painter, nullptr);
        }
        const QImage expected = expectedArrow(c.glyph, 10, c.color);
        int drawn = 0;
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 30; ++x) {
                const QRgb got = image.pixel(x, y);
                if (x < 10 || x >= 20) {
                    ASSERT_EQ(qAlpha(got), 0) << "outside the square at " << x << "," << y;
                    continue;
                }
                // Only alpha is compared: on a transparent image it holds both the glyph's shape
                // and the alpha of the chosen text colour.
                const QRgb want = expected.pixel(x - 10, y);
                ASSERT_NEAR(qAlpha(got), qAlpha(want), 2) << c.element << " at " << x << "," << y;
                drawn += qAlpha(got) > 0 ? 1 : 0;
            }
        }
        // Two blank images would match each other pixel by pixel, so a minimum of drawn pixels
        // proves that an arrow is there.
        EXPECT_GT(drawn, 5);
    }
}

TEST(StyleDispatchTest, CheckMarkResource)
{
    QFile file(QStringLiteral(":/mstyle_impl/check-mark.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("polyline"));
    ASSERT_FALSE(Resources::global().checkMark.isNull());
    // The stroke runs through (6.5, 11.5) of the 16 x 16 box; the corners stay clear.
    const QImage image = Resources::global().checkMark.toImage(QSize(16, 16), Qt::IgnoreAspectRatio);
    // At 16 x 16 one pixel equals one unit of the mark's box, so pixel (6, 11) has its centre at
    // (6.5, 11.5). A limit of 200 instead of 255 leaves room for antialiasing.
    EXPECT_GT(qAlpha(image.pixel(6, 11)), 200);
    EXPECT_GT(qAlpha(image.pixel(9, 8)), 200);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(15, 15)), 0);
}

TEST(StyleDispatchTest, TabBarLogsUnexpectedControlElements)
{
    // The capture has to exist before the drawing call, since the messages checked below are
    // logged during it.
    testkit::LogCapture log;
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionTab tab;
    tab.rect = QRect(0, 0, 20, 20);
    // The drawer is built and called directly. Through the application style CE_PushButton would
    // go to PushButtonDrawer, and the tab bar drawer would not see the request.
    TabBarDrawer drawer(fusion());
    drawer.drawControl(QStyle::CE_PushButton, &tab, &painter, nullptr);
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Unexpected paint request of control element:")));
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("CE_PushButton")));
    // The image was filled with white, so a white centre shows that the unexpected request was
    // logged without painting there.
    EXPECT_EQ(image.pixel(10, 10), QColor(Qt::white).rgba());
}

} // namespace
