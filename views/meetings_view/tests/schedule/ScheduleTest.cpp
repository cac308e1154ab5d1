/*
 * Exercises the widgets of a day schedule from the bottom up: shared layout requests, column
 * widths, one-pixel lines, day columns and the meeting blocks in them. The column tests store
 * meetings through the fixture, build columns over a MeetingsViewModel on a host widget, and read
 * back ids, levels and geometry. Painting is checked by drawing the expected picture with plain
 * QPainter calls and comparing pixels. Vertical positions use 60 pixels an hour, with the column
 * starting an hour before midnight, so 9:00 lies at (9 + 1) * 60 = 600.
 */
#include "../fixtures/MeetingsFixture.h"

#include "impl/MeetingWidget.h"
#include "impl/MeetingsViewModel.h"
#include "impl/ScheduleBaseWidget.h"
#include "impl/ScheduleDateColumn.h"
#include "impl/ScheduleGridWidget.h"
#include "impl/ScheduleLinePainter.h"
#include "impl/ScheduleScrollArea.h"

#include "ShowRoomWidgetSpec.h"
#include "palette/MPalette.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/tool_widget/ToolWidgetKey.h"

#include "testkit/LogCapture.h"
#include "testkit/WidgetClick.h"

#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace meetings_test;
using namespace meetings_view_impl;

