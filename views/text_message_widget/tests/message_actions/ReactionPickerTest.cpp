/*
 * Checks the reaction picker of a message's context menu with two client profiles on one test
 * server: bob chooses reactions, and alice's engine shows what arrived. Several tests open the
 * menu over a host widget, click at the rectangles of cells and then poll until the menu has
 * deleted itself or alice's copy has changed. The list of recent reactions is static and shared by
 * the pickers, so the fixture resets it before the test body runs. Clicks are aimed by cell
 * geometry, so the layout has to be finished first.
 */
#include "testkit/AttachmentUploads.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ViewProfilesFixture.h"
#include "testkit/WidgetClick.h"

#include "MessageHostNeeds.h"

#include "impl/TextMessageContextMenu.h"
#include "impl/message_actions/EmoticonLayoutItem.h"
#include "impl/message_actions/ReactToTextMessageActionWidget.h"

#include "Emoticon.h"
#include "EmoticonCategory.h"
#include "EmoticonList.h"
#include "Model.h"
#include "Network.h"
#include "TextMessageEngine.h"
#include "TextMessageUserReactionList.h"
#include "core/NetworkMessageType.h"
#include "core/Request.h"
#include "dpi/DpiInfo.h"
#include "palette/MPalette.h"
#include "text_message/delete/DeleteTextMessageRequest.h"
#include "widgets/button/MButton.h"
#include "widgets/label/MLabel.h"

#include <QApplication>
#include <QCursor>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QVariantAnimation>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>

namespace {

namespace csp = client_server_protocol;
using message_actions_test::MessageHostNeeds;
using text_message_widget_impl::EmoticonLayoutItem;
using text_message_widget_impl::ReactToTextMessageActionWidget;
using text_message_widget_impl::TextMessageContextMenu;

// Comparisons with unicodeText() are exact, so these strings hold the bare characters: Heart is
// U+2764 alone, without the variation selector U+FE0F.
const QString ThumbsUp = QStringLiteral("\U0001F44D");
const QString ThumbsDown = QStringLiteral("\U0001F44E");
const QString Laughing = QStringLiteral("\U0001F606");
const QString Crying = QStringLiteral("\U0001F622");
const QString Heart = QStringLiteral("\u2764");
const QString Fire = QStringLiteral("\U0001F525");

QStringList texts(const QList<EmoticonLayoutItem *> &cells)
{
    QStringList result;
    for (const EmoticonLayoutItem *cell : cells)
        result.append(cell->emoticon()->unicodeText());
    return result;
}

QStringList recentTexts()
{
    QStringList result;
    for (const Emoticon *emoticon : ReactToTextMessageActionWidget::recentReactions())
        result.append(emoticon->unicodeText());
    return result;
}

// Returns the first match in cell order. In the expanded grid the recent section comes first, so
// an emoticon shown in both places yields its recent copy. Null means that no cell shows the text,
// and the callers that dereference the result at once rely on it being there.
EmoticonLayoutItem *cellOf(const ReactToTextMessageActionWidget *picker, const QString &text)
{
    for (EmoticonLayoutItem *cell : picker->cells()) {
        if (cell->emoticon()->unicodeText() == text)
            return cell;
    }
    return nullptr;
}

// The point is in the coordinates of the content widget, the same ones the cells' geometry uses,
// so cell rectangles need no mapping.
void clickAt(ReactToTextMessageActionWidget *picker, QPoint at)
{
    testkit::leftClick(picker->widget(), at);
}

// Sums the entries per category, so an emoticon listed under two categories counts twice, as it
// does in the grid. A name without a category adds nothing.
int categoryEmoticonCount()
{
    int count = 0;
    const EmoticonList *list = EmoticonList::instance();
    for (const QString &name : list->categoryNames()) {
        if (const EmoticonCategory *category = list->findCategoryByName(name))
            count += int(category->emoticons().size());
    }
    return count;
}

// Holds one message of bob's, a visible host widget and at most one open menu. A choice deletes
// the menu, so each further choice in a menu needs another openMenu call.
class ReactionPickerTest : public testkit::ViewProfilesFixture
{
protected:
    void SetUp() override
    {
        ViewProfilesFixture::SetUp();
        // Without the reset, choices made by an earlier test in the same process would change the
        // order this one starts from.
        ReactToTextMessageActionWidget::resetRecentReactions();
        alice = profile(QStringLiteral("alice"));
        bob = profile(QStringLiteral("bob"));
        design = roomId(QStringLiteral("bob"), QStringLiteral("Design"));
        messageId = testkit::postTextMessage(*bob, design, QStringLiteral("react to me"), *alice);
        // A fatal failure during set-up makes gtest skip the test body, so no test runs on a
        // message that was never posted.
        ASSERT_GT(messageId, 0);
        driver(QStringLiteral("bob"));
        host.resize(800, 600);
        host.show();
    }

