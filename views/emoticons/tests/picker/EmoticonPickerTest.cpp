/*
 * Drives a single emoticon grid and the complete picker as live widgets, through synthetic hover,
 * click and wheel events, and checks the geometry, signals and pixels that come out. One fixture
 * puts a grid in its own top-level window; the other builds the picker with
 * EmoticonsWidget::createInstance and reaches its category bar and grids through the
 * implementation class. Both set the process-wide EmoticonConfig to Svg before each test. Inside
 * the picker, the bar and the grids are joined by index alone: a click on category 3 announces 3,
 * and the list area shows grid 3.
 */
#include "Emoticon.h"
#include "EmoticonConfig.h"
#include "EmoticonList.h"
#include "EmoticonsWidget.h"
#include "impl/EmoticonCategoriesScrollArea.h"
#include "impl/EmoticonListScrollArea.h"
#include "impl/EmoticonListWidget.h"
#include "impl/EmoticonsCategoryWidget.h"
#include "impl/EmoticonsWidgetImpl.h"
#include "palette/MPalette.h"

#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "testkit/WidgetClick.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHoverEvent>
#include <QPointingDevice>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>

#include <memory>

namespace {

using namespace emoticons_impl;

// The smiles fill many rows at the widths used here, while the 14 hand signs are few enough to fit
// on one row or to leave a short last row.
const QString kSmiles = QStringLiteral("01-smiles");
const QString kHands = QStringLiteral("08-hand-signs");

// Moves the pointer over a widget as the platform reports it.
void hover(QWidget *widget, QPoint at)
{
    // The old position equals the new one, so both events describe a pointer resting at this
    // point. sendEvent delivers synchronously: the events can live on the stack, and the widget
    // has reacted by the time this function returns.
    const QPointF global = widget->mapToGlobal(QPointF(at));
    QHoverEvent enter(QEvent::HoverEnter, QPointF(at), global, QPointF(at));
    QApplication::sendEvent(widget, &enter);
    QHoverEvent move(QEvent::HoverMove, QPointF(at), global, QPointF(at));
    QApplication::sendEvent(widget, &move);
}

// A grid shown in a top-level window, 32 dip emoticons with 10 dip gaps: cells are 42
// logical pixels apart at 96 DPI, starting 10 pixels in.
class EmoticonGridTest : public ::testing::Test
{
protected:
    void SetUp() override { EmoticonConfig::instance()->setEmoticonsSource(EmoticonConfig::Svg); }

    // Returns a grid that belongs to m_window. Since each call replaces that window, the pointer
    // from an earlier call is dangling afterwards, so finish with one grid before asking for the
    // next.
    EmoticonListWidget *grid(const QString &category, int width)
    {
        m_window = std::make_unique<QWidget>();
        auto *list = new EmoticonListWidget(category, m_window.get());
        // Size and gap must be set before heightForWidth is asked, because the height is computed
        // from them: 10 + rows * 42 with these values.
        list->setEmoticonSize(32);
        list->setEmoticonSpacing(10);
        list->resize(width, list->heightForWidth(width));
        m_window->resize(width + 20, list->height() + 20);
        m_window->show();
        return list;
    }

