/*
 * Checks room search on four local rooms with known hits, first through SearchHelper alone and
 * then through SearchWidgetImpl. The clock is manual, so searches and the typing delay move on
 * only when a test advances it; waitForSearchEnd does so until helper and rooms are idle. SetUp
 * answers the scheme request from `scheme` and logs each request to show a room in `shown`, where
 * tests read which room or message the view was sent to. Positions are compared as strings from
 * where(), such as "3:4/6".
 */
#include "RoomPool.h"
#include "application_config/ApplicationConfig.h"
#include "impl/SearchConfig.h"
#include "impl/SearchHelper.h"
#include "impl/SearchOptionsWidget.h"
#include "impl/SearchTextLineEdit.h"
#include "impl/SearchTextLineEditToolBar.h"
#include "impl/SearchWidgetImpl.h"
#include "SelectRoomsDialog.h"
#include "SelectRoomsWidget.h"
#include "search/TextMessageSearch.h"
#include "time_util/GreenTimer.h"
#include "widgets/animated_indicators/ProgressSpinner.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonBar.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/label/MLabel.h"

#include "testkit/LocalRoomsFixture.h"
#include "testkit/ManualGreenTimerClock.h"
#include "testkit/WidgetClick.h"

#include <QKeyEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace search_view_kit_impl;

namespace {

// Rooms in room-list order 1, 2, 3, 4 (newest activity first); "needle" twice in room 1,
// never in room 2, three times in room 3 and once in room 4.
class SearchTest : public testkit::LocalRoomsFixture
{
protected:
    void registerConfigSections() override
    {
        // SetUp does not make the clock itself, so this hook has to have run before a test
        // advances it.
        clock = std::make_unique<testkit::ManualGreenTimerClock>();
        ApplicationConfig::global()->registerProfileConfigSection(SearchConfig());
    }

    void SetUp() override
    {
        LocalRoomsFixture::SetUp();
        // The lambda reads `scheme` when the signal is emitted, so a test can still change it
        // after SetUp, provided it does so before the helper asks.
        QObject::connect(context(), &ViewContext::uiSchemeTypeRequested, context(),
                         [this](UiSchemeType *out) { *out = scheme; });
        QObject::connect(context(), &ViewContext::showRoomWidgetRequested, context(),
                         [this](const ShowRoomWidgetSpec &spec) { shown << spec; });
        // Message ids run on from 100: room 1 gets 100 to 102, room 2 gets 103, room 3 gets 104 to
        // 107 and room 4 gets 108 and 109. The first id of each room is its "hay", so 100 is a
        // message without the phrase; tests below rely on that.
        const std::pair<qint64, int> hits[] = {{1, 2}, {2, 0}, {3, 3}, {4, 1}};
        qint64 messageId = 100;
        for (const auto &[roomId, count] : hits) {
            addPublicRoom(roomId, QStringLiteral("Room %1").arg(roomId), 1000);
            // The "hay" is each room's newest message and sets the list order: 49900 for room 1
            // down to 49600 for room 4. The needles lie near 40000, so their number cannot change
            // the order.
            QList<TextMessage> messages{message(messageId++, roomId, BobId, QStringLiteral("hay"), 50000 - roomId * 100)};
            for (int i = 0; i < count; ++i)
                messages << message(messageId++, roomId, BobId, QStringLiteral("a needle here"), 40000 - roomId * 100 + i);
            addMessages(messages);
        }
    }

    void TearDown() override
    {
        // The base goes first: what it destroys may still hold green timers, so the clock has to
        // outlive it.
        LocalRoomsFixture::TearDown();
        clock.reset();
    }

    TextMessageSearch *searchOf(qint64 roomId) { return model()->roomPool()->getOrCreateCRoom(roomId)->textMessageSearch(); }

