// Real widgets painted with the application style, checked at sample pixels.
#include "StyleTestSupport.h"

#include "palette/MPalette.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyleOption>
#include <QTabBar>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace style_test;

namespace {

// Shared setup and helpers for the rendering tests. Each test takes its expected colours from the
// same global palette that SetUp() gives to the application, so the checks follow the palette and
// not fixed RGB values.
class StyleRenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Called before the palette is set, so the style has been obtained by the time the widgets
        // of a test are created and take over the application's colours.
        appStyle();
        QApplication::setPalette(MPalette::global()->qpalette());
    }

    const MPalette *palette() const { return MPalette::global(); }
    // Reads the Active group. Tests of disabled controls fetch the Disabled group themselves,
    // because its Base need not be the same colour.
    QColor base() const { return palette()->qpalette().color(QPalette::Active, QPalette::Base); }

    // A primitive drawn on a white image with the given widget.
    QImage drawPrimitive(QStyle::PrimitiveElement element, QStyleOption *option, const QWidget *widget,
                         QSize size) const
    {
        // The image starts white, so a translucent colour painted straight onto it is expected as
        // a blend over white. If the primitive fills its panel first, the blend is over base()
        // instead.
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        appStyle()->drawPrimitive(element, option, &painter, widget);
        return image;
    }
};

// A plain average of the three channels in whole numbers, which ignores alpha: (200, 100, 50)
// gives 350 / 3 = 116. Black is 0 and white 255, so "darker" means a smaller result.
int lightness(const QColor &c)
{
    return (c.red() + c.green() + c.blue()) / 3;
}

TEST_F(StyleRenderTest, CheckBox)
{
    QCheckBox box(QStringLiteral("Label"));
    box.resize(100, 20);
    // The 14 x 14 indicator sits at the left, centred: rows 3 to 16.
    QImage image = renderWidget(&box);
    // Columns 0 and 13 are the outer columns of the indicator. The point (3, 6) lies inside the
    // box but away from the mark, so it shows the fill in the checked and unchecked states alike.
    EXPECT_RGBA(pixel(image, 0, 10), palette()->frame());
    EXPECT_RGBA(pixel(image, 13, 10), palette()->frame());
    EXPECT_RGBA(pixel(image, 3, 6), base());
    EXPECT_RGBA(pixel(image, 8, 10), base()); // where the mark's stroke would run

    box.setChecked(true);
    image = renderWidget(&box);
    // Kept for the disabled case, where the mark is judged relative to this one and not by an
    // exact colour.
    const QColor enabledStroke = pixel(image, 8, 10);
    EXPECT_LT(lightness(enabledStroke), 60);
    EXPECT_RGBA(pixel(image, 3, 6), base());

    box.setEnabled(false);
    image = renderWidget(&box);
    const QColor disabledStroke = pixel(image, 8, 10);
    const QColor disabledBase = palette()->qpalette().color(QPalette::Disabled, QPalette::Base);
    EXPECT_RGBA(pixel(image, 3, 6), disabledBase);
    // The disabled mark has to lie between two bounds: lighter than the enabled stroke, yet darker
    // than the fill behind it, so it stays visible.
    EXPECT_GT(lightness(disabledStroke), lightness(enabledStroke));
    EXPECT_LT(lightness(disabledStroke), lightness(disabledBase));

    // Partially checked shows no mark.
    box.setEnabled(true);
    box.setTristate(true);
    box.setCheckState(Qt::PartiallyChecked);
    image = renderWidget(&box);
    EXPECT_RGBA(pixel(image, 8, 10), base());
}

TEST_F(StyleRenderTest, CheckBoxHover)
{
    QCheckBox box;
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 14, 14);
    // An unshown widget has no pointer over it, so the hover state is put into the option and the
    // primitive is drawn directly.
    option.state = QStyle::State_Enabled | QStyle::State_MouseOver;
    QImage image = drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &box, QSize(14, 14));
    // The hover fill is translucent and is expected as a blend over the image's white, while the
    // frame keeps its normal colour.
    EXPECT_TRUE(near(pixel(image, 3, 3), over(Qt::white, palette()->selection())));
    EXPECT_RGBA(pixel(image, 0, 7), palette()->frame());

    // Hover stays set while State_Enabled is dropped, so this row proves that disabled takes
    // precedence over hover.
    option.state = QStyle::State_MouseOver;
    image = drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &box, QSize(14, 14));
    EXPECT_RGBA(pixel(image, 3, 3), palette()->qpalette().color(QPalette::Disabled, QPalette::Base));
}

TEST_F(StyleRenderTest, RadioButton)
{
    QRadioButton radio(QStringLiteral("Label"));
    radio.resize(100, 20);
    QImage image = renderWidget(&radio);
    // This is the fill of the circle. Unchecked, it shows at the centre and near the edge alike;
    // checked, only the part outside the dot keeps it.
    const QColor ring = palette()->bg(0);
    EXPECT_RGBA(pixel(image, 7, 10), ring);
    EXPECT_RGBA(pixel(image, 3, 10), ring);

    radio.setChecked(true);
    image = renderWidget(&radio);
    EXPECT_RGBA(pixel(image, 7, 10), palette()->text(0)); // the dot, half the circle across
    EXPECT_RGBA(pixel(image, 3, 10), ring);               // between the dot and the outline
}