namespace {

// Counts its own layouts; the top of a chain when it has no schedule parent.
class CountingWidget : public ScheduleBaseWidget
{
public:
    explicit CountingWidget(QWidget *parent) : ScheduleBaseWidget(parent) {}
    int layouts = 0;

protected:
    void doLayout() override { ++layouts; }
};

TEST(ScheduleBaseWidgetTest, layoutRequestsAreCoalescedAndMovesNeedNoLayout)
{
    QWidget host;
    auto *top = new CountingWidget(&host);
    auto *middle = new CountingWidget(top);
    auto *leaf = new CountingWidget(middle);
    EXPECT_EQ(leaf->top(), top);
    EXPECT_EQ(top->top(), top);

    // Seven requests, five from the leaf, one from the middle and one full relayout of the top,
    // have to end in a single layout of the top widget. Nothing runs before events are processed,
    // which is why the leaf still reports itself dirty.
    for (int i = 0; i < 5; ++i)
        leaf->invalidateLayout();
    middle->invalidateLayout();
    top->fullRelayout();
    EXPECT_TRUE(leaf->isLayoutDirty());
    QCoreApplication::processEvents();
    EXPECT_EQ(top->layouts, 1);
    // A second pass shows that the first layout left no further request behind.
    QCoreApplication::processEvents();
    EXPECT_EQ(top->layouts, 1);

    // A geometry of a new size lays out; a move keeping the size does not.
    middle->setLayoutGeo(0, 0, 100, 50);
    EXPECT_EQ(middle->layouts, 1);
    middle->setLayoutGeo(10, 20, 100, 50);
    EXPECT_EQ(middle->layouts, 1);
    EXPECT_EQ(middle->geometry(), QRect(10, 20, 100, 50));
    middle->setLayoutGeo(10, 20, 101, 50);
    EXPECT_EQ(middle->layouts, 2);
    // Dirty, the same size lays out again.
    middle->setLayoutDirty();
    middle->setLayoutGeo(10, 20, 101, 50);
    EXPECT_EQ(middle->layouts, 3);
    // While a request is pending on the widget, the request does the layout.
    top->invalidateLayout();
    // The size is new, yet the count stays at 1 until the pending request is processed. A layout
    // in both places would bring the final count to 3 instead of 2.
    top->setLayoutGeo(0, 0, 300, 300);
    EXPECT_EQ(top->layouts, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(top->layouts, 2);
}

// A column whose hint exceeds an equal share keeps it, and the others divide what remains, the
// last taking the odd pixel. For hints 100, 100, 600 and 1001 pixels, 600 stays and the other 401
// split into 200 and 201. Hints that add up to more than the viewport, such as 400 + 400 against
// 700, are returned unchanged, so the grid becomes wider than the viewport. No columns give an
// empty list.
TEST(ScheduleGridWidgetTest, columnsAreWidenedToFillTheViewport)
{
    struct Case
    {
        QList<int> hints;
        int available;
        QList<int> widths;
    };
    const Case cases[] = {
        {{100, 100, 600}, 1001, {200, 201, 600}},
        {{100, 100, 100}, 1000, {333, 333, 334}},
        {{400, 400}, 700, {400, 400}},
        {{100}, 100, {100}},
        {{}, 500, {}},
    };
    for (const Case &c : cases) {
        const QList<int> widths = ScheduleGridWidget::distributeWidths(c.hints, c.available);
        EXPECT_EQ(widths, c.widths);
    }
}

TEST(ScheduleScrollAreaTest, daysFromTheViewportWidth)
{
    // The expected counts are the whole quotient less one, but at least 1: 1050 / 150 = 7 gives 6,
    // 450 gives 2, and 300 gives 1.
    const std::pair<int, int> cases[] = {{1050, 6}, {250, 1}, {100, 1}, {0, 1}, {300, 1}, {450, 2}};
    for (const auto &[width, days] : cases)
        EXPECT_EQ(ScheduleScrollArea::daysForWidth(width, 150), days) << width;
}

// The pixels that differ between two images of one size.
int differingPixels(const QImage &a, const QImage &b)
{
    // Images of different sizes give -1, which fails a comparison with 0 and keeps the loops from
    // reading outside the smaller image.
    if (a.size() != b.size())
        return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    }
    return count;
}

TEST(ScheduleLinePainterTest, linesHitTheSamePixelsAsAOneDevicePixelPen)
{
    // Lines run across the exposed rectangle of a paint event, from its edge to one past
    // its far edge, as the grid draws them.
    struct Case
    {
        double ratio;
        QColor color;
        bool vertical;
        // Position in logical coordinates. Fractions matter because lines land on device pixels:
        // 60.25 at ratio 2 is device position 120.5.
        double at;
        QRect exposed;
    };
    // The separator is translucent, so a pixel painted twice would come out darker than under a
    // single pen stroke and count as a difference.
    const QColor separator(0, 0, 0, 32);
    const QRect all(0, 0, 200, 160);
    const QRect part(13, 7, 150, 97);
    const Case cases[] = {
        {1, separator, false, 60, all},      {1, separator, false, 60.4, part},   {1, separator, false, 60.99, all},
        {1, separator, true, 75, all},       {1, separator, true, 75.5, part},    {2, separator, false, 60, all},
        {2, separator, false, 60.25, part},  {2, separator, false, 60.75, all},   {2, separator, true, 90.5, all},
        {2, QColor(0x419FD9), true, 42, part}, {1.5, separator, false, 60.5, all}, {3, separator, true, 40.4, part},
    };
    for (const Case &c : cases) {
        // The image is sized in device pixels while the painter works in logical ones: at ratio
        // 1.5 the 200 by 160 area becomes 300 by 240.
        QImage expected(int(200 * c.ratio), int(160 * c.ratio), QImage::Format_ARGB32_Premultiplied);
        expected.setDevicePixelRatio(c.ratio);
        expected.fill(QColor(0xF4F4F4));
        // Copied after the ratio and the fill are set, so both pictures start out equal and a
        // difference can come only from the lines.
        QImage drawn = expected;
        const QRect &e = c.exposed;
        {
            QPainter painter(&expected);
            // A line to left + width ends one pixel outside the rectangle. For the part at 13, 150
            // wide, it runs to 163 while the last pixel inside is 162, and the clip cuts the rest.
            painter.setClipRect(e);
            // A logical width of 1 / ratio is one device pixel: 0.5 at ratio 2.
            painter.setPen(QPen(c.color, 1.0 / c.ratio, Qt::SolidLine));
            painter.drawLine(c.vertical ? QLineF(c.at, e.top(), c.at, e.top() + e.height())
                                        : QLineF(e.left(), c.at, e.left() + e.width(), c.at));
        }
        {
            QPainter painter(&drawn);
            painter.setClipRect(e);
            ScheduleLinePainter lines(&painter);
            lines.setColor(c.color);
            if (c.vertical)
                lines.drawVertical(c.at, e.top(), e.top() + e.height());
            else
                lines.drawHorizontal(c.at, e.left(), e.left() + e.width());
        }
        EXPECT_EQ(differingPixels(drawn, expected), 0) << c.ratio << " " << c.vertical << " " << c.at;
    }
}

// Gives column tests a model on the fixture's context and a host widget that owns the columns
// built on it. The tests do not show the host, so they rely on geometry set by hand and not on a
// window being laid out.
class ScheduleColumnTest : public MeetingsFixture
{
protected:
    void SetUp() override
    {
        MeetingsFixture::SetUp();
        model = std::make_unique<MeetingsViewModel>(context(), nullptr);
        host = std::make_unique<QWidget>();
        host->resize(1000, 2000);
    }