    void TearDown() override
    {
        // After a choice the pointer is already null, and deleting null does nothing. An open menu
        // goes before the base tear-down, while the profiles are still in place.
        delete menu.data();
        testkit::processEventsFor(1);
        ViewProfilesFixture::TearDown();
    }

    // A message menu of bob's popped up over the host, and its picker laid out.
    ReactToTextMessageActionWidget *openMenu(MessageHostNeeds *needs)
    {
        // Removing the previous menu lets a test call this repeatedly. Its picker is deleted with
        // it, so a pointer from an earlier call must not be used afterwards.
        delete menu.data();
        menu = new TextMessageContextMenu(needs, &host);
        menu->init();
        menu->popupIn(&host);
        ReactToTextMessageActionWidget *picker = menu->reactionPicker();
        // Cells can exist before the layout has placed them; while the first rectangle is null, a
        // click would miss. EXPECT is used because ASSERT needs a function that returns void.
        EXPECT_TRUE(eventually([&] { return picker->isVisible() && !picker->cells().isEmpty()
                                            && !picker->cells().first()->geometry().isNull(); }));
        return picker;
    }

    void expand(ReactToTextMessageActionWidget *picker)
    {
        testkit::leftClick(picker->expandButton());
        // A failing ASSERT leaves only this helper, so the calling test goes on.
        ASSERT_TRUE(picker->isExpanded());
        // The animations end on the target size.
        QSize last;
        // Two rounds have to agree: the size must equal that of the round before, and no animation
        // object may be left after another 100 ms of events. The first round compares with a
        // default QSize of -1 x -1, so it can't succeed by itself.
        ASSERT_TRUE(eventually([&] {
            const QSize now = picker->size();
            const bool still = now == last;
            last = now;
            testkit::processEventsFor(100);
            return still && picker->findChildren<QVariantAnimation *>().isEmpty();
        }));
    }

    // The server's count includes whatever came earlier, so tests take it beforehand and compare
    // the difference.
    int reactionRequests() const
    {
        return server->receivedMessageCount(csp::NetworkMessageType::SetTextMessageUserReactionRequest);
    }

    // Reads alice's own engine instead of the server's data, so a match shows that the reaction
    // made the full way from bob's client to another one.
    QString aliceSeesBobsReaction() const
    {
        return alice->engine()
            ->textMessageEngine()
            ->findTextMessageByTextMessageId(messageId)
            .properties()
            .textMessageUserReactions()
            .reactionBy(bob->model()->myUserId())
            .emoticonUnicodeText();
    }