    // A failed ASSERT_TRUE leaves only this helper, so after a timeout the calling test is marked
    // as failed but runs on.
    void waitForSearchEnd(const SearchHelper &helper)
    {
        // The rooms' searches run in steps of the green timers; the last room started may
        // still run when the queue is empty.
        ASSERT_TRUE(testkit::waitUntil([&] {
            // Each poll moves the clock by 100; otherwise the timers would stand still and the
            // wait could not succeed.
            clock->advance(100);
            bool anyRoomSearching = false;
            for (qint64 roomId : {1, 2, 3, 4})
                anyRoomSearching = anyRoomSearching || searchOf(roomId)->isSearching();
            return !helper.isSearching() && !anyRoomSearching;
        }));
    }

    // "room:index" of the current hit, and the widget's numbering.
    static QString where(const SearchHelper &helper)
    {
        // The index counts from 0 across the searched rooms. Room 3's first hit follows two in
        // room 1, so it has index 2 and reads "3:3/6". Without a hit the index is -1 and reads as
        // 0.
        return QStringLiteral("%1:%2/%3")
            .arg(helper.currentRoomId())
            .arg(helper.currentSearchResultIndex() + 1)
            .arg(helper.searchResultsCount());
    }

    std::unique_ptr<testkit::ManualGreenTimerClock> clock;
    UiSchemeType scheme = UiSchemeType::Single;
    QList<ShowRoomWidgetSpec> shown;
};

// Without hits the index is -1, not 0, and no room is shown, although the Single scheme would show
// a first hit at once.
TEST_F(SearchTest, APhraseFoundNowhereEndsIdle)
{
    SearchHelper helper(context(), nullptr);
    helper.requestSearch(QStringLiteral("absent"), false, {});
    waitForSearchEnd(helper);
    EXPECT_EQ(helper.searchResultsCount(), 0);
    EXPECT_EQ(helper.currentSearchResultIndex(), -1);
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(SearchTest, SteppingWalksTheHitsInRoomListOrderAndWrapsAround)
{
    SearchHelper helper(context(), nullptr);
    helper.requestSearch(QStringLiteral("needle"), false, {});
    waitForSearchEnd(helper);
    EXPECT_EQ(where(helper), QStringLiteral("1:1/6"));
    // In the Single scheme the first hit is shown at once.
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last().m_roomId, 1);

    // findPrev counts up and findNext counts down. From 1/6, five findPrev calls reach 6/6 in room
    // 4 and the sixth wraps to 1/6; room 2 has no hits and is stepped over. findNext then wraps
    // straight to 6/6 and walks the same hits back.
    const std::pair<void (SearchHelper::*)(), const char *> steps[] = {
        {&SearchHelper::findPrev, "1:2/6"}, {&SearchHelper::findPrev, "3:3/6"}, {&SearchHelper::findPrev, "3:4/6"},
        {&SearchHelper::findPrev, "3:5/6"}, {&SearchHelper::findPrev, "4:6/6"}, {&SearchHelper::findPrev, "1:1/6"},
        {&SearchHelper::findNext, "4:6/6"}, {&SearchHelper::findNext, "3:5/6"}, {&SearchHelper::findNext, "3:4/6"},
        {&SearchHelper::findNext, "3:3/6"}, {&SearchHelper::findNext, "1:2/6"}, {&SearchHelper::findNext, "1:1/6"},
    };
    for (const auto &[step, expected] : steps) {
        (helper.*step)();
        EXPECT_EQ(where(helper), QString::fromLatin1(expected));
        EXPECT_EQ(shown.last().m_roomId, helper.currentRoomId());
    }
    // Only the current room holds a current index.
    EXPECT_EQ(searchOf(3)->currentSearchResultIndex(), -1);
    EXPECT_EQ(searchOf(4)->currentSearchResultIndex(), -1);
}

// With room 3 alone the total is 3 rather than 6, and findNext from 1/3 wraps to 3/3 in the same
// room.
TEST_F(SearchTest, OneRoomWithHitsWrapsInsideIt)
{
    SearchHelper helper(context(), nullptr);
    helper.requestSearch(QStringLiteral("needle"), true, {3});
    waitForSearchEnd(helper);
    EXPECT_EQ(where(helper), QStringLiteral("3:1/3"));
    helper.findNext();
    EXPECT_EQ(where(helper), QStringLiteral("3:3/3"));
    helper.findPrev();
    EXPECT_EQ(where(helper), QStringLiteral("3:1/3"));
}

// The ids are given as 4, 1, yet numbering starts in room 1 with hits 1 and 2, so two findPrev
// calls reach room 4's hit as 3/3. Room 3 is not searched and its three needles do not count.
TEST_F(SearchTest, SelectedRoomsAreSearchedByIdAndNumberedInRoomListOrder)
{
    SearchHelper helper(context(), nullptr);
    helper.requestSearch(QStringLiteral("needle"), true, {4, 1});
    waitForSearchEnd(helper);
    EXPECT_EQ(helper.searchResultsCount(), 3);
    EXPECT_EQ(searchOf(3)->searchResultsCount(), 0);
    helper.findPrev();
    helper.findPrev();
    EXPECT_EQ(where(helper), QStringLiteral("4:3/3"));
}

TEST_F(SearchTest, OpeningARoomMovesTheCurrentHitOnlyToARoomWithHits)
{
    scheme = UiSchemeType::Split;
    SearchHelper helper(context(), nullptr);
    helper.requestSearch(QStringLiteral("needle"), false, {});
    waitForSearchEnd(helper);
    ASSERT_EQ(helper.currentRoomId(), 1);

    // Room 2 has no hits, so showing it leaves the current hit in room 1. Showing room 3 moves it
    // to that room's first hit, number 3 of 6, and room 1 gives up its index.
    context()->showRoom(2);
    EXPECT_EQ(helper.currentRoomId(), 1);
    context()->showRoom(3);
    EXPECT_EQ(where(helper), QStringLiteral("3:3/6"));
    EXPECT_EQ(searchOf(1)->currentSearchResultIndex(), -1);
    // Message 100 is room 1's "hay" and no hit, so going to it leaves the current hit in room 3.
    context()->showTextMessageInRoom(100);
    EXPECT_EQ(helper.currentRoomId(), 3);
}

TEST_F(SearchTest, AMessageNumberFindsThatMessage)
{
    SearchHelper helper(context(), nullptr);
    // Message 100 reads "hay", so the one hit can only come from taking "#100" as a message
    // number, not as text.
    helper.requestSearch(QStringLiteral("#100"), true, {1});
    waitForSearchEnd(helper);
    ASSERT_EQ(helper.searchResultsCount(), 1);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last().m_textMessageIdToScrollTo, 100);
}