TEST_F(StyleRenderTest, RadioAtRatioTwo)
{
    // 14 logical pixels at ratio 2: the circle is inset by half a logical pixel (13 across)
    // and the dot is half of it (6.5 across, 13 physical pixels) around the centre.
    QRadioButton radio;
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 14, 14);
    option.state = QStyle::State_Enabled | QStyle::State_On;
    QImage image(28, 28, QImage::Format_ARGB32_Premultiplied);
    // The ratio has to be set before the painter is created. The painter then works in logical
    // units, so the 14 x 14 option covers the 28 x 28 image, while the pixel checks below use
    // physical positions.
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        appStyle()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &option, &painter, &radio);
    }
    const QColor dot = palette()->text(0);
    EXPECT_RGBA(pixel(image, 14, 14), dot);
    EXPECT_RGBA(pixel(image, 9, 14), dot);  // 13 physical pixels across: 7.5 to 20.5
    EXPECT_RGBA(pixel(image, 19, 14), dot);
    EXPECT_RGBA(pixel(image, 14, 9), dot);
    // In physical pixels the circle runs from 1 to 27 and the dot from 7.5 to 20.5, so columns 5
    // and 22 lie between the two and show the fill. The image corner is outside the circle and
    // stays white.
    EXPECT_RGBA(pixel(image, 5, 14), palette()->bg(0));
    EXPECT_RGBA(pixel(image, 22, 14), palette()->bg(0));
    EXPECT_RGBA(pixel(image, 0, 0), QColor(Qt::white));
}

TEST_F(StyleRenderTest, ComboBox)
{
    QComboBox combo;
    combo.addItems({QStringLiteral("One"), QStringLiteral("Two")});
    combo.resize(140, 26);
    const QImage image = renderWidget(&combo);
    EXPECT_RGBA(pixel(image, 0, 13), palette()->frame());
    EXPECT_RGBA(pixel(image, 139, 13), palette()->frame());

    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.subControls = QStyle::SC_All;
    // The arrow's place is worked out from the base style's arrow rectangle, so the test follows
    // that layout and does not assume a button width.
    const QRect a = static_cast<QProxyStyle *>(appStyle())
                        ->baseStyle()
                        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &combo);
    // Takes half of what exceeds 8 off each side to centre the arrow's box. A width of 20 loses 6
    // on both sides and leaves 8; an odd width of 19 loses 5 on both sides and leaves 9.
    const QRect box = a.adjusted((a.width() - 8) / 2, (a.height() - 8) / 2, -(a.width() - 8) / 2,
                                 -(a.height() - 8) / 2);
    // QRect::right() is left + width - 1, so 1 is added to get the full width back. A box of 8
    // starting at 100 gives m = 104.
    const int m = box.left() + (box.right() - box.left() + 1) / 2;
    // Well inside the downward triangle, and below its tip.
    EXPECT_TRUE(near(pixel(image, m, box.top() + 2), over(base(), palette()->text(2)), 3));
    EXPECT_RGBA(pixel(image, m, box.bottom() + 3), base());
}

TEST_F(StyleRenderTest, LineEdit)
{
    QLineEdit edit;
    edit.resize(100, 24);
    const QImage image = renderWidget(&edit);
    EXPECT_RGBA(pixel(image, 0, 12), palette()->frame());
    EXPECT_RGBA(pixel(image, 50, 23), palette()->frame());
    EXPECT_RGBA(pixel(image, 50, 3), base());

    // Focused and editable: the translucent accent; focused but read-only: the frame colour.
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = QRect(0, 0, 40, 20);
    option.lineWidth = 1;
    // Focus is set in the option because the edit is not shown and so has no keyboard focus of its
    // own.
    option.state = QStyle::State_Enabled | QStyle::State_HasFocus;
    QImage framed = drawPrimitive(QStyle::PE_PanelLineEdit, &option, &edit, QSize(40, 20));
    // The panel is filled with the base colour before the translucent accent frame goes on top,
    // which is why the blend is over base() and not over the white image.
    EXPECT_TRUE(near(pixel(framed, 0, 10), over(base(), palette()->selection())));
    // Adds to the existing flags, so focus is still set and read-only alone has to switch the
    // frame back to its normal colour.
    option.state |= QStyle::State_ReadOnly;
    framed = drawPrimitive(QStyle::PE_PanelLineEdit, &option, &edit, QSize(40, 20));
    EXPECT_RGBA(pixel(framed, 0, 10), palette()->frame());

    // Line width 0: no frame, but the panel is filled.
    option.lineWidth = 0;
    framed = drawPrimitive(QStyle::PE_PanelLineEdit, &option, &edit, QSize(40, 20));
    // This is the edge pixel where the frame was seen above; now the panel's fill reaches it.
    EXPECT_RGBA(pixel(framed, 0, 10), base());
}

