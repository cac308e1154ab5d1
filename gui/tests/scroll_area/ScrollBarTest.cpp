/*
 * Checks the scroll bar together with the application style that paints it. Synthetic hover and
 * mouse events change the bar's hover state; the bar turns that state into the alpha of the Button
 * brush and the mouse-over flag of its style option, and the style chooses thickness and arrows
 * from the flag. ProbeBar makes that option readable, while the painting tests draw on transparent
 * images and compare single pixels. The fixture must install the style before any bar is measured
 * or painted, since the expected sizes and pixels depend on it.
 */
#include "mstyle/MStyle.h"
#include "palette/MPalette.h"
#include "widgets/common/MScrollArea.h"
#include "widgets/common/MScrollBar.h"

#include "testkit/LogCapture.h"

#include <QApplication>
#include <QHeaderView>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTableView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Exposes the style option the bar hands to the style.
class ProbeBar : public MScrollBar
{
public:
    using MScrollBar::MScrollBar;
    // initStyleOption is protected, so a subclass is needed to call it. Each call fills a fresh
    // option, which therefore shows the bar's state at that moment.
    QStyleOptionSlider option() const
    {
        QStyleOptionSlider o;
        initStyleOption(&o);
        return o;
    }
    // The handle's colour travels to the style in the Button role of the option's palette. Only
    // the Active group is read here; the hover test compares the other groups.
    QColor handleBrush() const { return option().palette.color(QPalette::Active, QPalette::Button); }
};

// The bar learns hover from hover events, which Qt delivers only to shown widgets.
void sendHover(QWidget *w, QEvent::Type type)
{
    if (!w->isVisible())
        w->show();
    const QPointF at(2, 2);
    QHoverEvent hover(type, at, w->mapToGlobal(at), at);
    QApplication::sendEvent(w, &hover);
}

void sendEnter(QWidget *w)
{
    sendHover(w, QEvent::HoverEnter);
}

void sendLeave(QWidget *w)
{
    sendHover(w, QEvent::HoverLeave);
}

void sendMouse(QWidget *w, QEvent::Type type, QPoint at)
{
    // Qt reports the buttons still held after the event, so a release of the left button carries
    // NoButton as its state while the button that caused it stays LeftButton.
    QMouseEvent event(type, at, w->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

class ScrollBarTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Runs once before the first test of the suite. A style that is already an MStyle is kept;
        // otherwise one based on Fusion is set, and the application takes ownership of it.
        if (!dynamic_cast<MStyle *>(QApplication::style()))
            QApplication::setStyle(MStyle::createInstance(QStyleFactory::create(QStringLiteral("Fusion"))));
        // Keep the pointer away from the shown bars.
        QCursor::setPos(5000, 5000);
    }
};

TEST_F(ScrollBarTest, ThicknessIsEightDip)
{
    ProbeBar vertical(Qt::Vertical);
    ProbeBar horizontal(Qt::Horizontal);
    ProbeBar defaulted;
    EXPECT_EQ(vertical.minimumWidth(), 8);
    EXPECT_EQ(vertical.maximumWidth(), 8);
    EXPECT_EQ(horizontal.minimumHeight(), 8);
    EXPECT_EQ(horizontal.maximumHeight(), 8);
    EXPECT_EQ(defaulted.orientation(), Qt::Vertical);
    EXPECT_EQ(defaulted.maximumWidth(), 8);
    EXPECT_EQ(vertical.contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_FALSE(vertical.autoFillBackground());
    EXPECT_FALSE(vertical.testAttribute(Qt::WA_OpaquePaintEvent));
    // The style reports the thickness the bar has.
    QStyleOptionSlider option = vertical.option();
    option.rect = QRect(0, 0, 8, 100);
    EXPECT_EQ(QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent, &option, &vertical), 8);
}