    std::unique_ptr<QWidget> m_window;
};

// The column count is (width - 10) / 42 rounded down, but at least 1, and half of what is left
// over becomes the offset. At 630 that is 620 / 42 = 14 with 32 left, so the offset is 16. At 700
// there is room for 16 columns but only 14 emoticons, so the offset stays 0 although 18 pixels are
// left over.
TEST_F(EmoticonGridTest, ColumnsRowsAndCentring)
{
    struct Case
    {
        QString category;
        int width;
        int columns;
        int offset;
    };
    const Case cases[] = {
        {kSmiles, 262, 6, 0},   // (262 - 10) / 42 = 6, nothing left over
        {kSmiles, 251, 5, 15},  // (251 - 10) / 42 = 5, 31 left over
        {kSmiles, 10, 1, 0},    // never fewer than one column
        {kHands, 598, 14, 0},   // as many columns as emoticons: centred
        {kHands, 630, 14, 16},
        {kHands, 700, 16, 0},   // one short row stays left-aligned
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        EmoticonListWidget *list = grid(c.category, c.width);
        EXPECT_EQ(list->cols(), c.columns);
        EXPECT_EQ(list->horizontalOffset(), c.offset);
        const int count = int(EmoticonList::instance()->emoticonsByCategory(c.category).size());
        // Rounds up so that a partly filled last row counts: 143 smiles in 6 columns give (143 +
        // 5) / 6 = 24 rows, and a height of 10 + 24 * 42 = 1018.
        const int rows = (count + c.columns - 1) / c.columns;
        EXPECT_EQ(list->rows(), rows);
        EXPECT_EQ(list->heightForWidth(c.width), 10 + rows * 42);
    }
    // A grid without emoticons still reports one row, so its height never collapses to the bare
    // gap. The minimum hint is one cell plus the leading gap, 10 + 42 = 52 in both directions.
    EmoticonListWidget *empty = grid(QString(), 200);
    EXPECT_EQ(empty->emoticonsCount(), 0);
    EXPECT_EQ(empty->rows(), 1);
    EXPECT_EQ(empty->minimumSizeHint(), QSize(52, 52));
}

// With cells reaching 5 pixels into the gaps around them, a column is (x - 5) / 42: 46 gives 0 and
// 47 gives 1, while 4 lies before the grid. The index is row * 6 + column, so row 2, column 1 is
// 13, the last of the 14 hand signs; column 2 of that row would be 14 and yields -1.
TEST_F(EmoticonGridTest, HitTestCoversHalfTheGapAroundEachCell)
{
    EmoticonListWidget *list = grid(kHands, 262); // 6 columns, 3 rows, 2 in the last
    struct Case
    {
        QPoint point;
        int index;
    };
    const Case cases[] = {
        {{26, 26}, 0},     // centre of the first cell
        {{5, 5}, 0},       // half the gap before it belongs to it
        {{4, 5}, -1},      // outside the grid
        {{46, 26}, 0},     // the gap after it, left half
        {{47, 26}, 1},     // right half of the gap belongs to the next cell
        {{26 + 5 * 42, 26}, 5},
        {{26, 26 + 42}, 6},
        {{26 + 42, 26 + 2 * 42}, 13},
        {{26 + 2 * 42, 26 + 2 * 42}, -1}, // empty cells after the last emoticon
        {{26, 200}, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(list->indexAtCoord(c.point), c.index) << c.point.x() << "," << c.point.y();

    // The first click lands on index 13 and must be reported once. The second lands on column 3 of
    // the same row, past the last emoticon, and must leave the count unchanged. The count is
    // asserted before selected[0] is read, as an empty spy has no such element.
    QSignalSpy selected(list, &EmoticonListWidget::emoticonSelected);
    testkit::leftClick(list, QPoint(26 + 42, 26 + 2 * 42));
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected[0][0].value<const Emoticon *>()->name(), QStringLiteral("pinching-hand"));
    testkit::leftClick(list, QPoint(26 + 3 * 42, 26 + 2 * 42));
    EXPECT_EQ(selected.count(), 1);
}

TEST_F(EmoticonGridTest, HoverFramesTheCellUnderThePointer)
{
    EmoticonListWidget *list = grid(kSmiles, 262);
    QSignalSpy under(list, &EmoticonListWidget::emoticonUnderMouse);
    // Row 1, column 1 of a six-column grid: 1 * 6 + 1 = 7.
    hover(list, QPoint(26 + 42, 26 + 42));
    EXPECT_EQ(list->hoverIndex(), 7);
    // hover() delivers two events, so one or more signals are accepted and the last one decides.
    ASSERT_GE(under.count(), 1);
    EXPECT_EQ(under.last()[0].value<const Emoticon *>(), EmoticonList::instance()->emoticonsByCategory(kSmiles)[7]);

    // The frame takes half the gap on each side: it starts at 42 + 5 and is 42 wide.
    const QImage image = list->grab().toImage();
    // Samples the left edge 20 pixels below the top of the frame, well away from its corners. The
    // colour is only required to be clearly bluish. Widget coordinates can be used as image
    // coordinates as long as the device pixel ratio is 1.
    const QRgb frame = image.pixel(42 + 5, 42 + 5 + 20);
    EXPECT_GT(qBlue(frame), qRed(frame) + 40);
    // The opposite edge lies at 47 + 42 = 89 and must have exactly the same colour.
    EXPECT_EQ(image.pixel(42 + 5 + 42, 42 + 5 + 20), frame);

    // Leaving resets the index to -1 and announces a null emoticon, so receivers of
    // emoticonUnderMouse have to accept null.
    QHoverEvent leave(QEvent::HoverLeave, QPointF(-1, -1), list->mapToGlobal(QPointF(-1, -1)), QPointF(26, 26));
    QApplication::sendEvent(list, &leave);
    EXPECT_EQ(list->hoverIndex(), -1);
    EXPECT_EQ(under.last()[0].value<const Emoticon *>(), nullptr);
}

TEST_F(EmoticonGridTest, GridIsOneImageBuiltAtThePaintAfterAChange)
{
    EmoticonListWidget *list = grid(kHands, 262);
    list->grab();
    ASSERT_TRUE(list->isImageValid());
    EXPECT_EQ(list->image().size(), QSize(6 * 42 + 10, 3 * 42 + 10));
    // QImage::cacheKey changes when the image is replaced or modified. An equal key after a second
    // paint therefore proves that the image was reused, which comparing pixels could not show.
    const qint64 key = list->image().cacheKey();
    list->grab();
    EXPECT_EQ(list->image().cacheKey(), key);

    // The setter only marks the image as invalid; the rebuild waits for the next grab(). The grid
    // is resized in between because cells are now 24 + 10 = 34 apart: 252 / 34 gives 7 columns, so
    // the 14 emoticons need 2 rows instead of 3.
    list->setEmoticonSize(24);
    EXPECT_FALSE(list->isImageValid());
    list->resize(262, list->heightForWidth(262));
    list->grab();
    EXPECT_TRUE(list->isImageValid());
    EXPECT_EQ(list->cols(), (262 - 10) / 34);
    EXPECT_NE(list->image().cacheKey(), key);
}

TEST_F(EmoticonGridTest, SizesOutOfRangeFallBack)
{
    EmoticonListWidget *list = grid(kSmiles, 262);
    // Capturing starts after the grid is built, so the lists below hold just what the two setters
    // log. They are compared whole: an additional message fails the test too.
    testkit::LogCapture log;
    list->setEmoticonSize(3);
    EXPECT_EQ(list->emoticonSize(), 5);
    list->setEmoticonSpacing(-1);
    EXPECT_EQ(list->spacing(), 0);
    EXPECT_EQ(log.messages(QtWarningMsg),
              QStringList{QStringLiteral("Emoticon size is too small: 3 . Fallback to minimum enabled size: 5")});
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{QStringLiteral("Spacing cant be negative: -1 . Fallback to 0")});
}

// Builds a new picker for each test under a parent that stays hidden until showAt() is called.
// Tests that depend on visibility, scroll ranges or clicks call it first.
class EmoticonPickerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EmoticonConfig::instance()->setEmoticonsSource(EmoticonConfig::Svg);
        m_parent = std::make_unique<QWidget>();
        // createInstance returns the public type. The cast is unchecked and relies on the object
        // being an EmoticonsWidgetImpl.
        picker = static_cast<EmoticonsWidgetImpl *>(EmoticonsWidget::createInstance(m_parent.get()));
    }

    // The parent has no layout, so the picker has to be sized along with it. Processing events
    // afterwards lets pending layout and resize work finish before a test reads scroll ranges or
    // sends clicks.
    void showAt(QSize size)
    {
        m_parent->resize(size);
        picker->resize(size);
        m_parent->show();
        QApplication::processEvents();
    }

    std::unique_ptr<QWidget> m_parent;
    // Owned by m_parent through Qt parenting; it goes away with the parent and is not deleted
    // here.
    EmoticonsWidgetImpl *picker = nullptr;
};