TEST_F(StyleRenderTest, SpinBox)
{
    QSpinBox spin;
    spin.resize(90, 26);
    QStyleOptionSpinBox option;
    option.initFrom(&spin);
    option.rect = spin.rect();
    option.frame = true;
    option.buttonSymbols = QAbstractSpinBox::UpDownArrows;
    option.subControls = QStyle::SC_All;
    // Both button rectangles come from the base style and are kept. They are used again after the
    // buttons have been removed, to look at the same places.
    QStyle *baseStyle = static_cast<QProxyStyle *>(appStyle())->baseStyle();
    const QRect up = baseStyle->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, &spin);
    const QRect down = baseStyle->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, &spin);

    QImage image = renderWidget(&spin);
    EXPECT_RGBA(pixel(image, 0, 13), palette()->frame());
    EXPECT_RGBA(pixel(image, up.left(), 13), palette()->frame()); // the hairline before the buttons
    // The arrows: 7 x 4 dip triangles in text level 1, centred in each button.
    auto centreOf = [](const QRect &r) {
        // Centres a 7 x 4 box in the button in the same way as the combo box arrow, then takes the
        // middle column and the row two below the top.
        const QRect box = r.adjusted((r.width() - 7) / 2, (r.height() - 4) / 2, -(r.width() - 7) / 2,
                                     -(r.height() - 4) / 2);
        return QPoint(box.left() + (box.right() - box.left() + 1) / 2, box.top() + box.height() / 2);
    };
    const QColor arrow = over(base(), palette()->text(1));
    // A triangle of 7 x 4 consists mostly of antialiased edge pixels, so the tolerance is 40 where
    // larger shapes use a few steps.
    EXPECT_TRUE(near(pixel(image, centreOf(up).x(), centreOf(up).y()), arrow, 40));
    // The lower arrow narrows towards its tip, so it is sampled one row higher, where it is wider.
    EXPECT_TRUE(near(pixel(image, centreOf(down).x(), centreOf(down).y() - 1), arrow, 40));
    // The corner of the button shows the plain base colour, so the buttons have no background of
    // their own.
    EXPECT_RGBA(pixel(image, up.left() + 1, up.top() + 1), base());

    // Without buttons both the hairline and the arrow must be gone. The points are the earlier
    // ones, now expected in the base colour.
    spin.setButtonSymbols(QAbstractSpinBox::NoButtons);
    image = renderWidget(&spin);
    EXPECT_RGBA(pixel(image, up.left(), 13), base());
    EXPECT_RGBA(pixel(image, centreOf(up).x(), centreOf(up).y()), base());
}

TEST_F(StyleRenderTest, TabBar)
{
    QTabBar bar;
    bar.addTab(QStringLiteral("First"));
    bar.addTab(QStringLiteral("Second"));
    bar.setCurrentIndex(0);
    // The bar is not shown or laid out by a parent, so it is given its preferred size before the
    // tab rectangles are read.
    bar.resize(bar.sizeHint());
    const QImage image = renderWidget(&bar);
    const QRect first = bar.tabRect(0);
    const QRect second = bar.tabRect(1);
    // Not shown, so inactive: the Inactive highlight for the selected tab.
    const QColor selected = bar.palette().color(QPalette::Inactive, QPalette::Highlight);
    EXPECT_RGBA(pixel(image, first.left() + 2, first.top() + 2), selected);
    EXPECT_RGBA(pixel(image, second.left() + 2, second.top() + 2), bar.palette().color(QPalette::Inactive, QPalette::Base));
    // Hairlines on the right and at the bottom of each tab.
    EXPECT_TRUE(near(pixel(image, first.right(), first.center().y()), over(selected, palette()->separator())));
    EXPECT_TRUE(near(pixel(image, second.center().x(), second.bottom()),
                     over(bar.palette().color(QPalette::Inactive, QPalette::Base), palette()->separator())));
    // The selected label is in HighlightedText (white on the accent).
    bool whiteText = false;
    for (int x = first.left(); x < first.right(); ++x)
        whiteText |= pixel(image, x, first.center().y()) == QColor(Qt::white);
    EXPECT_TRUE(whiteText);
}

// Whether the pixels of the rectangle include one darker than the limit.
bool hasDarkPixel(const QImage &image, const QRect &rect, int limit = 110)
{
    // right() and bottom() of a QRect are its last column and row, so both loops include them; an
    // empty rectangle gives false. Callers pass a limit that suits the expected text: lower to
    // demand strong text, higher to accept pale text.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (lightness(pixel(image, x, y)) < limit)
                return true;
    return false;
}