    void TearDown() override
    {
        // Columns under the host were given the model, and the model was built on the context, so
        // the host goes first and the fixture last.
        host.reset();
        model.reset();
        MeetingsFixture::TearDown();
    }

    // The host owns the returned column. Setting a first size lays the column out at once, so a
    // test can read widget geometry without processing events.
    ScheduleDateColumn *column(const QDate &date)
    {
        auto *c = new ScheduleDateColumn(model.get(), date, host.get());
        c->setLayoutGeo(0, 0, 300, c->sizeHint().height());
        return c;
    }

    static QList<qint64> idsOf(const ScheduleDateColumn *c)
    {
        // Ids come in the column's own widget order, so an expected list checks the order as well
        // as the contents.
        QList<qint64> ids;
        for (const MeetingWidget *w : c->meetingWidgets())
            ids << w->meetingId();
        return ids;
    }

    // Widgets of the meeting still alive once the deferred deletions ran.
    int liveWidgetsOf(qint64 meetingId)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        int count = 0;
        // Searching below the host, not in one column's list, also finds a widget that a column
        // has dropped from its list but not destroyed.
        for (const MeetingWidget *w : host->findChildren<MeetingWidget *>())
            count += w->meetingId() == meetingId;
        return count;
    }

    std::unique_ptr<MeetingsViewModel> model;
    std::unique_ptr<QWidget> host;
};

TEST_F(ScheduleColumnTest, aMeetingEndingAtMidnightIsShownOnlyOnItsOwnDayHoweverTheColumnWasBuilt)
{
    const QDate mar10(2026, 3, 10), mar11(2026, 3, 11);
    model->setPeriod(mar10, mar11);
    // Built while no meeting is stored, so what this column shows can come only from later
    // changes; builtAfter finds the same meetings already there. Both ways have to give the same
    // list.
    ScheduleDateColumn *builtBefore = column(mar11);
    // M from 22:00 to midnight, then N the next morning.
    store(meeting(1, BoardRoom, QStringLiteral("M"), local(2026, 3, 10, 22), 2 * Hour));
    store(meeting(2, BoardRoom, QStringLiteral("N"), local(2026, 3, 11, 9), Hour));
    ScheduleDateColumn *builtAfter = column(mar11);
    ScheduleDateColumn *ownDay = column(mar10);
    // M ends at 0:00 on March 11. The end does not belong to the meeting, so the later day shows
    // only N.
    EXPECT_EQ(idsOf(builtBefore), QList<qint64>({2}));
    EXPECT_EQ(idsOf(builtAfter), QList<qint64>({2}));
    EXPECT_EQ(idsOf(ownDay), QList<qint64>({1}));

    // One across midnight has a widget in both columns, in the day's order.
    store(meeting(3, DesignRoom, QStringLiteral("Late"), local(2026, 3, 10, 23), 2 * Hour));
    store(meeting(4, DesignRoom, QStringLiteral("Early"), local(2026, 3, 11, 0, 30), Hour));
    // Ordered by start: 3 began at 23:00 the day before, 4 at 0:30 and 2 at 9:00.
    EXPECT_EQ(idsOf(builtBefore), QList<qint64>({3, 4, 2}));
    EXPECT_EQ(idsOf(ownDay), QList<qint64>({1, 3}));
    EXPECT_EQ(idsOf(column(mar11)), QList<qint64>({3, 4, 2}));

    remove(1);
    EXPECT_EQ(liveWidgetsOf(1), 0);
    EXPECT_EQ(idsOf(ownDay), QList<qint64>({3}));
    QCoreApplication::processEvents();
    for (ScheduleDateColumn *c : {builtBefore, builtAfter})
        for (MeetingWidget *w : c->meetingWidgets())
            EXPECT_TRUE(w->isVisible() || !host->isVisible());
}