TEST_F(EmoticonPickerTest, BuiltFromTheSetWithItsSizes)
{
    EXPECT_EQ(picker->parent(), m_parent.get());
    EXPECT_EQ(picker->frameShape(), QFrame::StyledPanel);
    EXPECT_EQ(picker->sizeHint(), QSize(272, 274));
    EXPECT_EQ(picker->minimumSizeHint(), QSize(52, 76));
    EmoticonCategoriesScrollArea *bar = picker->categoryBar();
    EmoticonListScrollArea *lists = picker->listArea();
    ASSERT_EQ(bar->emoticonsCategoryWidgetsCount(), 8);
    ASSERT_EQ(lists->count(), 8);
    EXPECT_EQ(bar->selectedCategoryIndex(), 0);
    EXPECT_EQ(lists->currentIndex(), 0);
    EXPECT_TRUE(bar->emoticonsCategoryWidgetAt(0)->isActive());
    EXPECT_FALSE(bar->emoticonsCategoryWidgetAt(1)->isActive());
    // Entry i of the bar and grid i must both carry name i, because categorySelected passes on
    // nothing but the index.
    const QStringList names = EmoticonList::instance()->categoryNames();
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(bar->emoticonsCategoryWidgetAt(i)->name(), names[i]);
        EXPECT_EQ(lists->widgetAt(i)->category(), names[i]);
        EXPECT_EQ(lists->widgetAt(i)->emoticonSize(), 32);
        EXPECT_EQ(lists->widgetAt(i)->spacing(), 10);
    }
    EXPECT_EQ(bar->iconSizeInDip(), 24);
    EXPECT_EQ(bar->spacingInDip(), 10);
    EXPECT_EQ(bar->emoticonsCategoryWidgetAt(0)->sizeHint(), QSize(24, 24));

    // The picker hands the size to all eight grids. Each one raises 3 to 5 by itself and logs its
    // own warning, hence eight messages.
    testkit::LogCapture log;
    picker->setEmoticonsSizeInDip(3);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(lists->widgetAt(i)->emoticonSize(), 5);
    EXPECT_EQ(log.messages(QtWarningMsg).size(), 8);
    picker->setCategoryIconSizeInDip(30);
    EXPECT_EQ(bar->emoticonsCategoryWidgetAt(7)->iconSizeInDip(), 30);
}