TEST_F(StyleRenderTest, Menu)
{
    for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QMenu menu;
        menu.setLayoutDirection(direction);
        // QMenu splits the text at the tab: the part before it is the label, the part after it the
        // shortcut at the other end of the row.
        QAction *open = menu.addAction(QStringLiteral("Open\tCtrl+O"));
        QAction *plain = menu.addAction(QStringLiteral("Plain"));
        QAction *separator = menu.addSeparator();
        QMenu *sub = menu.addMenu(QStringLiteral("More"));
        sub->addAction(QStringLiteral("Inner"));
        // Makes the first row the highlighted one without pointer or keyboard input.
        menu.setActiveAction(open);
        menu.resize(menu.sizeHint());
        const QImage image = renderWidget(&menu);
        const bool rtl = direction == Qt::RightToLeft;

        const QRect openRect = menu.actionGeometry(open);
        const QRect plainRect = menu.actionGeometry(plain);
        const QColor window = palette()->qpalette().color(QPalette::Window);
        // The highlight leaves a 1 dip margin.
        EXPECT_RGBA(pixel(image, openRect.center().x(), openRect.top() + 1), palette()->accent()) << direction;
        EXPECT_RGBA(pixel(image, openRect.center().x(), openRect.top()), window) << direction;
        EXPECT_RGBA(pixel(image, plainRect.center().x(), plainRect.top() + 1), window) << direction;
        // The frame hairline, when the menu asks for it.
        QStyleOptionFrame frame;
        frame.initFrom(&menu);
        QImage framed(20, 20, QImage::Format_ARGB32_Premultiplied);
        framed.fill(window);
        {
            QPainter painter(&framed);
            appStyle()->drawPrimitive(QStyle::PE_FrameMenu, &frame, &painter, &menu);
        }
        EXPECT_TRUE(near(pixel(framed, 0, 10), over(window, palette()->separator())));
        EXPECT_TRUE(near(pixel(framed, 19, 10), over(window, palette()->separator())));
        EXPECT_RGBA(pixel(framed, 10, 10), window);
        // The separator line in the overlay colour.
        const QRect sepRect = menu.actionGeometry(separator);
        const int sepY = (sepRect.top() + sepRect.bottom()) / 2;
        EXPECT_TRUE(near(pixel(image, sepRect.center().x(), sepY), over(window, palette()->overlay())));

        // The sub-menu triangle sits at the far side of the text area: right, or left when mirrored.
        const QRect subRect = menu.actionGeometry(sub->menuAction());
        // The contents are the row less 5 on the left, top and bottom and 3 on the right. The same
        // insets apply in both directions; only what lies inside them is mirrored.
        const QRect contents = subRect.adjusted(5, 5, -3, -5);
        // A strip of 4 pixels at each end, the right one running from right() - 3 to right().
        const QRect rightCell(contents.right() - 3, contents.top(), 4, contents.height());
        const QRect leftCell(contents.left(), contents.top(), 4, contents.height());
        // Comparing with !rtl and rtl checks two things at once: the triangle is present at its
        // own end and absent from the opposite one.
        EXPECT_EQ(hasDarkPixel(image, rightCell), !rtl) << direction;
        EXPECT_EQ(hasDarkPixel(image, leftCell), rtl) << direction;

        // The label starts after the 16 dip icon cell and the 8 dip gap; the shortcut ends the row.
        const QRect plainContents = plainRect.adjusted(5, 5, -3, -5);
        // The cell is written for left-to-right, and visualRect() mirrors it inside the contents
        // when needed. With contents 100 wide, a 16 wide cell at offset 0 moves to offset 84 in
        // right-to-left.
        const QRect iconCell = QStyle::visualRect(direction, plainContents,
                                                  QRect(plainContents.left(), plainContents.top(), 16,
                                                        plainContents.height()));
        EXPECT_FALSE(hasDarkPixel(image, iconCell)) << direction;
        // The offset of 25 is the 16 of the icon cell plus the gap of 8, and one more to stay
        // clear of the boundary.
        const QRect afterGap = QStyle::visualRect(direction, plainContents,
                                                  QRect(plainContents.left() + 25, plainContents.top(), 20,
                                                        plainContents.height()));
        EXPECT_TRUE(hasDarkPixel(image, afterGap)) << direction;
        const QRect openContents = openRect.adjusted(5, 5, -3, -5);
        const QRect shortcutEnd = QStyle::visualRect(direction, openContents,
                                                     QRect(openContents.right() - 10, openContents.top(), 10,
                                                           openContents.height()));
        EXPECT_TRUE(hasDarkPixel(image, shortcutEnd, 200)) << direction; // white text on the accent
    }
}