TEST_F(ScrollBarTest, HandleAlphaFollowsHoverAndPress)
{
    ProbeBar bar;
    bar.resize(8, 200);
    EXPECT_FALSE(bar.isMouseOver());
    // An opacity of 0.125 gives 0.125 * 255 = 31.875, rounded to 32. Hovered, 0.25 * 255 = 63.75
    // becomes 64.
    EXPECT_EQ(bar.handleBrush(), QColor(0, 0, 0, 32));
    EXPECT_FALSE(bar.option().state & QStyle::State_MouseOver);

    sendEnter(&bar);
    EXPECT_TRUE(bar.isMouseOver());
    EXPECT_EQ(bar.handleBrush(), QColor(0, 0, 0, 64));
    EXPECT_TRUE(bar.option().state & QStyle::State_MouseOver);
    // Every colour group carries the brush.
    EXPECT_EQ(bar.option().palette.color(QPalette::Disabled, QPalette::Button), QColor(0, 0, 0, 64));
    EXPECT_EQ(bar.option().palette.color(QPalette::Inactive, QPalette::Button), QColor(0, 0, 0, 64));

    // A drag that leaves the bar still counts as hovering until the button is released.
    sendMouse(&bar, QEvent::MouseButtonPress, QPoint(4, 20));
    sendLeave(&bar);
    EXPECT_TRUE(bar.isMouseOver());
    EXPECT_EQ(bar.handleBrush().alpha(), 64);
    // The release lies below the 200 pixel high bar, and the leave event has already passed. The
    // release itself therefore has to end the hover state.
    sendMouse(&bar, QEvent::MouseButtonRelease, QPoint(4, 500));
    EXPECT_FALSE(bar.isMouseOver());
    EXPECT_EQ(bar.handleBrush().alpha(), 32);
}

TEST_F(ScrollBarTest, HandleColourAndOpacity)
{
    ProbeBar bar;
    bar.setHandleColor(QColor(200, 10, 10));
    EXPECT_EQ(bar.handleBrush(), QColor(200, 10, 10, 32));
    bar.setHandleOpacity(0.5);
    // 0.5 * 255 = 127.5 rounds to 128. Hovering then adds 0.125 to the opacity instead of doubling
    // it, which the default opacity alone could not tell apart.
    EXPECT_EQ(bar.handleBrush(), QColor(200, 10, 10, 128));
    sendEnter(&bar);
    EXPECT_EQ(bar.handleBrush(), QColor(200, 10, 10, 159)); // 0.625 of 255, rounded
    sendLeave(&bar);

    // An invalid colour follows the palette again: black, or white under a dark palette.
    bar.setHandleColor(QColor());
    bar.setHandleOpacity(0.125);
    EXPECT_EQ(bar.handleBrush(), QColor(0, 0, 0, 32));
    QWidget holder;
    MPalette palette;
    palette.setInstanceOn(&holder);
    // The palette is set on the holder, not on the bar, so the bar has to find it through its new
    // parent and follow later changes. The handle's base colour switches between white and black
    // while its alpha stays 32.
    bar.setParent(&holder);
    palette.setDarkColors(QColor(0x808080));
    EXPECT_EQ(bar.handleBrush(), QColor(255, 255, 255, 32));
    palette.setLightColors(QColor(0x808080));
    EXPECT_EQ(bar.handleBrush(), QColor(0, 0, 0, 32));
    // The holder is declared after the bar and so destroyed before it. Were the bar still its
    // child, the holder would delete an object that lives on the stack.
    bar.setParent(nullptr);
}