    testkit::ViewClientProfile *alice = nullptr;
    testkit::ViewClientProfile *bob = nullptr;
    qint64 design = 0;
    qint64 messageId = 0;
    QWidget host;
    // A QPointer, because the menu deletes itself after a choice; the tests wait for that with
    // isNull().
    QPointer<TextMessageContextMenu> menu;
};

TEST(ReactionPickerColumns, FollowThreeQuartersOfTheScreenWithinTheRowLimits)
{
    struct Case
    {
        int screenWidth;
        int cellWidth;
        bool expanded;
        int columns;
    };
    // Three quarters of the width divided by the cell width, rounded down, then held between 1 and
    // a limit of 5, or 10 when expanded. 800 gives 600 / 40 = 15, cut to 5 or 10; 40 gives 30 / 40
    // = 0, raised to 1. The last two pin the rounding: 213 gives 159.75 / 40, so 3, and 214 gives
    // 160.5 / 40, so 4.
    const Case cases[] = {
        {800, 40, false, 5},  {800, 40, true, 10}, {200, 40, false, 3}, {200, 40, true, 3},
        {40, 40, false, 1},   {0, 40, true, 1},    {400, 40, true, 7},  {1920, 80, true, 10},
        {213, 40, false, 3},  {214, 40, false, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.screenWidth << " / " << c.cellWidth << " expanded " << c.expanded);
        EXPECT_EQ(ReactToTextMessageActionWidget::columnsFor(c.screenWidth, c.cellWidth, c.expanded), c.columns);
    }
}

TEST_F(ReactionPickerTest, TheRecentRowStartsWithTheFixedListAndMovesEachChoiceToTheFront)
{
    MessageHostNeeds needs(messageId, -1, bob->viewContext());
    ReactToTextMessageActionWidget *picker = openMenu(&needs);
    EXPECT_EQ(texts(picker->cells()), (QStringList{ThumbsUp, ThumbsDown, Laughing, Crying, Heart}));
    const QStringList fixed = recentTexts();
    // The list holds 18 entries, but the collapsed row shows the first 5. Fire, at index 5, is
    // thus the first one the row leaves out.
    ASSERT_EQ(fixed.size(), 18);
    EXPECT_EQ(fixed.mid(5, 1), QStringList{Fire});
    EXPECT_EQ(fixed.last(), QStringLiteral("\U0001F4A5"));
    // The expand button comes last in the row.
    EXPECT_GT(picker->expandButton()->geometry().left(), picker->cells().last()->geometry().right());

    // Fire is only in the grid: expand and take the recent section's copy.
    expand(picker);
    EmoticonLayoutItem *fire = cellOf(picker, Fire);
    ASSERT_NE(fire, nullptr);
    QSignalSpy chosen(picker, &ReactToTextMessageActionWidget::reactionSelected);
    clickAt(picker, fire->geometry().center());
    ASSERT_EQ(chosen.size(), 1);
    // The menu takes the picker and its cells with it, so both pointers are stale from here on.
    ASSERT_TRUE(eventually([&] { return menu.isNull(); }));

    picker = openMenu(&needs);
    // Fire moves to the front and the rest shift by one, which pushes Heart out of the five
    // visible cells.
    EXPECT_EQ(texts(picker->cells()), (QStringList{Fire, ThumbsUp, ThumbsDown, Laughing, Crying}));
    clickAt(picker, cellOf(picker, ThumbsUp)->geometry().center());
    ASSERT_TRUE(eventually([&] { return menu.isNull(); }));

    picker = openMenu(&needs);
    // ThumbsUp was second and is moved, not added again, so Fire now follows it and nothing else
    // changes place.
    EXPECT_EQ(texts(picker->cells()), (QStringList{ThumbsUp, Fire, ThumbsDown, Laughing, Crying}));
}

TEST_F(ReactionPickerTest, TheRecentListKeepsEighteenDistinctEntriesMostRecentFirst)
{
    MessageHostNeeds needs(messageId, -1, bob->viewContext());
    // A picker without a menu around it survives a choice, so one grid can take all the clicks.
    ReactToTextMessageActionWidget picker(&needs, &host);
    picker.show();
    expand(&picker);
    // Cells after the recent section: 25 not yet recent, then a repeat.
    const QList<EmoticonLayoutItem *> cells = picker.cells();
    ASSERT_GT(cells.size(), 18 + 25);
    QStringList chosen;
    for (int i = 18; i < 18 + 25; ++i)
        chosen.append(cells.at(i)->emoticon()->unicodeText());
    // A repeat of one still in the list.
    chosen.append(chosen.at(20));
    for (const QString &text : chosen) {
        // Each click lands on the cell's current place in the grid, which choices leave fixed.
        const auto at = std::find_if(cells.begin() + 18, cells.end(), [&](EmoticonLayoutItem *cell) {
            return cell->emoticon()->unicodeText() == text;
        });
        clickAt(&picker, (*at)->geometry().center());
    }
    const QStringList recent = recentTexts();
    EXPECT_EQ(recent.size(), 18);
    EXPECT_EQ(QSet<QString>(recent.begin(), recent.end()).size(), recent.size());
    EXPECT_EQ(recent.first(), chosen.last());
    // Rebuilds the expected order by walking the choices backwards and skipping repeats. Of the 26
    // choices, index 25 repeats index 20: the list starts with that one, then takes 24 down to 21,
    // skips 20 and goes on from 19 to 7, which makes 1 + 4 + 13 = 18.
    QStringList expected{chosen.last()};
    for (qsizetype i = chosen.size() - 2; i >= 0 && expected.size() < 18; --i) {
        if (!expected.contains(chosen.at(i)))
            expected.append(chosen.at(i));
    }
    EXPECT_EQ(recent, expected);
}

TEST_F(ReactionPickerTest, AChosenReactionReachesTheOtherClientOnceAndAnAlreadySetOneIsNotSentAgain)
{
    MessageHostNeeds needs(messageId, -1, bob->viewContext());
    const int before = reactionRequests();
    ReactToTextMessageActionWidget *picker = openMenu(&needs);
    clickAt(picker, cellOf(picker, ThumbsUp)->geometry().center());
    ASSERT_TRUE(eventually([&] { return menu.isNull(); }));
    ASSERT_TRUE(eventually([&] { return aliceSeesBobsReaction() == ThumbsUp; }));
    // Bob's engine and alice's learn of the reaction independently. Until bob's has it, a second
    // click would count as a new choice and be sent, so the test waits for his side too. Each poll
    // asks a fresh menu that is never shown.
    ASSERT_TRUE(eventually([&] {
        TextMessageContextMenu probe(&needs, &host);
        return probe.isReactionAlreadySet(EmoticonList::instance()->emoticonByUnicodeCharacter(ThumbsUp));
    }));

    // The same emoticon again only closes the menu.
    picker = openMenu(&needs);
    clickAt(picker, cellOf(picker, ThumbsUp)->geometry().center());
    ASSERT_TRUE(eventually([&] { return menu.isNull(); }));
    // A request that must not come can't be waited for, so events run for a fixed time in which a
    // wrongly sent one could reach the server.
    testkit::processEventsFor(300);
    EXPECT_EQ(reactionRequests(), before + 1);

    // Another one replaces it at the other client.
    picker = openMenu(&needs);
    clickAt(picker, cellOf(picker, Heart)->geometry().center());
    ASSERT_TRUE(eventually([&] { return aliceSeesBobsReaction() == Heart; }));
    // One request for ThumbsUp and one for Heart; the repeat in between added none.
    EXPECT_EQ(reactionRequests(), before + 2);
}

TEST_F(ReactionPickerTest, ExpandingLeavesThePickerAloneInTheMenuWithABoundedGridByCategory)
{
    MessageHostNeeds needs(messageId, -1, bob->viewContext());
    ReactToTextMessageActionWidget *picker = openMenu(&needs);
    // Without actions to begin with, the search for leftover widgets below would prove nothing.
    ASSERT_FALSE(menu->actions().isEmpty());
    QSignalSpy expanded(picker, &ReactToTextMessageActionWidget::expanded);
    expand(picker);
    EXPECT_EQ(expanded.size(), 1);
    EXPECT_FALSE(picker->expandButton()->isVisible());

    // Only the picker and the widgets holding it are left in the menu.
    for (QWidget *widget : menu->findChildren<QWidget *>()) {
        // isAncestorOf is false for the widget itself, which is why the picker is compared
        // separately.
        const bool holdsPicker = widget->isAncestorOf(picker);
        const bool inPicker = widget == picker || picker->isAncestorOf(widget);
        EXPECT_TRUE(holdsPicker || inPicker) << widget->metaObject()->className();
    }

    // All recent reactions, then every emoticon under a heading per category.
    const QList<EmoticonLayoutItem *> cells = picker->cells();
    EXPECT_EQ(texts(cells).mid(0, 18), recentTexts());
    EXPECT_EQ(cells.size(), 18 + categoryEmoticonCount());
    int categories = 0;
    for (const QString &name : EmoticonList::instance()->categoryNames()) {
        const EmoticonCategory *category = EmoticonList::instance()->findCategoryByName(name);
        // An empty category gets no heading, so it isn't counted.
        categories += category && !category->emoticons().isEmpty() ? 1 : 0;
    }
    EXPECT_EQ(picker->widget()->findChildren<MLabel *>().size(), categories);

    // At most 10 cells a row, at most 6 rows high, within the popup parent less 20 dip and
    // 60 % of the screen.
    const DpiInfo dpi(picker);
    const int cell = dpi.dipToLogicalX(40);
    int firstRow = 0;
    // Cells with the same top as the first one form its row, so firstRow ends up as the number of
    // columns.
    while (firstRow < cells.size() && cells.at(firstRow)->geometry().top() == cells.first()->geometry().top())
        ++firstRow;
    EXPECT_LE(firstRow, 10);
    EXPECT_GE(firstRow, 1);
    const QRect popupParent = bob->viewContext()->parentForPopupBox()->rect();
    const QMargins margins = dpi.dipToLogicalMargins(6, 6, 10, 6);
    EXPECT_LE(picker->width(), popupParent.width() - 2 * dpi.dipToLogicalX(20));
    EXPECT_LE(picker->height(), popupParent.height() - 2 * dpi.dipToLogicalY(20));
    // Where a dip is one logical pixel, the limit is 6 + 6 x 40 + 6 = 252.
    EXPECT_LE(picker->height(), margins.top() + 6 * cell + margins.bottom());
    EXPECT_LE(picker->height(), picker->screen()->availableGeometry().height() * 6 / 10);

    // Headings, margins and the space right of a short row select nothing.
    QSignalSpy chosen(picker, &ReactToTextMessageActionWidget::reactionSelected);
    const MLabel *heading = picker->widget()->findChildren<MLabel *>().first();
    const EmoticonLayoutItem *lastRecent = cells.at(17);
    const int contentRight = picker->widget()->width() - margins.right();
    std::vector<QPoint> misses{heading->geometry().center(), QPoint(1, 1)};
    // Whether the second kind of gap exists depends on the column count: with 10 columns the 18
    // recent cells leave two places free in their last row, with 9 or 6 they fill it, and there is
    // no gap to click.
    if (lastRecent->geometry().right() + cell < contentRight)
        misses.push_back(lastRecent->geometry().center() + QPoint(cell, 0));
    for (const QPoint &at : misses) {
        SCOPED_TRACE(testing::Message() << at.x() << "," << at.y());
        // Proves that the point really misses before the click, so an unexpected choice can be
        // told from a badly picked point.
        ASSERT_EQ(picker->emoticonItemAt(at), nullptr);
        clickAt(picker, at);
    }
    EXPECT_TRUE(chosen.isEmpty());
    ASSERT_FALSE(menu.isNull());

    // A later choice in the grid behaves as in the row.
    const int before = reactionRequests();
    clickAt(picker, cellOf(picker, Fire)->geometry().center());
    ASSERT_TRUE(eventually([&] { return menu.isNull(); }));
    ASSERT_TRUE(eventually([&] { return aliceSeesBobsReaction() == Fire; }));
    EXPECT_EQ(reactionRequests(), before + 1);
}

TEST_F(ReactionPickerTest, CellsRequestTheirImagesOnlyWhenPainted)
{
    MessageHostNeeds needs(messageId, -1, bob->viewContext());
    ReactToTextMessageActionWidget picker(&needs, &host);
    picker.show();
    expand(&picker);
    // repaint() paints at once instead of through the event queue, so the cells in view have asked
    // for their images when it returns. The images themselves arrive later, hence the polling.
    picker.widget()->repaint();
    const QList<EmoticonLayoutItem *> cells = picker.cells();
    EmoticonLayoutItem *first = cells.first();
    EmoticonLayoutItem *last = cells.last();
    ASSERT_TRUE(eventually([&] { return first->imageState() == EmoticonLayoutItem::ImagePresent; }));
    EXPECT_FALSE(first->image().isNull());
    // The last cell lies below the visible part and was never painted, so it has not asked for
    // anything.
    EXPECT_EQ(last->imageState(), EmoticonLayoutItem::NoImage);

    // Scrolling to the end brings the last cell into view, and painting it there starts its
    // request.
    picker.verticalScrollBar()->setValue(picker.verticalScrollBar()->maximum());
    picker.widget()->repaint();
    ASSERT_TRUE(eventually([&] { return last->imageState() == EmoticonLayoutItem::ImagePresent; }));
    EXPECT_FALSE(last->image().isNull());
}

TEST_F(ReactionPickerTest, ThePickerIsShownOnlyWhileTheUserMayReact)
{
    MessageHostNeeds unknown(987654, -1, bob->viewContext());
    ReactToTextMessageActionWidget hidden(&unknown, &host);
    // isHidden() reads the picker's own state; isVisible() would also depend on its parents being
    // shown.
    EXPECT_TRUE(hidden.isHidden());

    MessageHostNeeds needs(messageId, -1, bob->viewContext());
    ReactToTextMessageActionWidget picker(&needs, &host);
    EXPECT_FALSE(picker.isHidden());

    // A message that reaches the engine while the picker exists makes it visible.
    ASSERT_TRUE(bob->logout());
    const qint64 later = testkit::postTextMessage(*alice, design, QStringLiteral("while bob was away"), *alice);
    ASSERT_GT(later, 0);
    MessageHostNeeds arriving(later, -1, bob->viewContext());
    ReactToTextMessageActionWidget waiting(&arriving, &host);
    EXPECT_TRUE(waiting.isHidden());
    ASSERT_TRUE(bob->loginAndSync(SyncTimeoutMs));
    EXPECT_TRUE(eventually([&] { return !waiting.isHidden(); }));

    // The permission follows the engine: a deleted message can no longer be reacted to.
    bob->viewContext()->network()->sendUserTriggeredRequest(
        csp::DeleteTextMessageRequest(csp::Request::nextRequestId(), messageId), bob->viewContext());
    // This picker was visible earlier in the test, so the change can only come from the deletion
    // reaching bob's engine.
    EXPECT_TRUE(eventually([&] { return picker.isHidden(); }));
}

TEST_F(ReactionPickerTest, TheCellUnderThePointerGetsOneOverlayAndTwoWhilePressed)
{
    MessageHostNeeds needs(messageId, -1, bob->viewContext());
    ReactToTextMessageActionWidget *picker = openMenu(&needs);
    QWidget *content = picker->widget();
    const QList<EmoticonLayoutItem *> cells = picker->cells();
    const QRect hovered = cells.at(1)->geometry();
    const QRect other = cells.at(2)->geometry();
    // A corner pixel lies outside the emoticon's square.
    const auto pixelAt = [&](const QRect &cell) { return content->grab(cell).toImage().pixelColor(1, 1); };
    const QColor background = pixelAt(hovered);
    // Two idle cells must look alike first, since one cell's background is later used to judge the
    // other.
    ASSERT_EQ(pixelAt(other), background);
    const auto pointerTo = [&](const QRect &cell, Qt::MouseButtons buttons, QEvent::Type type) {
        const QPoint at = cell.center();
        const QPointF global = content->mapToGlobal(QPointF(at));
        // The cursor moves along with the events sent, so code that asks QCursor and code that
        // reads the event see the same place.
        QCursor::setPos(global.toPoint());
        // Entering takes two events: the hover event here, then a mouse move, because the type is
        // switched before the mouse event is built.
        if (type == QEvent::HoverEnter) {
            QHoverEvent enter(QEvent::HoverEnter, QPointF(at), global, QPointF(at));
            QApplication::sendEvent(content, &enter);
            type = QEvent::MouseMove;
        }
        QMouseEvent event(type, QPointF(at), QPointF(at), global,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(content, &event);
    };

    // Black (light scheme) or white (dark) at alpha 16 laid over the background, then
    // once more: an overlay of alpha 16 / 255, then of 16 + 16 x (1 - 16 / 255) = 31.
    const int target = MPalette::instance(content)->isDark() ? 255 : 0;
    // On a white background in the light scheme, alpha 16 gives 255 - 16 = 239 and alpha 31 gives
    // 224. The tolerance of 2 used below absorbs the rounding of 8-bit blending.
    const auto expected = [&](double alpha) {
        return background.red() + (target - background.red()) * alpha / 255.0;
    };
    pointerTo(hovered, Qt::NoButton, QEvent::HoverEnter);
    EXPECT_NEAR(pixelAt(hovered).red(), expected(16), 2);
    EXPECT_EQ(pixelAt(other), background);

    // Moving on to the next cell moves the highlight with it.
    pointerTo(other, Qt::NoButton, QEvent::MouseMove);
    EXPECT_EQ(pixelAt(hovered), background);
    EXPECT_NEAR(pixelAt(other).red(), expected(16), 2);

    // Pressing adds the second overlay to the cell under the pointer only, and the cell left
    // earlier stays at the plain background.
    pointerTo(other, Qt::LeftButton, QEvent::MouseButtonPress);
    EXPECT_NEAR(pixelAt(other).red(), expected(31), 2);
    EXPECT_EQ(pixelAt(hovered), background);
}

} // namespace