TEST_F(EmoticonPickerTest, CategoryClicksSwitchTheGridAndSelectionsAreForwarded)
{
    showAt(QSize(400, 330));
    EmoticonCategoriesScrollArea *bar = picker->categoryBar();
    EmoticonListScrollArea *lists = picker->listArea();
    QSignalSpy categories(bar, &EmoticonCategoriesScrollArea::categorySelected);

    // The click travels from the category widget to the bar, which announces the index, and on to
    // the list area, which swaps the grids. The isVisible checks depend on showAt(), since a
    // widget under a hidden parent is never visible.
    testkit::leftClick(bar->emoticonsCategoryWidgetAt(3));
    ASSERT_EQ(categories.count(), 1);
    EXPECT_EQ(categories[0][0].toInt(), 3);
    EXPECT_EQ(lists->currentIndex(), 3);
    EXPECT_TRUE(lists->widgetAt(3)->isVisible());
    EXPECT_FALSE(lists->widgetAt(0)->isVisible());
    EXPECT_TRUE(bar->emoticonsCategoryWidgetAt(3)->isActive());
    EXPECT_FALSE(bar->emoticonsCategoryWidgetAt(0)->isActive());

    // Clicking the selected category again announces it again and keeps the scroll position.
    lists->verticalScrollBar()->setValue(40);
    // Read back instead of assuming 40, because a scroll bar clamps the value to its range.
    const int scrolled = lists->verticalScrollBar()->value();
    testkit::leftClick(bar->emoticonsCategoryWidgetAt(3));
    EXPECT_EQ(categories.count(), 2);
    EXPECT_EQ(lists->verticalScrollBar()->value(), scrolled);

    QSignalSpy chosen(picker, &EmoticonsWidget::emoticonSelected);
    EmoticonListWidget *grid = lists->widgetAt(3);
    // The row of cells may be centred, so the first cell's middle is the offset plus the gap of 10
    // plus half of 32. The picker itself must emit the signal, having passed it on from the grid.
    testkit::leftClick(grid, QPoint(grid->horizontalOffset() + 26, 26));
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen[0][0].value<const Emoticon *>(),
              EmoticonList::instance()->emoticonsByCategory("03-food-and-drink").first());
}