TEST_F(SearchTest, ClosingClearsEveryRoomsHitsAndThePhrase)
{
    auto helper = std::make_unique<SearchHelper>(context(), nullptr);
    helper->requestSearch(QStringLiteral("needle"), false, {});
    waitForSearchEnd(*helper);
    EXPECT_EQ(model()->roomPool()->roomsSearchPhrase(), QStringLiteral("needle"));
    // Destroying the helper is what closes the search. The phrase and the hits live in the room
    // pool and its rooms, which outlive the helper, so it has to clear them there.
    helper.reset();
    EXPECT_TRUE(model()->roomPool()->roomsSearchPhrase().isEmpty());
    for (qint64 roomId : {1, 2, 3, 4}) {
        EXPECT_EQ(searchOf(roomId)->searchResultsCount(), 0);
        EXPECT_EQ(searchOf(roomId)->currentSearchResultIndex(), -1);
    }
}

// The search is not waited for, so `alice` goes while it may still be running. There is no
// explicit expectation: the test passes if destroying the helper afterwards does not crash.
TEST_F(SearchTest, AHelperThatOutlivesItsProfileGoesQuietly)
{
    auto helper = std::make_unique<SearchHelper>(context(), nullptr);
    helper->requestSearch(QStringLiteral("needle"), false, {});
    alice.reset();
    helper.reset();
}