TEST_F(StyleRenderTest, DisabledSelectedMenuItemHasNoHighlight)
{
    QMenu menu;
    QStyleOptionMenuItem option;
    option.initFrom(&menu);
    option.rect = QRect(0, 0, 120, 26);
    option.menuItemType = QStyleOptionMenuItem::Normal;
    option.text = QStringLiteral("Item");
    const QColor window = palette()->qpalette().color(QPalette::Window);
    // Captures by reference, so each call paints with the state that the option has at that
    // moment. The image starts in the window colour, which is therefore what an unhighlighted row
    // shows.
    auto draw = [&] {
        QImage image(120, 26, QImage::Format_ARGB32_Premultiplied);
        image.fill(window);
        QPainter painter(&image);
        appStyle()->drawControl(QStyle::CE_MenuItem, &option, &painter, &menu);
        return image;
    };
    option.state = QStyle::State_Enabled | QStyle::State_Selected;
    // Row 2 is past the highlight's 1 dip margin and above the text, whose contents begin 5 dip
    // down, so the pixel shows the row's background.
    EXPECT_RGBA(pixel(draw(), 100, 2), palette()->accent());
    // Only State_Enabled is removed. The row is still selected, yet it must look like a plain one.
    option.state = QStyle::State_Selected;
    EXPECT_RGBA(pixel(draw(), 100, 2), window);
    // Hover without selection gets the same highlight as a selected row, provided the item is
    // enabled.
    option.state = QStyle::State_Enabled | QStyle::State_MouseOver;
    EXPECT_RGBA(pixel(draw(), 100, 2), palette()->accent());
}

TEST_F(StyleRenderTest, MenuCheckIndicators)
{
    QMenu menu;
    QAction *check = menu.addAction(QStringLiteral("Check"));
    check->setCheckable(true);
    check->setChecked(true);
    // An action in an exclusive group, which is a QActionGroup's default, is presented by QMenu as
    // a radio item. The menu is the group's parent and deletes it.
    auto *group = new QActionGroup(&menu);
    QAction *radio = menu.addAction(QStringLiteral("Radio"));
    radio->setCheckable(true);
    radio->setChecked(true);
    group->addAction(radio);
    menu.resize(menu.sizeHint());
    const QImage image = renderWidget(&menu);
    const QColor window = palette()->qpalette().color(QPalette::Window);

    // Icon cell at contents' left (5 dip in), the indicator 2 dip inside it: 12 x 12 from x = 7.
    const QRect checkRect = menu.actionGeometry(check);
    const int checkLeft = checkRect.left() + 7;
    // The 16 dip icon cell is centred in the height left by the 5 dip insets, and the indicator
    // begins 2 below it. For a row of 30 this is 5 + (30 - 26) / 2 + 2 = 9.
    const int checkTop = checkRect.top() + 5 + (checkRect.height() - 10 - 16) / 2 + 2;
    // No box in menus: the indicator's corner shows the menu's window colour.
    EXPECT_RGBA(pixel(image, checkLeft, checkTop), window);
    EXPECT_TRUE(hasDarkPixel(image, QRect(checkLeft, checkTop, 12, 12)));

    const QRect radioRect = menu.actionGeometry(radio);
    const int radioTop = radioRect.top() + 5 + (radioRect.height() - 10 - 16) / 2 + 2;
    const int radioLeft = radioRect.left() + 7;
    EXPECT_RGBA(pixel(image, radioLeft, radioTop), window);
    // Half of the 12 dip indicator is 6, so this is its centre, where the dot is solid.
    EXPECT_RGBA(pixel(image, radioLeft + 6, radioTop + 6), palette()->text(0)); // the radio dot
}

TEST_F(StyleRenderTest, MenuBar)
{
    QMenuBar bar;
    QAction *file = bar.addAction(QStringLiteral("File"));
    QAction *edit = bar.addAction(QStringLiteral("Edit"));
    edit->setEnabled(false);
    // The bar is made wider than its two items, so x = 290 samples an empty stretch of it.
    bar.resize(300, bar.sizeHint().height());
    const QImage image = renderWidget(&bar);
    const QColor base = palette()->qpalette().color(QPalette::Base);
    const QColor line = over(base, palette()->separator());
    EXPECT_RGBA(pixel(image, 290, 2), base);
    // The bottom row of the empty area carries the translucent separator over the base colour.
    EXPECT_TRUE(near(pixel(image, 290, bar.height() - 1), line));

    const QRect fileRect = bar.actionGeometry(file);
    const QRect editRect = bar.actionGeometry(edit);
    EXPECT_RGBA(pixel(image, fileRect.left() + 1, fileRect.top() + 1), base);
    EXPECT_TRUE(near(pixel(image, fileRect.center().x(), fileRect.bottom()), line)); // runs on under items
    // Items are 8 dip wider on each side than their text.
    EXPECT_FALSE(hasDarkPixel(image, QRect(fileRect.left(), fileRect.top(), 7, fileRect.height())));
    EXPECT_TRUE(hasDarkPixel(image, fileRect, 80));
    // The disabled item's text is level 3: present, but never as dark as enabled text.
    EXPECT_TRUE(hasDarkPixel(image, editRect, 230));
    EXPECT_FALSE(hasDarkPixel(image, editRect, 150));

    // Hovered: the highlight and its text; hovered and disabled: plain.
    QStyleOptionMenuItem option;
    option.initFrom(&bar);
    option.rect = QRect(0, 0, 40, 20);
    option.text = QStringLiteral("X");
    option.state = QStyle::State_Enabled | QStyle::State_MouseOver;
    QImage item(40, 20, QImage::Format_ARGB32_Premultiplied);
    item.fill(Qt::white);
    {
        QPainter painter(&item);
        appStyle()->drawControl(QStyle::CE_MenuBarItem, &option, &painter, &bar);
    }
    EXPECT_RGBA(pixel(item, 1, 1), palette()->qpalette().color(QPalette::Highlight));
    // The image is not cleared between the two draws and still holds the highlight. Finding the
    // base colour afterwards proves that the item paints its own background even when disabled.
    option.state = QStyle::State_MouseOver;
    {
        QPainter painter(&item);
        appStyle()->drawControl(QStyle::CE_MenuBarItem, &option, &painter, &bar);
    }
    EXPECT_RGBA(pixel(item, 1, 1), base);
}