TEST_F(EmoticonPickerTest, SelectingAMissingCategoryShowsNoGrid)
{
    showAt(QSize(400, 330));
    EmoticonCategoriesScrollArea *bar = picker->categoryBar();
    QSignalSpy categories(bar, &EmoticonCategoriesScrollArea::categorySelected);
    testkit::LogCapture log;
    // An index out of range is logged, turned into -1 and still announced, so that the grid
    // disappears along with the highlighted category.
    bar->selectCategory(99);
    EXPECT_TRUE(log.contains(QStringLiteral("Invalid emoticons category index: 99")));
    ASSERT_EQ(categories.count(), 1);
    EXPECT_EQ(categories[0][0].toInt(), -1);
    EXPECT_FALSE(bar->emoticonsCategoryWidgetAt(0)->isActive());
    EXPECT_EQ(picker->listArea()->currentIndex(), -1);
    EXPECT_EQ(picker->listArea()->widget()->size(), QSize(0, 0));
    // The list area has to treat -1 as a request for no grid, not as a second error.
    EXPECT_FALSE(log.containsSubstring(QStringLiteral("Invalid index for emoticons list widget")));

    // The empty state is not final: a valid index brings a grid back.
    bar->selectCategory(2);
    EXPECT_EQ(picker->listArea()->currentIndex(), 2);
    EXPECT_TRUE(bar->emoticonsCategoryWidgetAt(2)->isActive());
}

TEST_F(EmoticonPickerTest, WheelOverTheCategoryBarScrollsSideways)
{
    // Eight icons of 24 pixels need 192 even without gaps, so a width of 120 leaves the bar
    // something to scroll.
    showAt(QSize(120, 330));
    EmoticonCategoriesScrollArea *bar = picker->categoryBar();
    QScrollBar *horizontal = bar->horizontalScrollBar();
    ASSERT_GT(horizontal->maximum(), 0);
    EXPECT_EQ(horizontal->value(), 0);
    const QPointF at(10, 10);
    // An angle delta of 120 is one notch of an ordinary wheel. It is given on the vertical axis,
    // yet it has to move the horizontal bar. The event goes to the viewport, where a scroll area
    // receives its wheel input.
    QWheelEvent wheel(at, bar->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false, Qt::MouseEventNotSynthesized, QPointingDevice::primaryPointingDevice());
    QApplication::sendEvent(bar->viewport(), &wheel);
    EXPECT_GT(horizontal->value(), 0);
    EXPECT_EQ(bar->verticalScrollBar()->value(), 0);
}

TEST_F(EmoticonPickerTest, InactiveCategoriesAreFaded)
{
    showAt(QSize(400, 330));
    EmoticonsCategoryWidget *active = picker->categoryBar()->emoticonsCategoryWidgetAt(0);
    EmoticonsCategoryWidget *inactive = picker->categoryBar()->emoticonsCategoryWidgetAt(1);
    // Returns the highest alpha found, because smooth edges are partly transparent even in an icon
    // drawn at full opacity.
    auto maxAlphaOver = [](QWidget *widget) {
        // Drawn onto transparency so only the icon's own alpha is seen.
        QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // Empty flags switch off the window background and the children, which render() draws by
        // default; a background could hide the alpha of the icon.
        widget->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        int alpha = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                alpha = qMax(alpha, qAlpha(image.pixel(x, y)));
        }
        return alpha;
    };
    EXPECT_EQ(maxAlphaOver(active), 255);
    // A faded icon peaks at 255 - 144 = 111; the tolerance of 3 absorbs rounding.
    EXPECT_NEAR(maxAlphaOver(inactive), 255 - 144, 3);
}

TEST_F(EmoticonPickerTest, BackgroundFollowsThePalette)
{
    EXPECT_EQ(picker->palette().color(QPalette::Window), QColor(Qt::white));

    QWidget host;
    MPalette dark;
    dark.setDarkColors(QColor(0x30, 0x40, 0x50));
    // The palette goes onto the host before the picker exists, so this covers what a new picker
    // takes from its parent, not a later change.
    dark.setInstanceOn(&host);
    auto *darkPicker = EmoticonsWidget::createInstance(&host);
    EXPECT_EQ(darkPicker->palette().color(QPalette::Window), dark.qpalette().color(QPalette::Window));
    // If the dark palette itself had a white window colour, the comparison above would prove
    // nothing.
    EXPECT_NE(darkPicker->palette().color(QPalette::Window), QColor(Qt::white));
}

} // namespace