// The bar painted on a transparent image.
QImage paintBar(QWidget *bar)
{
    QImage image(bar->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground leaves the widget's background out, so an alpha of
    // zero means that the bar painted nothing at that pixel.
    bar->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

TEST_F(ScrollBarTest, PaintedAsAThinRoundedBar)
{
    MScrollBar bar(Qt::Vertical);
    bar.setRange(0, 100);
    // A page step equal to the range makes the handle about half the groove long: 100 / (100 +
    // 100). That leaves a straight middle part, away from the rounded ends, for the column checks.
    bar.setPageStep(100);
    bar.resize(8, 200);
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.rect = bar.rect();
    option.orientation = Qt::Vertical;
    option.maximum = 100;
    option.pageStep = 100;
    option.subControls = QStyle::SC_All;
    // The style is asked where it puts the handle, so the pixel rows tested below do not depend on
    // a fixed handle position.
    const QRect handle =
        QApplication::style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
    ASSERT_GT(handle.height(), 40);
    const int y = handle.center().y();

    // 5 dip wide, centred in 8 as alignedRect centres (8 / 2 - 5 / 2 = 2): columns 2 to 6.
    QImage image = paintBar(&bar);
    EXPECT_EQ(image.pixelColor(2, y), QColor(0, 0, 0, 32));
    EXPECT_EQ(image.pixelColor(4, y), QColor(0, 0, 0, 32));
    EXPECT_EQ(image.pixelColor(6, y), QColor(0, 0, 0, 32));
    EXPECT_EQ(qAlpha(image.pixel(1, y)), 0);
    EXPECT_EQ(qAlpha(image.pixel(7, y)), 0);
    // Fully round ends: the corner of the bar's box stays clear.
    EXPECT_LT(qAlpha(image.pixel(2, handle.top())), 16);
    EXPECT_LT(qAlpha(image.pixel(2, handle.top())), qAlpha(image.pixel(4, handle.top())));
    // No groove and no arrow buttons.
    EXPECT_EQ(qAlpha(image.pixel(3, 1)), 0);
    EXPECT_EQ(qAlpha(image.pixel(3, 198)), 0);

    // Hovered: 8 dip wide, alpha 64, still no arrows.
    sendEnter(&bar);
    image = paintBar(&bar);
    EXPECT_EQ(image.pixelColor(0, y), QColor(0, 0, 0, 64));
    EXPECT_EQ(image.pixelColor(7, y), QColor(0, 0, 0, 64));
    EXPECT_EQ(qAlpha(image.pixel(3, 1)), 0);
    EXPECT_EQ(qAlpha(image.pixel(3, 198)), 0);
}

// Columns of the image's middle row with any alpha.
QList<int> paintedColumns(const QImage &image)
{
    // The middle row keeps clear of the rounded ends, so the list shows the full thickness. Partly
    // covered, antialiased columns would be listed too.
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x)
        if (qAlpha(image.pixel(x, image.height() / 2)) > 0)
            columns.append(x);
    return columns;
}

TEST_F(ScrollBarTest, BarThicknessAcrossTheRectangle)
{
    MScrollBar bar(Qt::Vertical);
    // The first column is half the width minus half the thickness, each in integer division. For
    // width 12 that is 12 / 2 - 5 / 2 = 4, giving columns 4 to 8, and hovered 12 / 2 - 8 / 2 = 2,
    // giving 2 to 9. At width 4 both thicknesses are cut down to 4.
    const struct
    {
        int width;
        bool hovered;
        QList<int> columns;
    } cases[] = {
        {12, false, {4, 5, 6, 7, 8}},          // 5 dip, centred
        {12, true, {2, 3, 4, 5, 6, 7, 8, 9}},  // 8 dip
        {4, false, {0, 1, 2, 3}},              // never wider than the bar
        {4, true, {0, 1, 2, 3}},
    };
    for (const auto &c : cases) {
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.orientation = Qt::Vertical;
        option.rect = QRect(0, 0, c.width, 60);
        // Replaces the state taken from the widget, so that hovering depends on the table alone.
        option.state = QStyle::State_Enabled | (c.hovered ? QStyle::State_MouseOver : QStyle::State_None);
        option.palette.setBrush(QPalette::Button, QColor(0, 0, 0, 32));
        QImage image(c.width, 60, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the image is read.
            QPainter painter(&image);
            QApplication::style()->drawControl(QStyle::CE_ScrollBarSlider, &option, &painter, &bar);
        }
        EXPECT_EQ(paintedColumns(image), c.columns) << c.width << " " << c.hovered;
        // The alpha is 32 in the hovered cases as well: the style paints the brush as given, and
        // raising the alpha is the bar's own task.
        EXPECT_EQ(image.pixelColor(c.columns.first() + 1, 30), QColor(0, 0, 0, 32));
    }
}

TEST_F(ScrollBarTest, ArrowElementsOnlyWhileHovered)
{
    MScrollBar bar(Qt::Horizontal);
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = Qt::Horizontal;
    option.rect = QRect(0, 0, 20, 20);
    option.palette.setBrush(QPalette::Button, QColor(0, 0, 0));
    // The option is captured by reference, so each call draws with the state and direction set
    // last.
    auto draw = [&](QStyle::ControlElement element) {
        QImage image(20, 20, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QApplication::style()->drawControl(element, &option, &painter, &bar);
        return image;
    };
    option.state = QStyle::State_Enabled;
    EXPECT_EQ(qAlpha(draw(QStyle::CE_ScrollBarAddLine).pixel(5, 10)), 0);

    option.state = QStyle::State_Enabled | QStyle::State_MouseOver;
    for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        option.direction = direction;
        // Sub-line of a horizontal bar points left, in both directions: filled at the
        // right edge's middle, empty at the left corners.
        const QImage sub = draw(QStyle::CE_ScrollBarSubLine);
        EXPECT_EQ(qAlpha(sub.pixel(18, 10)), 255) << direction;
        EXPECT_EQ(qAlpha(sub.pixel(1, 1)), 0) << direction;
        const QImage add = draw(QStyle::CE_ScrollBarAddLine);
        EXPECT_EQ(qAlpha(add.pixel(1, 10)), 255) << direction;
        EXPECT_EQ(qAlpha(add.pixel(18, 1)), 0) << direction;
    }
    // Page areas draw nothing.
    EXPECT_EQ(qAlpha(draw(QStyle::CE_ScrollBarAddPage).pixel(10, 10)), 0);
}

TEST_F(ScrollBarTest, PlainScrollBarKeepsTheBaseLook)
{
    // The base style draws it; the style's dispatch only switches antialiasing on around it.
    QScrollBar bar(Qt::Vertical);
    // Filled by hand once and passed to both styles, so any difference in the images comes from
    // the drawing.
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.rect = QRect(0, 0, 16, 200);
    option.orientation = Qt::Vertical;
    option.maximum = 100;
    option.pageStep = 10;
    option.sliderValue = 30;
    option.sliderPosition = 30;
    option.subControls = QStyle::SC_All;
    // The factory passes ownership to the caller, so this style is deleted after its only drawing.
    QStyle *plainFusion = QStyleFactory::create(QStringLiteral("Fusion"));
    QImage ours(16, 200, QImage::Format_ARGB32);
    QImage theirs(16, 200, QImage::Format_ARGB32);
    ours.fill(Qt::white);
    theirs.fill(Qt::white);
    {
        QPainter painter(&ours);
        QApplication::style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, &bar);
    }
    {
        QPainter painter(&theirs);
        painter.setRenderHint(QPainter::Antialiasing, true);
        plainFusion->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, &bar);
    }
    delete plainFusion;
    int differences = 0;
    // Every third pixel in both directions is compared, 67 rows of 6 columns, or 402 samples.
    for (int y = 0; y < 200; y += 3)
        for (int x = 0; x < 16; x += 3)
            differences += ours.pixel(x, y) != theirs.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differences, 0);
    // And it is not the thin bar: its groove is painted.
    EXPECT_EQ(qAlpha(ours.pixel(8, 190)), 255);
    EXPECT_NE(ours.pixel(8, 190), QColor(Qt::white).rgba());
}

} // namespace