TEST_F(StyleRenderTest, GroupBoxHeaderAndBevel)
{
    // The title in the palette's Text colour whatever the caller set; the frame a hairline.
    QGroupBox box(QStringLiteral("Title"));
    box.resize(160, 90);
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.rect = box.rect();
    option.text = QStringLiteral("Title");
    // Pure red cannot be mistaken for the palette's text, so a trace of it would show that the
    // caller's colour was used.
    option.textColor = QColor(255, 0, 0);
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.lineWidth = 1;
    QImage image(160, 90, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        appStyle()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, &box);
    }
    // The label's place is taken from the style, so the search covers the title wherever the
    // layout and the font put it.
    const QRect label = appStyle()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    bool red = false;
    for (int y = label.top(); y <= label.bottom(); ++y)
        for (int x = label.left(); x <= label.right(); ++x) {
            const QColor c = pixel(image, x, y);
            // Grey text has nearly equal channels. The margin of 40 lets a slight tint at glyph
            // edges pass and still catches red text.
            red |= c.red() > c.green() + 40;
        }
    EXPECT_FALSE(red);
    // An empty label would contain no red either, so this makes sure that the title was drawn.
    EXPECT_TRUE(hasDarkPixel(image, label));
    const QRect frame = appStyle()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, &box);
    EXPECT_RGBA(pixel(image, frame.left(), frame.center().y()), palette()->frame());
    EXPECT_RGBA(pixel(image, frame.right(), frame.center().y()), palette()->frame());
    EXPECT_RGBA(pixel(image, frame.center().x(), frame.bottom()), palette()->frame());

    // The empty area of a header: the option palette's Base.
    QHeaderView header(Qt::Horizontal);
    QStyleOption area;
    area.initFrom(&header);
    area.rect = QRect(0, 0, 30, 10);
    // setColor() without a group changes the role in each colour group, so the result does not
    // depend on the state in the option.
    area.palette.setColor(QPalette::Base, QColor(10, 200, 30));
    QImage headerImage(30, 10, QImage::Format_ARGB32_Premultiplied);
    headerImage.fill(Qt::white);
    {
        QPainter painter(&headerImage);
        appStyle()->drawControl(QStyle::CE_HeaderEmptyArea, &area, &painter, &header);
    }
    EXPECT_RGBA(pixel(headerImage, 15, 5), QColor(10, 200, 30));

    // A bevel panel is filled with the Button colour.
    QStyleOption bevel;
    bevel.rect = QRect(0, 0, 30, 10);
    bevel.palette.setColor(QPalette::Button, QColor(200, 100, 50));
    bevel.state = QStyle::State_Enabled;
    // No widget is passed, so the colour has to come from the option's own palette.
    const QImage bevelImage = drawPrimitive(QStyle::PE_PanelButtonBevel, &bevel, nullptr, QSize(30, 10));
    EXPECT_RGBA(pixel(bevelImage, 15, 5), QColor(200, 100, 50));
}

TEST_F(StyleRenderTest, MenuBarTitlesHideTheirAmpersand)
{
    QMenuBar bar;
    // Paints the title on a new white image and returns the first column with a dark pixel. Only
    // rows 0 to 12 are searched, so an underline below them cannot move the result.
    auto leftmostDark = [&bar](const QString &text) {
        QStyleOptionMenuItem option;
        option.initFrom(&bar);
        option.rect = QRect(0, 0, 80, 20);
        option.text = text;
        option.state = QStyle::State_Enabled;
        QImage image(80, 20, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            appStyle()->drawControl(QStyle::CE_MenuBarItem, &option, &painter, &bar);
        }
        for (int x = 0; x < 80; ++x)
            if (hasDarkPixel(image, QRect(x, 0, 1, 13))) // above a mnemonic underline
                return x;
        // No dark pixel in 80 columns. The check that the result is above 0 rejects this, so two
        // blank images cannot pass as equal.
        return -1;
    };
    // Centred text: a drawn ampersand would widen it and move its left edge.
    ASSERT_GT(leftmostDark(QStringLiteral("File")), 0);
    EXPECT_EQ(leftmostDark(QStringLiteral("&File")), leftmostDark(QStringLiteral("File")));
}