TEST_F(ScheduleColumnTest, movingAMeetingToAnotherDayMovesItsWidget)
{
    const QDate mar10(2026, 3, 10), mar11(2026, 3, 11);
    model->setPeriod(mar10, mar11);
    ScheduleDateColumn *first = column(mar10);
    ScheduleDateColumn *second = column(mar11);
    const TextMessage m = meeting(1, BoardRoom, QStringLiteral("M"), local(2026, 3, 10, 9), Hour);
    store(m);
    EXPECT_EQ(idsOf(first), QList<qint64>({1}));
    // Same id, new day: the first column has to let its widget go and the second has to show one,
    // both from this one update.
    update(meeting(1, BoardRoom, QStringLiteral("M"), local(2026, 3, 11, 9), Hour));
    EXPECT_EQ(idsOf(first), QList<qint64>());
    EXPECT_EQ(idsOf(second), QList<qint64>({1}));
    // A count of 2 would mean that the first column took its widget off the list without deleting
    // it.
    EXPECT_EQ(liveWidgetsOf(1), 1);
}

// The column runs from 23:00 of the day before to 1:00 of the day after, so the top is (hours
// since midnight + 1) * 60. A meeting at 22:00 for four hours loses its first hour and gets top 0
// and height 180. One at 23:30 starts at 24.5 * 60 = 1470, and 90 of its 120 pixels fit before
// 1560.
TEST_F(ScheduleColumnTest, verticalPlacementFollowsStartAndLengthClippedToTheColumn)
{
    const QDate day(2026, 3, 11);
    model->setPeriod(day, day);
    // At 96 DPI an hour is 60 pixels and the column 26 hours, 1560 pixels.
    struct Case
    {
        const char *what;
        QDateTime start;
        qint64 duration;
        int top;
        int height; // -1: the minimum height
    };
    const Case cases[] = {
        {"morning", local(2026, 3, 11, 9), Hour, 600, 60},
        {"90 minutes", local(2026, 3, 11, 14), 90 * Minute, 900, 90},
        {"from the previous day's last hour", local(2026, 3, 10, 23), 2 * Hour, 0, 120},
        {"cut above", local(2026, 3, 10, 22), 4 * Hour, 0, 180},
        {"cut below", local(2026, 3, 11, 23, 30), 2 * Hour, 1470, 90},
        {"five minutes", local(2026, 3, 11, 12), 5 * Minute, 780, -1},
    };
    qint64 id = 1;
    for (const Case &c : cases)
        store(meeting(id++, BoardRoom, QString::fromLatin1(c.what), c.start, c.duration));
    ScheduleDateColumn *col = column(day);
    ASSERT_EQ(col->meetingWidgets().size(), qsizetype(std::size(cases)));
    for (const Case &c : cases) {
        // The text serves as the key from a case to its widget, whatever order the column keeps;
        // the texts therefore have to stay distinct.
        const MeetingWidget *w = nullptr;
        for (const MeetingWidget *candidate : col->meetingWidgets())
            if (model->meetingMessage(candidate->meetingId()).text() == QLatin1String(c.what))
                w = candidate;
        ASSERT_NE(w, nullptr) << c.what;
        // Five minutes would be 5 pixels high, too low for a title. The floor of one text line
        // plus 10 depends on the font and is computed here.
        const int minHeight = w->fontMetrics().height() + 10;
        EXPECT_EQ(w->geometry().top(), c.top) << c.what;
        EXPECT_EQ(w->geometry().height(), c.height < 0 ? minHeight : c.height) << c.what;
    }
}

