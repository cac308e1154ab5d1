/*
 * Checks the widgets that make up a room entry: the message preview, its time label, the search
 * highlights, the background and the status indicator. Two plain tests run tables of cases through
 * static helpers. The others build widgets on the fixture's model, change rooms, messages,
 * searches or the current room, and read back what the widgets show. The UI scheme they see is a
 * member of the fixture class, so a test can switch it midway.
 */
#include "../fixtures/NavigationFixture.h"

#include "RoomDisplayNameLabel.h"
#include "RoomPool.h"
#include "impl/CompactRoomItemWidget.h"
#include "impl/DateChangeNotifier.h"
#include "impl/LastTextMessageTextLabel.h"
#include "impl/LastTextMessageTimeLabel.h"
#include "impl/NavigationPaneConfig.h"
#include "impl/RoomItemUtil.h"
#include "impl/RoomItemWidget.h"
#include "impl/SearchEntriesCountIndicatorWidget.h"
#include "intercom/IntercomState.h"
#include "palette/MPalette.h"
#include "search/TextMessageSearch.h"

#include "testkit/LogCapture.h"

#include <QApplication>
#include <QDateTime>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QLocale>
#include <QTimer>

#include <gtest/gtest.h>

using namespace navigation_pane_impl;

namespace navigation_test {
namespace {

// What the highlights cover: the highlighted substrings, in order.
QStringList highlighted(const QString &text, const QList<TextHighlight> &highlights)
{
    // Comparing the covered text instead of raw offsets shows at once whether a highlight has
    // slipped off its characters.
    QStringList parts;
    for (const TextHighlight &h : highlights)
        parts << text.mid(h.textStart(), h.textLength());
    return parts;
}

// Each case gives a highlight on the raw text and the substring it must cover after collapsing.
// For "ab  cd" the highlight at 4 has to move to 3, because the run before it lost one space. A
// leading run shrinks to one space and is not trimmed away.
TEST(WhiteSpaceCollapseTest, HighlightsFollowTheCharactersThatRemain)
{
    struct Case
    {
        const char *text;
        int start;
        int length;
        const char *collapsed;
        const char *covered;
    };
    const Case cases[] = {
        {"ab  cd", 0, 2, "ab cd", "ab"},            // before a run: unchanged
        {"ab  cd", 4, 2, "ab cd", "cd"},            // after a run: moves left by what the run lost
        {"ab \t\n cd", 1, 6, "ab cd", "b c"},       // spanning a run: shorter by what went inside
        {"a\n\nb", 1, 2, "a b", " "},               // inside the run: its surviving space
        {"  lead", 0, 6, " lead", " lead"},
        {"x y", 0, 3, "x y", "x y"},
    };
    for (const Case &c : cases) {
        TextHighlight h;
        h.setTextStart(c.start);
        h.setTextLength(c.length);
        QList<TextHighlight> highlights{h};
        // The highlights are adjusted in place, so the list has to be read after this call.
        const QString result = LastTextMessageTextLabel::collapseWhiteSpace(QString::fromUtf8(c.text), &highlights);
        EXPECT_EQ(result, QString::fromUtf8(c.collapsed)) << c.text;
        EXPECT_EQ(highlighted(result, highlights), QStringList{QString::fromUtf8(c.covered)}) << c.text;
    }
}

// The expected colour is red when the own user talks or streams, orange when only others do, and
// an invalid QColor when nobody does.
TEST(RoomItemUtilTest, TintFollowsWhoTalksOrStreams)
{
    constexpr qint64 me = 7;
    struct Case
    {
        FlatSet<qint64> talk;
        FlatSet<qint64> stream;
        FlatSet<qint64> listen;
        QColor expected;
    };
    const Case cases[] = {
        {{}, {}, {}, QColor()},
        {{}, {}, {me, 3}, QColor()},               // listening alone plays no part
        {{me}, {}, {}, QColor(255, 0, 0)},
        {{}, {3, me}, {}, QColor(255, 0, 0)},
        {{3}, {4, 9}, {}, QColor(255, 128, 0)},
        {{2, me, 9}, {5}, {}, QColor(255, 0, 0)},  // mine wins over others streaming
        {{}, {5}, {}, QColor(255, 128, 0)},
    };
    for (const Case &c : cases) {
        // The constructor takes the listeners first, then the talkers, and the streamers last,
        // which differs from the field order of Case.
        const RoomIntercomSummary summary(c.listen, c.talk, {}, c.stream);
        EXPECT_EQ(RoomItemUtil::indicatorColor(summary, me), c.expected);
    }
}

class ItemsTest : public NavigationFixture
{
protected:
    void SetUp() override
    {
        NavigationFixture::SetUp();
        // The handler reads the member at each request, so assigning to scheme takes effect
        // without connecting again.
        QObject::connect(context(), &ViewContext::uiSchemeTypeRequested, context(),
                         [this](UiSchemeType *out) { *out = scheme; });
    }