TEST_F(StyleRenderTest, ListWidgetRows)
{
    QListWidget list;
    for (int i = 0; i < 5; ++i)
        list.addItem(QStringLiteral("Row %1").arg(i));
    list.resize(200, 200);
    list.setCurrentRow(1);
    const QImage image = renderWidget(&list);
    auto at = [&list](QListWidgetItem *item) {
        // visualItemRect() is in viewport coordinates while the image covers the whole list, so
        // the point is mapped across the frame. It lies 3 pixels from the row's right end, past
        // the short text.
        const QRect r = list.visualItemRect(item);
        return list.viewport()->mapTo(&list, QPoint(r.right() - 3, r.center().y()));
    };
    QColor accent = palette()->accent();
    // The selected row uses the accent at alpha 152 of 255, about 60 percent, so the expected
    // colour is a blend with the base.
    accent.setAlpha(152);
    const QPoint selected = at(list.item(1));
    const QPoint other = at(list.item(2));
    EXPECT_TRUE(near(pixel(image, selected.x(), selected.y()), over(base(), accent)));
    EXPECT_RGBA(pixel(image, other.x(), other.y()), base());

    // Hover gets the translucent accent in list widgets only; a disabled selected row and a
    // tree view's hovered row are the base style's.
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.rect = QRect(0, 0, 60, 20);
    option.state = QStyle::State_Enabled | QStyle::State_MouseOver;
    QImage row = drawPrimitive(QStyle::PE_PanelItemViewItem, &option, &list, QSize(60, 20));
    EXPECT_TRUE(near(pixel(row, 30, 10), over(Qt::white, palette()->selection())));

    QTreeView tree;
    QStyle *baseStyle = static_cast<QProxyStyle *>(appStyle())->baseStyle();
    // Paints the same primitive with the base style. The option is captured by reference, so the
    // state set just before each call is the one used here as well.
    auto baseDrawn = [&](const QWidget *widget) {
        QImage image(60, 20, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        baseStyle->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, &painter, widget);
        return image;
    };
    row = drawPrimitive(QStyle::PE_PanelItemViewItem, &option, &tree, QSize(60, 20));
    // Both images come from the base style's painting and so must match exactly, without a
    // tolerance.
    EXPECT_EQ(row.pixel(30, 10), baseDrawn(&tree).pixel(30, 10));
    // Selected but not enabled: even in a list widget this row is left to the base style.
    option.state = QStyle::State_Selected;
    row = drawPrimitive(QStyle::PE_PanelItemViewItem, &option, &list, QSize(60, 20));
    EXPECT_EQ(row.pixel(30, 10), baseDrawn(&list).pixel(30, 10));
}

TEST_F(StyleRenderTest, ItemCheckMarks)
{
    QListWidget list;
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.rect = QRect(0, 0, 40, 20);
    option.state = QStyle::State_Enabled | QStyle::State_On;
    // Stretched to 40 x 20: the stroke point (9.5, 8.5) of the 16 x 16 box lands at (23, 10).
    QImage image = drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &option, &list, QSize(40, 20));
    // 9.5 * 40 / 16 = 23.75 and 8.5 * 20 / 16 = 10.6, which fall into pixel (23, 10). The two
    // opposite corners stay white because the mark does not reach them.
    EXPECT_LT(lightness(pixel(image, 23, 10)), 80);
    EXPECT_RGBA(pixel(image, 1, 1), QColor(Qt::white));
    EXPECT_RGBA(pixel(image, 38, 18), QColor(Qt::white));

    // Selected rows get the mark in HighlightedText.
    option.palette.setColor(QPalette::HighlightedText, QColor(255, 0, 0));
    option.state |= QStyle::State_Selected;
    image = drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &option, &list, QSize(40, 20));
    const QColor red = pixel(image, 23, 10);
    EXPECT_GT(red.red(), 200);
    EXPECT_LT(red.green(), 80);

    // Neither unchecked nor partially checked draws a mark. The state is assigned, not added to,
    // so the On and Selected flags from above are gone.
    for (QStyle::State state : {QStyle::State_Enabled | QStyle::State_Off, QStyle::State_Enabled | QStyle::State_NoChange}) {
        option.state = state;
        image = drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &option, &list, QSize(40, 20));
        EXPECT_RGBA(pixel(image, 23, 10), QColor(Qt::white));
    }
}