// A takes 9:00 to 11:00, B 10:00 to 12:00 and C 11:30 to 12:30. A gets level 0 and B level 1; C
// goes to 1 + 1 = 2, even though level 0 is free by then. Each level shifts a block 10 pixels to
// the right, starting from x = 8.
TEST_F(ScheduleColumnTest, overlappingMeetingsCascadeOneLevelAboveTheHighestOverlap)
{
    const QDate day(2026, 3, 11);
    model->setPeriod(day, day);
    store(meeting(1, BoardRoom, QStringLiteral("A"), local(2026, 3, 11, 9), 2 * Hour));
    store(meeting(2, BoardRoom, QStringLiteral("B"), local(2026, 3, 11, 10), 2 * Hour));
    store(meeting(3, BoardRoom, QStringLiteral("C"), local(2026, 3, 11, 11, 30), Hour));
    store(meeting(4, DesignRoom, QStringLiteral("D"), local(2026, 3, 11, 14), Hour));
    store(meeting(5, DesignRoom, QStringLiteral("E"), local(2026, 3, 11, 15), Hour));
    ScheduleDateColumn *col = column(day);
    // 120 equals a block's minimum width of 84 plus the 36 pixels that indents and margins take
    // below.
    EXPECT_EQ(col->sizeHint().width(), 120);
    QList<int> levels, xs, widths;
    for (const MeetingWidget *w : col->meetingWidgets()) {
        levels << w->indentLevel();
        xs << w->geometry().x();
        widths << w->geometry().width();
    }
    // C overlaps only B but stacks above it; back-to-back D and E stay at level 0.
    EXPECT_EQ(levels, QList<int>({0, 1, 2, 0, 0}));
    EXPECT_EQ(xs, QList<int>({8, 18, 28, 8, 8}));
    // One width for the whole column, fitted to the deepest level: the block at x = 28 is 264 wide
    // and ends at 292, 8 short of the column's edge, the same gap as on the left.
    EXPECT_EQ(widths, QList<int>(5, 300 - 36));

    // A longer D now overlaps E, which moves up a level after one coalesced layout.
    update(meeting(4, DesignRoom, QStringLiteral("D"), local(2026, 3, 11, 14), 90 * Minute));
    QCoreApplication::processEvents();
    // The size is the same as before, so this call lays out only if the column is still dirty
    // after the events have run.
    col->setLayoutGeo(0, 0, 300, col->sizeHint().height());
    EXPECT_EQ(col->meetingWidgets().at(4)->indentLevel(), 1);
}

TEST_F(ScheduleColumnTest, aWidgetWhoseMeetingIsGoneGetsNoPlace)
{
    const QDate day(2026, 3, 11);
    model->setPeriod(day, day);
    store(meeting(1, BoardRoom, QStringLiteral("A"), local(2026, 3, 11, 9), Hour));
    ScheduleDateColumn *col = column(day);
    ASSERT_EQ(col->meetingWidgets().size(), 1);
    QList<QRect> rects;
    // The message leaves the engine without the column hearing of it.
    QObject::disconnect(model.get(), nullptr, col, nullptr);
    remove(1);
    // The list gets one rectangle per widget. A meeting that cannot be found yields a null one
    // instead of being left out, so positions in both lists still match.
    col->layoutVertically(&rects);
    ASSERT_EQ(rects.size(), 1);
    EXPECT_TRUE(rects.at(0).isNull());
    testkit::LogCapture log;
    // The geometry below is the one column() already set, so without the dirty mark no layout
    // would run and nothing would be logged.
    col->setLayoutDirty();
    col->setLayoutGeo(0, 0, 300, 1560);
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Meeting widget geo is NULL")));
    EXPECT_TRUE(col->meetingWidgets().at(0)->isHidden());
}

// Reuses the column fixture under a suite name of its own; these tests build the blocks directly,
// without a column.
class MeetingWidgetTest : public ScheduleColumnTest
{
};