class SearchWidgetTest : public SearchTest
{
protected:
    std::unique_ptr<SearchWidgetImpl> makeWidget()
    {
        auto widget = std::make_unique<SearchWidgetImpl>(context(), nullptr);
        widget->resize(320, 90);
        // The widget has to be shown, since isVisible() is false for any child of a hidden window
        // and the tests check the tool bar with it.
        widget->show();
        return widget;
    }

    static QString matchText(SearchWidgetImpl *widget) { return widget->lineEdit()->toolBar()->matchLabel()->text(); }
};

TEST_F(SearchWidgetTest, TypingIsDebouncedAndReturnSearchesAtOnce)
{
    auto widget = makeWidget();
    SearchHelper *helper = widget->searchHelper();
    QTest::keyClicks(widget->lineEdit(), QStringLiteral("ne"));
    // Two characters are too few to start the wait; the third one starts it.
    EXPECT_FALSE(widget->debounceTimer()->isActive());
    QTest::keyClicks(widget->lineEdit(), QStringLiteral("e"));
    EXPECT_TRUE(widget->debounceTimer()->isActive());
    clock->advance(1400);
    EXPECT_TRUE(helper->searchPhrase().isNull());
    // A fourth key restarts the wait.
    QTest::keyClicks(widget->lineEdit(), QStringLiteral("d"));
    // Counted from the third key this is 2800, well past the delay, so a phrase that is still null
    // proves the restart. The search comes within the next 150, which puts the delay between 1400
    // and 1550.
    clock->advance(1400);
    EXPECT_TRUE(helper->searchPhrase().isNull());
    clock->advance(150);
    EXPECT_EQ(helper->searchPhrase(), QStringLiteral("need"));
    EXPECT_EQ(SearchConfig::getFrom(profile()).m_searchPhrase, QStringLiteral("need"));

    // Two characters cancel a pending search.
    widget->lineEdit()->setText(QStringLiteral("nee"));
    widget->lineEdit()->setText(QStringLiteral("ne"));
    // 2000 is longer than the delay, so a timer left running would have replaced "need" by now.
    clock->advance(2000);
    EXPECT_EQ(helper->searchPhrase(), QStringLiteral("need"));

    // The spaces around the phrase are trimmed, and Return searches without any advance of the
    // clock.
    widget->lineEdit()->setText(QStringLiteral("  needle "));
    QTest::keyClick(widget->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(helper->searchPhrase(), QStringLiteral("needle"));
    EXPECT_EQ(SearchConfig::getFrom(profile()).m_searchPhrase, QStringLiteral("needle"));
    waitForSearchEnd(*helper);
    EXPECT_EQ(matchText(widget.get()), QStringLiteral("1/6"));
    EXPECT_EQ(widget->lineEdit()->toolBar()->progressSpinner(), nullptr);

    // Three spaces pass the length test and reset the search.
    widget->lineEdit()->setText(QStringLiteral("   "));
    clock->advance(1600);
    EXPECT_TRUE(helper->searchPhrase().isNull());
    EXPECT_EQ(matchText(widget.get()), QStringLiteral("0/0"));
}

TEST_F(SearchWidgetTest, ClearingEmptiesTheFieldAndResetsAtOnce)
{
    auto widget = makeWidget();
    widget->lineEdit()->setText(QStringLiteral("needle"));
    QTest::keyClick(widget->lineEdit(), Qt::Key_Return);
    waitForSearchEnd(*widget->searchHelper());
    // Two steps from 1/6 move the current hit to 3/6, so clearing has to reset more than a fresh
    // search.
    widget->searchHelper()->findPrev();
    widget->searchHelper()->findPrev();
    EXPECT_EQ(matchText(widget.get()), QStringLiteral("3/6"));
    SearchTextLineEditToolBar *toolBar = widget->lineEdit()->toolBar();
    ASSERT_TRUE(toolBar->isVisible());

    testkit::leftClick(toolBar->clearButton());
    EXPECT_TRUE(widget->lineEdit()->text().isEmpty());
    EXPECT_FALSE(toolBar->isVisible());
    // The field empties and the tool bar hides on the click itself; the phrase is checked after a
    // single tick, without an advance by the typing delay.
    clock->tick();
    EXPECT_TRUE(widget->searchHelper()->searchPhrase().isNull());
    EXPECT_TRUE(model()->roomPool()->roomsSearchPhrase().isEmpty());
    EXPECT_EQ(SearchConfig::getFrom(profile()).m_searchPhrase, QString());
}

TEST_F(SearchWidgetTest, AStoredPhraseIsShownWithoutSearching)
{
    SearchConfig config;
    config.m_searchPhrase = QStringLiteral("needle");
    // Saved before the widget is made, because the field already holds the stored phrase when
    // makeWidget returns.
    config.saveTo(profile());
    auto widget = makeWidget();
    EXPECT_EQ(widget->lineEdit()->text(), QStringLiteral("needle"));
    // 5000 is several times the typing delay, so filling the field from the config must not have
    // started it.
    clock->advance(5000);
    EXPECT_TRUE(widget->searchHelper()->searchPhrase().isNull());
    EXPECT_TRUE(widget->lineEdit()->toolBar()->isVisible());
    EXPECT_FALSE(widget->lineEdit()->toolBar()->matchLabel()->isVisible());
}

TEST_F(SearchWidgetTest, EscapeReleasedClosesTheWidget)
{
    // Ownership is given up because the widget deletes itself on Escape; a unique_ptr would delete
    // it a second time. The QPointer turns null once the widget is gone.
    auto *widget = makeWidget().release();
    QPointer<SearchWidgetImpl> guard(widget);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    EXPECT_FALSE(guard.isNull());
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
    // The deletion may wait for the event loop, so it is polled for rather than expected at once.
    EXPECT_TRUE(testkit::waitUntil([&] { return guard.isNull(); }));
}

TEST_F(SearchWidgetTest, RoomOptionsRestartTheSearchOnlyWhenTheyChange)
{
    auto widget = makeWidget();
    SearchOptionsWidget *options = widget->optionsWidget();
    QSignalSpy changes(options, &SearchOptionsWidget::optionsChanged);
    const QList<MButton *> buttons = options->buttonBar()->buttons();
    ASSERT_EQ(buttons.size(), 3);
    EXPECT_EQ(buttons.at(2)->text(), QStringLiteral("Selected ") + QChar(0x25BC));

    // The current room is set before the click, as the second button searches that room: hence the
    // set {3}.
    setCurrentRoom(3);
    buttons.at(1)->click();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(options->isSearchSpecifiedRooms());
    EXPECT_EQ(options->searchRoomIds(), FlatSet<qint64>({3}));

    buttons.at(2)->click();
    EXPECT_EQ(changes.count(), 2);
    SelectRoomsDialog *dialog = nullptr;
    // The click hands back no pointer to the dialog, so it is looked for among all widgets. A
    // failed cast sets `dialog` to null again, so it ends up set only when a dialog was found.
    ASSERT_TRUE(testkit::waitUntil([&] {
        for (QWidget *w : QApplication::allWidgets())
            if ((dialog = qobject_cast<SelectRoomsDialog *>(w)))
                return true;
        return false;
    }));
    EXPECT_TRUE(dialog->selectRoomsWidget()->selectedRoomIds().isEmpty());
    // Unchanged selection: nothing to search again.
    dialog->okButton()->click();
    EXPECT_EQ(changes.count(), 2);
}

} // namespace