TEST_F(StyleRenderTest, Slider)
{
    QSlider slider(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.resize(200, 30);
    // White has equal channels too, so the limit of 250 keeps the white background and handle from
    // counting as groove.
    auto isGrey = [](const QColor &c) { return c.red() == c.green() && c.green() == c.blue() && c.red() < 250; };
    // Counts as the accent-coloured part of the groove when blue exceeds red by more than 60.
    auto isBlue = [](const QColor &c) { return c.blue() > c.red() + 60; };

    // With the value at the minimum there is no filled part, so both points right of the handle
    // show the bare groove.
    slider.setValue(0);
    QImage image = renderWidget(&slider);
    EXPECT_TRUE(isGrey(pixel(image, 150, 15)));
    EXPECT_TRUE(isGrey(pixel(image, 60, 15)));

    // The handle now covers columns 90 to 110, as in SliderSubControls. Column 40 is on the filled
    // side, 160 on the bare side, and 100 is the handle's centre.
    slider.setValue(50);
    image = renderWidget(&slider);
    EXPECT_TRUE(isBlue(pixel(image, 40, 15)));
    EXPECT_TRUE(isGrey(pixel(image, 160, 15)));
    EXPECT_RGBA(pixel(image, 100, 15), QColor(Qt::white)); // the handle's centre

    // Inverting mirrors the slider, so the filled and bare sides change places while the value
    // stays at 50.
    slider.setInvertedAppearance(true);
    image = renderWidget(&slider);
    EXPECT_TRUE(isGrey(pixel(image, 40, 15)));
    EXPECT_TRUE(isBlue(pixel(image, 160, 15)));
    slider.setInvertedAppearance(false);

    // A slider with ticks has no filled part: column 40 showed the accent at this same value
    // before the ticks were turned on.
    slider.setTickPosition(QSlider::TicksBelow);
    image = renderWidget(&slider);
    EXPECT_FALSE(isBlue(pixel(image, 40, 15)));

    slider.setTickPosition(QSlider::NoTicks);
    slider.setEnabled(false);
    image = renderWidget(&slider);
    // The fill stays in place when disabled but is paler, so the margin that isBlue demands must
    // not be reached.
    const QColor disabledBlue = pixel(image, 40, 15);
    EXPECT_LT(disabledBlue.blue() - disabledBlue.red(), 60);

    // Gives this one slider a dark palette, and the black image below makes its translucent white
    // groove measurable.
    MPalette dark;
    dark.setDarkColors(QColor(0x808080));
    dark.setInstanceOn(&slider);
    slider.setEnabled(true);
    QImage darkImage(slider.size(), QImage::Format_ARGB32_Premultiplied);
    darkImage.fill(Qt::black);
    // DrawChildren without DrawWindowBackground keeps render() from painting the slider's own
    // background over the black. The empty region means the whole widget.
    slider.render(&darkImage, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_GT(lightness(pixel(darkImage, 160, 15)), 10); // white at alpha 30 to 45 over black
}

TEST_F(StyleRenderTest, SliderTickMarks)
{
    // Range 0 to 10, interval 3: the two end ticks and two inner ones.
    QSlider slider(Qt::Horizontal);
    slider.setRange(0, 10);
    slider.setTickInterval(3);
    slider.setTickPosition(QSlider::TicksBelow);
    slider.setValue(10); // the handle out of the way, at the right end
    slider.resize(200, 30);
    // Describes the same slider to the style, so the groove and handle rectangles match the
    // rendered widget. Of the handle only the width is used, not its position.
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.rect = slider.rect();
    option.orientation = Qt::Horizontal;
    option.minimum = 0;
    option.maximum = 10;
    option.sliderValue = 10;
    option.tickPosition = QSlider::TicksBelow;
    const QRect groove = appStyle()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, &slider);
    const QRect handle = appStyle()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
    // Recomputes where the ticks should fall. With a groove of 200 and a handle of 9, span = 199 -
    // 8 = 191, spacing = 57.3 and offset = 9.55, so s = 2 + 4.5 + 57.3 + 9.55 = 73.35 and the next
    // tick is near 130.
    const int span = (groove.right() - groove.left()) - (handle.right() - handle.left());
    const int start = groove.left() + 2;
    const double spacing = 3.0 * span / 10;
    const double offset = 1 * (double(span) / 10) * 0.5;
    const double s = start + handle.width() * 0.5 + spacing + offset;

    const QImage image = renderWidget(&slider);
    // Ticks are 8 dip long across the groove: they reach 2 pixels beyond its 4 pixels.
    const int y = groove.top() - 1;
    // The background is white at 255, so anything below 250 in this row, just above the groove,
    // can only be a tick.
    auto darkAt = [&](int x) { return lightness(pixel(image, x, y)) < 250; };
    EXPECT_TRUE(darkAt(int(s)));
    EXPECT_TRUE(darkAt(int(s + spacing)));
    EXPECT_TRUE(darkAt(start + 1));
    // Halfway between ticks, near x = 102 and x = 44, the row must be clear; otherwise there would
    // be more ticks than the interval allows.
    EXPECT_FALSE(darkAt(int(s + spacing / 2)));
    EXPECT_FALSE(darkAt(int(s - spacing / 2)));

    // Interval 0: the two end ticks only.
    slider.setTickInterval(0);
    const QImage ends = renderWidget(&slider);
    // A second lambda is needed because darkAt reads the first image. The positions stay the same,
    // so the inner ticks seen before must now be missing. The right end tick is not sampled, since
    // the handle stands there.
    auto endsDarkAt = [&](int x) { return lightness(pixel(ends, x, y)) < 250; };
    EXPECT_TRUE(endsDarkAt(start + 1));
    EXPECT_FALSE(endsDarkAt(int(s)));
    EXPECT_FALSE(endsDarkAt(int(s + spacing)));
}

} // namespace