TEST_F(MeetingWidgetTest, toolTipNamesRoomAndTimeAndKeepsOtherUsersTextAsText)
{
    addPublicRoom(20, QStringLiteral("<b>R&D</b>"));
    store(meeting(1, BoardRoom, QStringLiteral("Budget\nsecond line"), local(2026, 3, 11, 9), 90 * Minute));
    store(meeting(2, 20, QStringLiteral("<img src=\"http://x/y.png\">Plan"), local(2026, 3, 11, 9), Hour));
    const QString longTitle = QString(300, QLatin1Char('a'));
    store(meeting(3, BoardRoom, longTitle, local(2026, 3, 11, 9), Hour));
    // A character outside the basic plane across the cut is not split.
    const QString emojiTitle = QString(254, QLatin1Char('b')) + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("cc");
    store(meeting(4, BoardRoom, emojiTitle, local(2026, 3, 11, 9), Hour));
    const QDate day(2026, 3, 11);
    // Shared by the meetings that last an hour from 9:00. The markup here belongs to the tooltip
    // itself and must stay unescaped.
    const QString timeLine = QStringLiteral("<br>Time: 09:00 \u2014 10:00<br><span>");

    EXPECT_EQ(MeetingWidget(model.get(), 1, day, nullptr).toolTip(),
              QStringLiteral("Room: Board<br>Time: 09:00 \u2014 10:30<br><span>Budget</span>"));
    // Room name and title both arrive with their markup turned into entities, so a tooltip shown
    // as rich text displays the characters and loads no image.
    EXPECT_EQ(MeetingWidget(model.get(), 2, day, nullptr).toolTip(),
              QStringLiteral("Room: &lt;b&gt;R&amp;D&lt;/b&gt;") + timeLine
                  + QStringLiteral("&lt;img src=&quot;http://x/y.png&quot;&gt;Plan</span>"));
    EXPECT_EQ(MeetingWidget(model.get(), 3, day, nullptr).toolTip(),
              QStringLiteral("Room: Board") + timeLine + QString(255, QLatin1Char('a')) + QStringLiteral("</span>"));
    // The emoji takes two UTF-16 units, the 255th and 256th. A cut after 255, as for the long
    // title above, would leave half a surrogate pair, so the result stops at 254.
    EXPECT_EQ(MeetingWidget(model.get(), 4, day, nullptr).toolTip(),
              QStringLiteral("Room: Board") + timeLine + QString(254, QLatin1Char('b')) + QStringLiteral("</span>"));
    // No meeting has id 99; the constructor has to cope with that and leave the tooltip empty.
    EXPECT_EQ(MeetingWidget(model.get(), 99, day, nullptr).toolTip(), QString());
}

TEST_F(MeetingWidgetTest, heightFollowsTheDuration)
{
    store(meeting(1, BoardRoom, QStringLiteral("A"), local(2026, 3, 11, 9), 90 * Minute));
    store(meeting(2, BoardRoom, QStringLiteral("B"), local(2026, 3, 11, 9), 5 * Minute));
    MeetingWidget longer(model.get(), 1, QDate(2026, 3, 11), nullptr);
    MeetingWidget shorter(model.get(), 2, QDate(2026, 3, 11), nullptr);
    EXPECT_EQ(longer.sizeHint(), QSize(84, 90));
    // sizeHint keeps the true length of 5 pixels, while minimumSizeHint carries the readable floor
    // that a column gives to such a short meeting.
    EXPECT_EQ(shorter.sizeHint().height(), 5);
    EXPECT_EQ(shorter.minimumSizeHint(), QSize(84, shorter.fontMetrics().height() + 10));
    EXPECT_EQ(MeetingWidget::title(QStringLiteral("one\ntwo")), QStringLiteral("one"));
    EXPECT_EQ(MeetingWidget::title(QStringLiteral("whole")), QStringLiteral("whole"));
}