    TextMessageSearch *searchOf(qint64 roomId) { return model()->roomPool()->getOrCreateCRoom(roomId)->textMessageSearch(); }

    // Runs the room's message search to its end.
    void search(qint64 roomId, const QString &phrase)
    {
        TextMessageSearch *s = searchOf(roomId);
        // The search finishes later, through the event loop. A timeout here ends this helper only,
        // and the calling test goes on to its own checks.
        s->setSearchOptions(TextMessageSearchCriteria(phrase, false), TextMessageSearchEntityTypes::all());
        ASSERT_TRUE(testkit::waitUntil([&] { return !s->isSearching(); }));
    }

    // Without a time zone argument QDateTime takes local time, which matches the local dates the
    // labels are compared with.
    static qint64 millisAt(const QDate &date, const QTime &time) { return QDateTime(date, time).toMSecsSinceEpoch(); }

    UiSchemeType scheme = UiSchemeType::Single;
};

// The preview joins all lines, collapses each run of white space to one space and keeps the
// trailing one. Alice is the user of this fixture, so her message gets the "You: " prefix. The
// last argument of message 12 makes it a comment on message 10.
TEST_F(ItemsTest, PreviewShowsTheLastTopLevelMessageOnOneLine)
{
    addPublicRoom(1, QStringLiteral("General"));
    LastTextMessageTextLabel preview(1, model(), nullptr);
    LastTextMessageTimeLabel time(1, model(), nullptr);
    EXPECT_EQ(preview.text(), QString());
    EXPECT_EQ(time.text(), QString());

    addMessages({message(10, 1, BobId, QStringLiteral("first  line\n\n\tsecond line "), 2000)});
    EXPECT_EQ(preview.text(), QStringLiteral("first line second line "));
    EXPECT_EQ(preview.shownTextMessageId(), 10);

    addMessages({message(11, 1, AliceId, QStringLiteral("mine"), 3000)});
    EXPECT_EQ(preview.text(), QStringLiteral("You: mine"));

    // A comment inside a discussion is no top-level message.
    addMessages({message(12, 1, BobId, QStringLiteral("a comment"), 4000, 10)});
    EXPECT_EQ(preview.text(), QStringLiteral("You: mine"));

    // With 11 gone the preview falls back to 10, although the comment 12 is newer.
    engine()->textMessageEngine()->deleteTextMessageByTextMessageId(11);
    EXPECT_EQ(preview.shownTextMessageId(), 10);
}

// The highlights have to survive two shifts. The second hit starts at 21 in the raw message, loses
// 2 to the collapsed runs before it and gains 5 from "You: ", so it ends up at 24.
TEST_F(ItemsTest, SearchHitsInThePreviewKeepTheirCharactersAfterPrefixAndCollapse)
{
    addPublicRoom(1, QStringLiteral("General"));
    addMessages({message(10, 1, AliceId, QStringLiteral("Deploy  the\n\nrocket, deploy!"), 2000)});
    LastTextMessageTextLabel preview(1, model(), nullptr);
    search(1, QStringLiteral("deploy"));
    // Both occurrences in the single message count, and the match ignores case.
    ASSERT_EQ(searchOf(1)->searchResultsCount(), 2);
    ASSERT_EQ(preview.text(), QStringLiteral("You: Deploy the rocket, deploy!"));
    // The list starts with the later hit, so its order is not that of the text.
    EXPECT_EQ(highlighted(preview.text(), preview.textHighlights()), QStringList({"deploy", "Deploy"}));

    searchOf(1)->setCurrentSearchResultIndex(0);
    const MPalette *palette = MPalette::instance(&preview);
    const QList<TextHighlight> highlights = preview.textHighlights();
    ASSERT_EQ(highlights.size(), 2);
    // The current hit is found by its colour, so the test does not depend on which of the two
    // index 0 stands for. The other one must then have the ordinary search colour.
    const int current = highlights.at(0).textBackgroundColor() == palette->highlightSearch(true) ? 0 : 1;
    EXPECT_EQ(highlights.at(current).textBackgroundColor(), palette->highlightSearch(true));
    EXPECT_EQ(highlights.at(1 - current).textBackgroundColor(), palette->highlightSearch(false));

    searchOf(1)->reset();
    EXPECT_TRUE(preview.textHighlights().isEmpty());
}

// The label shows a time for a message of today and a date for an older one. While a search runs
// it describes the message that was hit, here the one from three days ago, and after the reset it
// returns to the latest message.
TEST_F(ItemsTest, TimeOfTodayDateOtherwiseAndTheHitsMessageDuringASearch)
{
    const QDate today = QDate::currentDate();
    addPublicRoom(1, QStringLiteral("General"));
    addMessages({message(10, 1, BobId, QStringLiteral("needle"), millisAt(today.addDays(-3), QTime(9, 15))),
                 message(11, 1, BobId, QStringLiteral("latest"), millisAt(today, QTime(0, 0, 1)))});
    LastTextMessageTimeLabel time(1, model(), nullptr);
    EXPECT_EQ(time.text(), QLocale::system().toString(QTime(0, 0, 1), QLocale::ShortFormat));

    search(1, QStringLiteral("needle"));
    EXPECT_EQ(time.text(), QLocale::system().toString(today.addDays(-3), QLocale::ShortFormat));
    searchOf(1)->reset();
    EXPECT_EQ(time.text(), QLocale::system().toString(QTime(0, 0, 1), QLocale::ShortFormat));
}

// The notifier is one shared object with a single-shot timer, so it has to be aimed at the coming
// midnight, not run at a fixed interval.
TEST_F(ItemsTest, OneNotifierWaitsForTheNextLocalMidnight)
{
    DateChangeNotifier *notifier = DateChangeNotifier::instance();
    EXPECT_EQ(DateChangeNotifier::instance(), notifier);
    const QDateTime now = QDateTime::currentDateTime();
    // Building tomorrow's midnight as a date, instead of adding 24 hours, also gives the right
    // span on days when the clocks change.
    const qint64 toMidnight = now.msecsTo(QDateTime(now.date().addDays(1), QTime(0, 0)));
    ASSERT_TRUE(notifier->timer()->isActive());
    EXPECT_TRUE(notifier->timer()->isSingleShot());
    // A coarse timer may run up to 5 % of its interval late.
    EXPECT_NEAR(double(notifier->timer()->remainingTime()), double(toMidnight), 60000 + toMidnight * 0.05);

    // Labels follow the signal: a message written before today turns into its date.
    addPublicRoom(1, QStringLiteral("General"));
    addMessages({message(10, 1, BobId, QStringLiteral("x"), millisAt(QDate::currentDate(), QTime(0, 0)))});
    LastTextMessageTimeLabel time(1, model(), nullptr);
    // The placeholder can only disappear if the label computes its text again on the signal.
    time.setText(QStringLiteral("stale"));
    emit notifier->dateChanged();
    EXPECT_NE(time.text(), QStringLiteral("stale"));
}

TEST_F(ItemsTest, TheCurrentRoomIsHighlightedInTheSingleSchemeOnly)
{
    addPublicRoom(1, QStringLiteral("General"));
    addPublicRoom(2, QStringLiteral("Design"));
    RoomItemWidget first(1, context(), nullptr);
    CompactRoomItemWidget second(2, context(), nullptr);
    const QColor highlight = MPalette::instance(&first)->qpalette().color(QPalette::Highlight);

    setCurrentRoom(1);
    EXPECT_EQ(first.backgroundColor(), highlight);
    EXPECT_EQ(second.backgroundColor(), QColor(Qt::transparent));
    setCurrentRoom(2);
    EXPECT_EQ(first.backgroundColor(), QColor(Qt::transparent));
    EXPECT_EQ(second.backgroundColor(), highlight);

    // Nothing announces the new scheme, so the item has to ask for it when its background colour
    // is read.
    scheme = UiSchemeType::Split;
    EXPECT_EQ(second.backgroundColor(), QColor(Qt::transparent));
}

// The phrase on the room pool marks the room name, while the message search inside the room drives
// the hit indicator, and each is cleared separately. "SIGN" matches without regard to case at
// offset 2 of "Design design". The second word contains it too, at 9, but only the first match is
// highlighted.
TEST_F(ItemsTest, SearchHighlightsTheNameAndCountsTheRoomsHits)
{
    addPublicRoom(1, QStringLiteral("Design design"));
    QList<TextMessage> messages;
    for (int i = 0; i < 12; ++i)
        messages << message(100 + i, 1, BobId, QStringLiteral("note %1").arg(i), 2000 + i);
    addMessages(messages);
    RoomItemWidget item(1, context(), nullptr);
    item.show();
    EXPECT_TRUE(item.searchEntriesIndicator()->isHidden());

    model()->roomPool()->setRoomsSearchPhrase(QStringLiteral("SIGN"));
    // The name highlight arrives after a delay, whereas the later clearing is expected at once.
    ASSERT_TRUE(testkit::waitUntil([&] { return !item.nameLabel()->textHighlights().isEmpty(); }));
    ASSERT_EQ(item.nameLabel()->textHighlights().size(), 1);
    EXPECT_EQ(item.nameLabel()->textHighlights().first().textStart(), 2);
    EXPECT_EQ(item.nameLabel()->textHighlights().first().textLength(), 4);

    search(1, QStringLiteral("note"));
    EXPECT_FALSE(item.searchEntriesIndicator()->isHidden());
    EXPECT_FALSE(item.searchEntriesIndicator()->drawImage().isNull());

    searchOf(1)->reset();
    EXPECT_TRUE(item.searchEntriesIndicator()->isHidden());
    model()->roomPool()->setRoomsSearchPhrase(QString());
    EXPECT_TRUE(item.nameLabel()->textHighlights().isEmpty());
}

// The kind of status widget depends on the room: the peer's presence for a private room of two,
// the online count for a public one, and a bare QWidget plus a log line for a private room with
// three members.
TEST_F(ItemsTest, CompactItemsShowThePeersPresenceOrLogAPrivateRoomOfOtherSize)
{
    addPrivateRoom(1, BobId);
    addPublicRoom(2, QStringLiteral("General"));
    // Created through the engine directly, because three members are needed and addPrivateRoom()
    // takes a single peer.
    engine()->roomEngine()->createRoom(Room(3, RoomType::Private, QString(), RoomProperties(), 1000, 1000),
                                       UserToRoomRelationSet({UserToRoomRelation(AliceId, 3, {}),
                                                              UserToRoomRelation(BobId, 3, {}),
                                                              UserToRoomRelation(CarolId, 3, {})}));
    CompactRoomItemWidget privateItem(1, context(), nullptr);
    // Comparing class names through the meta object avoids a dependency on the indicator classes.
    EXPECT_EQ(QString::fromLatin1(privateItem.statusWidget()->metaObject()->className()),
              QStringLiteral("UserPresenceIndicatorWidget"));
    CompactRoomItemWidget publicItem(2, context(), nullptr);
    EXPECT_EQ(QString::fromLatin1(publicItem.statusWidget()->metaObject()->className()),
              QStringLiteral("InRoomOnlineUsersCountIndicatorWidget"));

    // The capture must exist before the item, which writes its message during construction.
    testkit::LogCapture log;
    CompactRoomItemWidget crowded(3, context(), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("Only 2 users expected in a private room, but found 3")));
    EXPECT_EQ(QString::fromLatin1(crowded.statusWidget()->metaObject()->className()), QStringLiteral("QWidget"));
}

// Both items get the same double click and share one spy, so the count of 1 is the sum over the
// two.
TEST_F(ItemsTest, ADoubleClickOpensANormalItemAgainButNotACompactOne)
{
    addPublicRoom(1, QStringLiteral("General"));
    RoomItemWidget normal(1, context(), nullptr);
    CompactRoomItemWidget compact(1, context(), nullptr);
    QSignalSpy shown(context(), &ViewContext::showRoomWidgetRequested);
    for (QWidget *item : {static_cast<QWidget *>(&normal), static_cast<QWidget *>(&compact)}) {
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(5, 5), item->mapToGlobal(QPointF(5, 5)),
                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(item, &doubleClick);
    }
    EXPECT_EQ(shown.count(), 1);
}

// An id without a room must not crash the constructor: it logs the id and returns before a layout
// is set up.
TEST_F(ItemsTest, AnUnknownRoomIsLoggedAndTheItemStaysInert)
{
    testkit::LogCapture log;
    RoomItemWidget item(999, context(), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("Room not found by roomId=999.")));
    EXPECT_EQ(item.layout(), nullptr);
}

} // namespace
} // namespace navigation_test