TEST_F(MeetingWidgetTest, aClickOpensTheDiscussionOrTheRoomAndClosesTheOverlay)
{
    store(meeting(1, BoardRoom, QStringLiteral("With comments"), local(2026, 3, 11, 9), Hour));
    store(meeting(2, BoardRoom, QStringLiteral("Alone"), local(2026, 3, 11, 11), Hour));
    // The last argument ties this message to meeting 1 as a comment, which makes the two clicks
    // below behave differently.
    store(message(3, BoardRoom, BobId, QStringLiteral("a comment"), 9000, 1));
    QSignalSpy shown(context(), &ViewContext::showRoomWidgetRequested);
    alice->mainWindow()->resize(800, 600);
    alice->mainWindow()->show();

    QPointer<ToolWidget> toolWidget = ToolWidget::popup(
        [this] {
            auto *content = new QWidget;
            new MeetingWidget(model.get(), 1, QDate(2026, 3, 11), content);
            new MeetingWidget(model.get(), 2, QDate(2026, 3, 11), content);
            return content;
        },
        alice->mainWidget(), ToolWidgetKey(QStringLiteral("meetings click test")));
    ASSERT_TRUE(toolWidget);
    const QList<MeetingWidget *> widgets = toolWidget->findChildren<MeetingWidget *>();
    ASSERT_EQ(widgets.size(), 2);
    for (MeetingWidget *w : widgets) {
        // Placed 100 pixels apart by id and 60 high, the blocks do not overlap, so a click reaches
        // the one it is meant for.
        w->setLayoutGeo(0, w->meetingId() * 100, 100, 60);
        w->show();
    }
    ASSERT_TRUE(testkit::waitUntil([&] { return widgets.at(1)->isVisible(); }));

    testkit::leftClick(widgets.at(0));
    ASSERT_EQ(shown.size(), 1);
    const auto withComments = shown.at(0).at(0).value<ShowRoomWidgetSpec>();
    EXPECT_EQ(withComments.m_roomId, BoardRoom);
    EXPECT_TRUE(withComments.m_isOpenDiscussionIfPossibleRequired);
    EXPECT_EQ(withComments.m_positionToOpenDiscussionAt, OpenDiscussionPosition::Top);

    // The second block is still used after the first click, so the overlay must close later and
    // not inside the click handler.
    testkit::leftClick(widgets.at(1));
    ASSERT_EQ(shown.size(), 2);
    const auto alone = shown.at(1).at(0).value<ShowRoomWidgetSpec>();
    EXPECT_FALSE(alone.m_isOpenDiscussionIfPossibleRequired);
    EXPECT_EQ(alone.m_textMessageIdToScrollTo, 2);

    // Shown over the main window, the view closes to let the room be seen.
    EXPECT_TRUE(testkit::waitUntil([&] { return toolWidget.isNull(); }));
}

TEST_F(MeetingWidgetTest, theOutlineFollowsTheSchemeAndTheActivation)
{
    store(meeting(1, BoardRoom, QStringLiteral("A"), local(2026, 3, 11, 9), Hour));
    MeetingWidget w(model.get(), 1, QDate(2026, 3, 11), nullptr);
    w.setLayoutGeo(0, 0, 120, 60);
    // Each call grabs the widget afresh, so a change in the model shows in the next reading. The
    // point (0, 30) lies on the left outline halfway down, and the mask drops alpha so that plain
    // RGB values can be compared.
    auto corner = [&] { return w.grab().toImage().pixelColor(0, 30).rgb() & 0xFFFFFF; };
    // Row 55 is below a one-line title and above the bottom outline in row 59.
    auto inside = [&] { return w.grab().toImage().pixelColor(60, 55).rgb() & 0xFFFFFF; };
    EXPECT_EQ(inside(), 0xE0EAF1u);
    EXPECT_EQ(corner(), 0x2F4460u);
    model->setMeetingActivated(1, true);
    EXPECT_EQ(corner(), MPalette::instance(&w)->yellow().rgb() & 0xFFFFFF);
}

TEST_F(ScheduleColumnTest, theGridDrawsHourAndDayLinesAndTheMarkerAsOnePixelLines)
{
    // The fixture's clock stands at 10:15 on March 10.
    model->setPeriod(QDate(2026, 3, 9), QDate(2026, 3, 11));
    ScheduleGridWidget grid(model.get(), host.get());
    grid.resize(600, grid.sizeHint().height());
    // Delivers just the grid's pending layout requests, so the columns get their geometry without
    // a full pass over the event queue.
    QCoreApplication::sendPostedEvents(&grid, QEvent::LayoutRequest);
    const QList<ScheduleDateColumn *> &columns = grid.dateColumns();
    ASSERT_EQ(columns.size(), 3);
    ASSERT_GT(columns.at(1)->x(), 0);
    const QImage drawn = grid.grab().toImage();

    // The same picture from plain pen strokes, as the schedule is specified.
    QImage expected(drawn.size(), drawn.format());
    // The top left corner lies above the first hour line and left of the first day line.
    expected.fill(QColor::fromRgba(drawn.pixel(0, 0)));
    {
        QPainter painter(&expected);
        const double h = model->timeLineHourPixelLengthInDip();
        painter.setPen(QPen(QColor(0, 0, 0, 32), 1.0, Qt::SolidLine));
        // Lines start at h, not at 0, and the first column gets no day line, so the top left pixel
        // used for the background stays free.
        for (double y = h; y < expected.height() + 1; y += h)
            painter.drawLine(QLineF(0, y, expected.width(), y));
        for (int i = 1; i < columns.size(); ++i)
            painter.drawLine(QLineF(columns.at(i)->x(), 0, columns.at(i)->x(), expected.height()));
        // Stroked last, as the marker lies over the day lines it crosses. 10:15 is 10.25 hours
        // after midnight plus the leading hour: 11.25 * 60 = 675.
        painter.setPen(QPen(MPalette::instance(&grid)->accent(), 1.0, Qt::SolidLine));
        painter.drawLine(QLineF(0, 11.25 * h, expected.width(), 11.25 * h));
    }
    EXPECT_EQ(differingPixels(drawn, expected), 0);
    EXPECT_EQ(QColor(drawn.pixel(3, 675)), MPalette::instance(&grid)->accent());
}

TEST_F(MeetingWidgetTest, theBlockIsTheAntialiasedOutlinedRectangleOfItsSize)
{
    store(meeting(1, BoardRoom, QStringLiteral("A"), local(2026, 3, 11, 9), Hour));
    for (const QSize size : {QSize(120, 60), QSize(90, 180), QSize(4, 4), QSize(4, 37), QSize(37, 4), QSize(3, 3),
                             QSize(2, 40), QSize(1, 1)}) {
        for (const bool activated : {false, true}) {
            MeetingWidget w(model.get(), 1, QDate(2026, 3, 11), nullptr);
            // Activation is set on the model, which outlives the widgets of this loop, so each
            // pass has to set its state explicitly, false included.
            model->setMeetingActivated(1, activated);
            w.setLayoutGeo(QRect(QPoint(0, 0), size));
            const QImage drawn = w.grab().toImage();
            QImage expected(drawn.size(), drawn.format());
            // The antialiased outline blends with what lies under it, so the expected picture has
            // to start from the widget's own background colour.
            expected.fill(w.palette().brush(w.backgroundRole()).color());
            {
                QPainter painter(&expected);
                painter.setRenderHint(QPainter::Antialiasing);
                const QColor outline = activated ? MPalette::instance(&w)->yellow() : QColor(0x2F4460);
                painter.setPen(QPen(outline, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
                painter.setBrush(QColor(0xE0EAF1));
                // A pen one pixel wide reaches half a pixel to each side of its path. With the
                // inset, the path at a width of 120 runs from 0.5 to 119.5, and the stroke fills
                // the outermost pixels instead of smearing over two.
                painter.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
            }
            // The title lies inside the text margin of 5 pixels; everything around it is the block.
            const QRect text(5, 5, size.width() - 10, size.height() - 10);
            for (int y = 0; y < size.height(); ++y) {
                for (int x = 0; x < size.width(); ++x) {
                    if (text.contains(x, y))
                        continue;
                    // ASSERT stops the test at the first wrong pixel, where EXPECT could report
                    // thousands.
                    ASSERT_EQ(drawn.pixel(x, y), expected.pixel(x, y))
                        << size.width() << "x" << size.height() << " at " << x << "," << y;
                }
            }
        }
    }
}

} // namespace
