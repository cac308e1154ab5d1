// The small parts of a bubble: time, read marks, discussion bar with its unread count,
// reaction chips and attachment tiles.

#include "../fixtures/OfflineMessages.h"
#include "../fixtures/RecordingPopups.h"

#include "AttachmentWidget.h"
#include "Emoticon.h"
#include "OverlappingUserPicturesWidget.h"
#include "TextMessageUserReactions.h"
#include "color/ColorUtil.h"
#include "color/HslFilter.h"
#include "dpi/DpiInfo.h"
#include "impl/Msg.h"
#include "impl/bubble_widget/AttachmentsWidget.h"
#include "impl/bubble_widget/OpenDiscussionWidget.h"
#include "impl/bubble_widget/ReactionWidget.h"
#include "impl/bubble_widget/ReactionsWidget.h"
#include "impl/bubble_widget/TextMessageBubble.h"
#include "impl/bubble_widget/TextMessageReadIndicator.h"
#include "impl/bubble_widget/TextMessageTimeLabel.h"
#include "impl/bubble_widget/UnreadCommentsIndicatorButton.h"
#include "internationalization/Tr.h"
#include "palette/MPalette.h"
#include "widgets/base/MouseClickWatcher.h"
#include "widgets/base/SvgIconWidget.h"
#include "widgets/label/MLabel.h"

#include "testkit/WidgetClick.h"

#include <QDateTime>
#include <QLayout>
#include <QLocale>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace message_widget_test;
using namespace text_message_widget_impl;

namespace {

// Drives the small parts of a bubble through real widgets. A test stores messages in the fixture's
// engine, builds a bubble with bubbleOf(), picks a part from it and compares its text, colour,
// size or order. Later edits go through the engine and are checked on the pointers already held,
// which shows that parts update in place. Clicks and hover are sent as synthetic events, and
// popups end in a recorder instead of on screen. Most changes are visible as soon as the engine
// call returns, but the unread comments count has to be waited for.
void hover(QWidget *widget, bool enter)
{
    // Entering uses the widget's centre and leaving a point just outside its top left corner. The
    // event goes straight to the widget, so the real pointer's position is not needed.
    const QPointF at = enter ? QPointF(widget->rect().center()) : QPointF(-1, -1);
    QHoverEvent event(enter ? QEvent::HoverEnter : QEvent::HoverLeave, at, widget->mapToGlobal(at), at);
    QApplication::sendEvent(widget, &event);
}

class PartsTest : public OfflineMessages
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, because the recorder is installed for its view
        // context. It has to be in place before a bubble can ask for a menu or open a link.
        OfflineMessages::SetUp();
        popups = new RecordingPopups();
        TextMessageWidgetPopups::install(viewContext(), popups);
    }

    // Every call adds another widget for the message, so a test that follows one part through
    // several changes keeps the pointer instead of calling this again.
    TextMessageBubble *bubbleOf(qint64 id) { return list->add(id)->bubble(); }

    static QString shortDateTime(qint64 utcMillis)
    {
        // The expected text is built with the system locale and local time zone, so the
        // comparisons do not depend on the machine's regional settings.
        return QLocale::system().toString(QDateTime::fromMSecsSinceEpoch(utcMillis).toLocalTime(),
                                          QLocale::ShortFormat);
    }

    RecordingPopups *popups = nullptr;
};

TEST_F(PartsTest, TheTimeShowsAPencilOnlyForAnEditedMessageAndExpandsOnClick)
{
    store({.id = 1, .created = Noon});
    Spec neverSet{.id = 2, .created = Noon + 1000};
    neverSet.properties.setLastEditedUtcMillis(0);
    Spec edited{.id = 3, .created = Noon + 2000};
    edited.properties.setLastEditedUtcMillis(Noon + 2000 + 3 * 3600 * 1000);
    store(neverSet);
    // A zero edit time means "never": the fixture would fill it in.
    update(2, [](TextMessage &m) { m.propertiesRef().setLastEditedUtcMillis(0); });
    store(edited);

    for (const qint64 id : {1, 2}) {
        TextMessageTimeLabel *time = bubbleOf(id)->timeLabel();
        SCOPED_TRACE(id);
        EXPECT_FALSE(isShown(time->editedIcon()));
        // Message 1 was created at Noon and message 2 one second later, which (id - 1) * 1000
        // reproduces.
        EXPECT_EQ(time->toolTip(), Msg::created_prefix() + shortDateTime(Noon + (id - 1) * 1000));
        EXPECT_FALSE(time->toolTip().contains(QLatin1Char('\n')));
    }

    TextMessageTimeLabel *time = bubbleOf(3)->timeLabel();
    const QString created = QStringLiteral("Created: ") + shortDateTime(Noon + 2000);
    const QString editedLine = QStringLiteral("Edited: ") + shortDateTime(Noon + 2000 + 3 * 3600 * 1000);
    // The collapsed label shows the creation time alone, without a date; the full dates are left
    // to the tooltip and the expanded form.
    EXPECT_EQ(time->timeLabel()->text(),
              QLocale::system().toString(QDateTime::fromMSecsSinceEpoch(Noon + 2000).toLocalTime().time(),
                                         QLocale::ShortFormat));
    EXPECT_FALSE(time->timeLabel()->text().contains(QStringLiteral("2023")));
    EXPECT_TRUE(isShown(time->editedIcon()));
    EXPECT_EQ(time->toolTip(), created + QLatin1Char('\n') + editedLine);

    // A click swaps the short time and pencil for two full lines, and the next click swaps them
    // back. The pencil has to go while expanded, since the edited line already says the same.
    testkit::leftClick(time);
    EXPECT_TRUE(time->isExpanded());
    EXPECT_TRUE(time->timeLabel()->isHidden());
    EXPECT_FALSE(isShown(time->editedIcon()));
    EXPECT_EQ(time->createdLabel()->text(), created);
    EXPECT_EQ(time->editedLabel()->text(), editedLine);
    EXPECT_TRUE(isShown(time->createdLabel()));
    EXPECT_TRUE(isShown(time->editedLabel()));
    testkit::leftClick(time);
    EXPECT_FALSE(time->isExpanded());
    EXPECT_FALSE(time->timeLabel()->isHidden());
    EXPECT_TRUE(isShown(time->editedIcon()));
}

TEST_F(PartsTest, ThePencilIsAsHighAsTheFontAscentAndHoverRaisesTheContrast)
{
    Spec edited{.id = 1};
    edited.properties.setLastEditedUtcMillis(Noon + 60000);
    store(edited);
    TextMessageTimeLabel *time = bubbleOf(1)->timeLabel();
    const int ascent = QFontMetrics(time->font()).ascent();
    // The icon is a square with the font's ascent as its side, and has to be resized when the font
    // changes, as the doubled font below checks.
    EXPECT_EQ(time->editedIcon()->size(), QSize(ascent, ascent));
    QFont bigger = time->font();
    bigger.setPointSizeF(bigger.pointSizeF() * 2);
    time->setFont(bigger);
    EXPECT_EQ(time->editedIcon()->width(), QFontMetrics(bigger).ascent());

    // A lower level means stronger contrast: the time rests at 2 and goes to 1 under the pointer.
    EXPECT_EQ(time->timeLabel()->textContrastLevel(), 2);
    hover(time, true);
    EXPECT_EQ(time->timeLabel()->textContrastLevel(), 1);
    hover(time, false);
    EXPECT_EQ(time->timeLabel()->textContrastLevel(), 2);
}

TEST_F(PartsTest, AnEditOfTheMessageRefreshesTheTimeInItsMode)
{
    store({.id = 1});
    TextMessageTimeLabel *time = bubbleOf(1)->timeLabel();
    testkit::leftClick(time);
    // Expanding a message that was never edited must not show an empty edited line. The edit below
    // arrives while the label is expanded, so it has to add the line without falling back to the
    // short form.
    EXPECT_FALSE(isShown(time->editedLabel()));
    update(1, [](TextMessage &m) {
        m.setText(QStringLiteral("edited"));
        m.propertiesRef().setLastEditedUtcMillis(Noon + Day);
    });
    EXPECT_TRUE(time->isExpanded());
    EXPECT_TRUE(isShown(time->editedLabel()));
    EXPECT_EQ(time->editedLabel()->text(), QStringLiteral("Edited: ") + shortDateTime(Noon + Day));
}

TEST_F(PartsTest, ReadMarksInAPrivateChatAreOnOwnMessagesAndCountTheOtherMember)
{
    store({.id = 1, .author = Ann, .room = PrivateChat});
    Spec read{.id = 2, .author = Ann, .room = PrivateChat, .created = Noon + 1000};
    // Reads are kept as reader id and time, so inserting Bob marks the message as read by the
    // other member at Noon + 5000.
    read.properties.textMessageReadTimestampsRef().insert(Bob, Noon + 5000);
    store(read);
    store({.id = 3, .author = Bob, .room = PrivateChat, .created = Noon + 2000});
    // A read from today is shown with the time alone, one from an earlier day with its date. This
    // needs the current clock, as a fixed time could not stay "today".
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    Spec readToday{.id = 4, .author = Ann, .room = PrivateChat, .created = Noon + 3000};
    readToday.properties.textMessageReadTimestampsRef().insert(Bob, now);
    store(readToday);

    TextMessageReadIndicator *unread = bubbleOf(1)->readIndicator();
    TextMessageReadIndicator *readEarlier = bubbleOf(2)->readIndicator();
    EXPECT_TRUE(unread->isVisible());
    EXPECT_FALSE(unread->isPublicRoom());
    EXPECT_EQ(unread->countRead(), 0) << "the author is not counted";
    EXPECT_EQ(unread->getToolTipText(), QStringLiteral("Unread"));
    EXPECT_EQ(readEarlier->countRead(), 1);
    EXPECT_EQ(readEarlier->getToolTipText(), QStringLiteral("Read: ") + shortDateTime(Noon + 5000));
    EXPECT_EQ(bubbleOf(4)->readIndicator()->getToolTipText(),
              QStringLiteral("Read: ")
                  + QLocale::system().toString(QDateTime::fromMSecsSinceEpoch(now).toLocalTime().time(),
                                               QLocale::ShortFormat));
    EXPECT_TRUE(bubbleOf(3)->readIndicator()->isHidden()) << "no marks on the other member's messages";

    // One check mark, then two: the drawing grows to the left.
    const QImage one = unread->grab().toImage();
    update(1, [](TextMessage &m) { m.propertiesRef().textMessageReadTimestampsRef().insert(Bob, Noon + 9000); });
    // The indicator built before the update is asked again, so the new reader has to reach it
    // without a new bubble.
    EXPECT_EQ(unread->countRead(), 1);
    EXPECT_NE(unread->grab().toImage(), one);
}

TEST_F(PartsTest, ReadMarksInAPublicRoomCountReadersAndWidenWithTheNumber)
{
    Spec spec{.id = 1, .author = Bob};
    // Readers 100 to 108 are nine; with the user's own read the count is 10. Bob wrote the message
    // and is left out.
    for (qint64 reader = 100; reader < 109; ++reader)
        spec.properties.textMessageReadTimestampsRef().insert(reader, Noon);
    store(spec);
    TextMessageReadIndicator *indicator = bubbleOf(1)->readIndicator();
    ASSERT_TRUE(indicator->isPublicRoom());
    EXPECT_EQ(indicator->countRead(), 10) << "nine readers and me, not the author";
    EXPECT_EQ(indicator->getToolTipText(), QStringLiteral("Read by 10 users"));
    const int width = indicator->sizeHint().width();
    // Readers 200 to 289 add 90, so 10 becomes 100. The third digit has to show in the size hint,
    // or the layout would cut the number off.
    update(1, [](TextMessage &m) {
        for (qint64 reader = 200; reader < 290; ++reader)
            m.propertiesRef().textMessageReadTimestampsRef().insert(reader, Noon);
    });
    EXPECT_EQ(indicator->countRead(), 100);
    EXPECT_GT(indicator->sizeHint().width(), width);

    store({.id = 2, .author = Carol, .created = Noon + 1000, .readByMe = false});
    // With nobody but the author having seen it, the text is "Unread" and not a count of zero.
    EXPECT_EQ(bubbleOf(2)->readIndicator()->getToolTipText(), QStringLiteral("Unread"));
}

TEST_F(PartsTest, TheReadersOpenOnlyWithThePermissionToSeeThem)
{
    store({.id = 1, .author = Bob});
    setMyPermission(Design, RoomPermissionKey::UiCanSeeWhoReadTextMessageInMainThread, PermissionState::Granted);
    TextMessageReadIndicator *indicator = bubbleOf(1)->readIndicator();
    ASSERT_TRUE(indicator->isPermissionGranted());
    testkit::leftClick(indicator);
    EXPECT_EQ(popups->m_readByUsers, QList<qint64>{1});

    // The permission is withdrawn while the indicator exists, so it has to follow the change and
    // not keep the answer from its creation.
    setMyPermission(Design, RoomPermissionKey::UiCanSeeWhoReadTextMessageInMainThread, PermissionState::Denied);
    EXPECT_FALSE(indicator->isPermissionGranted());
    // The idle colour is taken after the permission is gone, so the comparison under the pointer
    // shows the effect of hovering alone.
    const QColor idle = indicator->indicatorColor();
    testkit::leftClick(indicator);
    // The list still holds the one entry from the permitted click; the second click added nothing.
    // The tooltip keeps giving the number of readers, since only the list of names needs the
    // permission.
    EXPECT_EQ(popups->m_readByUsers.size(), 1);
    hover(indicator, true);
    EXPECT_EQ(indicator->indicatorColor(), idle) << "no hover colour without the permission";
    EXPECT_EQ(indicator->getToolTipText(), QStringLiteral("Read by 1 users"));
}

TEST_F(PartsTest, TheDiscussionBarCountsCommentsAndTheirAuthors)
{
    store({.id = 1});
    // A message with a parent is a comment on it and belongs to the parent's bar, here as the
    // first one.
    store({.id = 2, .author = Carol, .parent = 1, .created = Noon + 1000});
    TextMessageBubble *bubble = bubbleOf(1);
    OpenDiscussionWidget *bar = bubble->openDiscussionWidget();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->commentsLabel()->text(), QStringLiteral("1 comment"));
    EXPECT_EQ(bar->userPictures()->userIds(), FlatSet<qint64>({Carol}));
    store({.id = 3, .author = Ann, .parent = 1, .created = Noon + 2000});
    EXPECT_EQ(bar->commentsLabel()->text(), QStringLiteral("2 comments"));
    EXPECT_EQ(bar->userPictures()->userIds(), FlatSet<qint64>({Ann, Carol}));
    // A comment elsewhere changes nothing.
    store({.id = 4, .created = Noon + 3000});
    // This comment hangs on message 4, so the bar of message 1 has to filter by parent and not
    // count every new comment in the room.
    store({.id = 5, .parent = 4, .created = Noon + 4000});
    EXPECT_EQ(bar->commentsLabel()->text(), QStringLiteral("2 comments"));
    engine()->textMessageEngine()->deleteTextMessageByTextMessageId(3);
    EXPECT_EQ(bar->commentsLabel()->text(), QStringLiteral("1 comment"));

    QSignalSpy shown(viewContext(), &ViewContext::showRoomWidgetRequested);
    // The point is the label's centre, but the click is sent to the bar, which handles it as a
    // whole.
    testkit::leftClick(bar, bar->commentsLabel()->geometry().center());
    ASSERT_EQ(shown.size(), 1);
    const auto spec = shown.at(0).at(0).value<ShowRoomWidgetSpec>();
    EXPECT_TRUE(spec.m_isOpenDiscussionIfPossibleRequired);
    EXPECT_EQ(spec.m_positionToOpenDiscussionAt, OpenDiscussionPosition::Bottom);
    // The request names the message itself as the place to scroll to, while the discussion is to
    // open at its bottom. The unread badge differs: it asks for a comment.
    EXPECT_EQ(spec.m_textMessageIdToScrollTo, 1);
}

TEST_F(PartsTest, TheDiscussionBarIsDarkForMeetingsAndFullContrastUnderThePointer)
{
    store({.id = 1});
    store({.id = 2, .parent = 1, .created = Noon + 1000});
    OpenDiscussionWidget *bar = bubbleOf(1)->openDiscussionWidget();
    // The test needs a light scheme around the bar; in a dark one the later checks could not tell
    // a meeting's palette from the inherited one.
    ASSERT_FALSE(MPalette::instance(bar->parentWidget())->isDark());
    EXPECT_FALSE(bar->ownPalette()->isDark());
    // The bar has a palette of its own and its children have to find that one, otherwise the text
    // would keep light scheme colours on a meeting's dark bar.
    EXPECT_EQ(MPalette::instance(bar->commentsLabel()), bar->ownPalette());
    update(1, [](TextMessage &m) { m.setTextMessageType(TextMessageType::Meeting); });
    EXPECT_TRUE(bar->ownPalette()->isDark());
    EXPECT_EQ(bar->ownPalette()->tone(), QColor(0x808080));
    // Going back to a regular message has to undo the dark palette as well, so the bar cannot
    // treat the switch as final.
    update(1, [](TextMessage &m) { m.setTextMessageType(TextMessageType::Regular); });
    EXPECT_FALSE(bar->ownPalette()->isDark());

    EXPECT_EQ(bar->commentsLabel()->textContrastLevel(), 1);
    hover(bar, true);
    EXPECT_EQ(bar->commentsLabel()->textContrastLevel(), 0);
    hover(bar, false);
    EXPECT_EQ(bar->commentsLabel()->textContrastLevel(), 1);
}

TEST_F(PartsTest, TheCommentWordTakesTheLanguagesPluralForm)
{
    struct Case
    {
        Tr::LanguageId language;
        qint64 count;
        const char *expected;
    };
    // The numbers sit where the forms change. In Russian 21 takes the form of 1, but 11 and 112
    // take the form of 5, so the last two digits matter and not just the last one. Romanian adds
    // "de" at 20 but not at 19 or 101, and French uses the singular for 0.
    const Case cases[] = {
        {Tr::English, 0, "0 comments"},        {Tr::English, 1, "1 comment"},
        {Tr::English, 2, "2 comments"},        {Tr::French, 0, "0 commentaire"},
        {Tr::French, 2, "2 commentaires"},     {Tr::Russian, 1, "1 комментарий"},
        {Tr::Russian, 3, "3 комментария"},     {Tr::Russian, 5, "5 комментариев"},
        {Tr::Russian, 11, "11 комментариев"},  {Tr::Russian, 21, "21 комментарий"},
        {Tr::Russian, 112, "112 комментариев"}, {Tr::Ukrainian, 22, "22 коментарі"},
        {Tr::Romanian, 1, "1 comentariu"},     {Tr::Romanian, 19, "19 comentarii"},
        {Tr::Romanian, 20, "20 de comentarii"}, {Tr::Romanian, 101, "101 comentarii"},
        {Tr::Turkish, 7, "7 yorum"},           {Tr::Chinese, 3, "3 条评论"},
    };
    // The display language is global to the process, so it is put back for later tests. The loop
    // uses EXPECT and not ASSERT, so a wrong form does not leave the function before that happens.
    const Tr::LanguageId before = Tr::displayLanguage();
    for (const Case &c : cases) {
        Tr::setDisplayLanguage(c.language);
        EXPECT_EQ(Msg::commentsCount(c.count), QString::fromUtf8(c.expected)) << c.language << " " << c.count;
    }
    Tr::setDisplayLanguage(before);
}

TEST_F(PartsTest, TheUnreadCommentsBadgeCountsShowsTheNewestAndHidesWhenRead)
{
    store({.id = 1});
    store({.id = 2, .parent = 1, .created = Noon + 1000});
    store({.id = 3, .parent = 1, .created = Noon + 2000, .readByMe = false});
    store({.id = 5, .parent = 1, .created = Noon + 3000, .readByMe = false});
    UnreadCommentsIndicatorButton *badge = bubbleOf(1)->openDiscussionWidget()->unreadCommentsButton();
    // The unread count arrives later than the engine call, so the test polls for it. Of the three
    // comments 3 and 5 are unread and 2 is read, which gives 2.
    ASSERT_TRUE(testkit::waitUntil([&] { return badge->unreadCount() == 2; }));
    EXPECT_TRUE(badge->isVisible());
    QSignalSpy shown(viewContext(), &ViewContext::showRoomWidgetRequested);
    testkit::leftClick(badge);
    ASSERT_EQ(shown.size(), 1);
    // The target is 5, the newest unread comment, and neither the older unread 3 nor the parent
    // message 1.
    EXPECT_EQ(shown.at(0).at(0).value<ShowRoomWidgetSpec>().m_textMessageIdToScrollTo, 5);

    // The leave event comes first so that the reference image shows the badge at rest, whatever
    // state the click left behind.
    hover(badge, false);
    const QImage drawn = badge->grab().toImage();
    hover(badge, true);
    EXPECT_NE(badge->grab().toImage(), drawn) << "hovering lightens the badge";
    hover(badge, false);

    // The unread comments are marked one at a time, taking the count from 2 to 1 to 0. The badge
    // may only disappear at 0, which is why its visibility is checked after the last step.
    engine()->textMessageEngine()->markAsReadTextMessagesByTextMessageIds(FlatSet<qint64>{5}, Ann);
    ASSERT_TRUE(testkit::waitUntil([&] { return badge->unreadCount() == 1; }));
    engine()->textMessageEngine()->markAsReadTextMessagesByTextMessageIds(FlatSet<qint64>{3}, Ann);
    ASSERT_TRUE(testkit::waitUntil([&] { return badge->unreadCount() == 0; }));
    EXPECT_FALSE(badge->isVisible());
}

TEST_F(PartsTest, ReactionChipsFollowTheGroupsAndMarkTheOwnOne)
{
    const QString thumbs = QStringLiteral("👍");
    const QString heart = QStringLiteral("❤");
    const QString grin = QStringLiteral("😀");
    Spec spec{.id = 1};
    TextMessageUserReactions &reactions = spec.properties.textMessageUserReactionsRef();
    // Users 100 to 104 give the thumb five reactions; the heart gets two, one of them from Ann,
    // the current user, and the grin one.
    for (qint64 user = 100; user < 105; ++user)
        reactions.insertReaction(TextMessageUserReaction(thumbs, user, Noon + user));
    reactions.insertReaction(TextMessageUserReaction(heart, Ann, Noon + 1));
    reactions.insertReaction(TextMessageUserReaction(heart, Bob, Noon + 2));
    reactions.insertReaction(TextMessageUserReaction(grin, Carol, Noon + 3));
    reactions.adjust();
    store(spec);
    ReactionsWidget *row = bubbleOf(1)->reactionsWidget();
    ASSERT_NE(row, nullptr);
    const QList<ReactionWidget *> chips = row->reactionWidgets();
    ASSERT_EQ(chips.size(), 3);
    const struct
    {
        QString text;
        qint64 count;
        bool mine;
    } expected[] = {{thumbs, 5, false}, {heart, 2, true}, {grin, 1, false}};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(chips.at(i)->emoticon(), nullptr);
        EXPECT_EQ(chips.at(i)->emoticon()->unicodeText(), expected[i].text);
        EXPECT_EQ(chips.at(i)->reactionsCount(), expected[i].count);
        EXPECT_EQ(chips.at(i)->isMyReactionSet(), expected[i].mine);
        // Chips run from left to right with strictly growing x. The first has no neighbour, so it
        // is compared with -1.
        EXPECT_LT(i == 0 ? -1 : chips.at(i - 1)->x(), chips.at(i)->x());
    }
    // The own chip: a stronger accent with inverted text in the light scheme.
    const MPalette *palette = MPalette::instance(chips.at(1));
    // The first filter with alpha 76 gives the colour of an ordinary chip. The own chip continues
    // from that result: alpha goes up to 180 and a second filter is applied. The order matters,
    // since each filter works on the colour left by the one before.
    QColor strong = palette->accent();
    strong.setAlpha(76);
    strong = HslFilter(0, 20, 30, QColor()).apply(strong);
    strong.setAlpha(180);
    strong = HslFilter(0, 50, -30, QColor()).apply(strong);
    EXPECT_EQ(chips.at(1)->backgroundColor(), strong);
    EXPECT_EQ(chips.at(1)->textColor(), ColorUtil::inverted(palette->text(1)));
    EXPECT_EQ(chips.at(0)->backgroundColor().alpha(), 76);
    hover(chips.at(0), true);
    // Hovering lays black with alpha 16 over the ordinary chip colour, so the chip gets darker but
    // keeps its tint.
    EXPECT_EQ(chips.at(0)->backgroundColor(),
              ColorUtil::combineColors(HslFilter(0, 20, 30, QColor()).apply(QColor(palette->accent().red(),
                                                                                  palette->accent().green(),
                                                                                  palette->accent().blue(), 76)),
                                       QColor(0, 0, 0, 16)));

    // Counts change: the chips stay; a group goes, its chip goes; a new one comes in order.
    hover(chips.at(0), true);
    // One update covers the three outcomes: without user 100 the thumb drops from 5 to 4, without
    // Carol the grin has no reactions left, and the flame is a new group with one.
    update(1, [&](TextMessage &m) {
        TextMessageUserReactions &r = m.propertiesRef().textMessageUserReactionsRef();
        r.removeUserReaction(Carol);
        r.removeUserReaction(100);
        r.insertReaction(TextMessageUserReaction(QStringLiteral("🔥"), 300, Noon + 9));
        r.adjust();
    });
    const QList<ReactionWidget *> after = row->reactionWidgets();
    ASSERT_EQ(after.size(), 3);
    // Equal pointers show that the chip was reused. A rebuilt one would show the same count but
    // lose its hover state while the pointer rests on it.
    EXPECT_EQ(after.at(0), chips.at(0));
    EXPECT_EQ(after.at(0)->reactionsCount(), 4);
    EXPECT_TRUE(after.at(0)->clickWatcher()->isMouseOverTarget()) << "a kept chip keeps its hover state";
    EXPECT_EQ(after.at(1), chips.at(1));
    // The old third chip is compared by address only and not used any more, since its group is
    // gone.
    EXPECT_NE(after.at(2), chips.at(2));
    EXPECT_EQ(after.at(2)->emoticon()->unicodeText(), QStringLiteral("🔥"));
}

TEST_F(PartsTest, AChipWidensWithASecondDigitAndHidesForAnUnknownEmoticon)
{
    Spec spec{.id = 1};
    for (qint64 user = 100; user < 109; ++user)
        spec.properties.textMessageUserReactionsRef().insertReaction(
            TextMessageUserReaction(QStringLiteral("👍"), user, Noon + user));
    spec.properties.textMessageUserReactionsRef().insertReaction(
        TextMessageUserReaction(QStringLiteral("not an emoticon"), 200, Noon));
    spec.properties.textMessageUserReactionsRef().adjust();
    store(spec);
    ReactionsWidget *row = bubbleOf(1)->reactionsWidget();
    // A group with an unknown emoticon still gets its chip and its index, but the chip is hidden;
    // code that walks the list has to expect a null emoticon.
    ASSERT_EQ(row->reactionWidgets().size(), 2);
    ReactionWidget *chip = row->reactionWidgets().at(0);
    ReactionWidget *unknown = row->reactionWidgets().at(1);
    EXPECT_EQ(unknown->emoticon(), nullptr);
    EXPECT_TRUE(unknown->isHidden());
    const int nine = chip->sizeHint().width();
    chip->setReactionsCount(10);
    const QFontMetrics metrics(chip->font());
    // Padding and icon are the same for both numbers and cancel out. What remains is the
    // difference between the text widths of "10" and "9", corrected by the right bearings of their
    // last digits.
    EXPECT_EQ(chip->sizeHint().width() - nine, metrics.horizontalAdvance(QStringLiteral("10"))
                                                   - metrics.horizontalAdvance(QStringLiteral("9"))
                                                   + metrics.rightBearing(QLatin1Char('0'))
                                                   - metrics.rightBearing(QLatin1Char('9')));
    // A negative count is raised to 0 rather than stored.
    chip->setReactionsCount(-4);
    EXPECT_EQ(chip->reactionsCount(), 0);
}

TEST_F(PartsTest, ARightClickOnAChipListsWhoReactedInsteadOfTheMessageMenu)
{
    Spec spec{.id = 1};
    spec.properties.textMessageUserReactionsRef().insertReaction(TextMessageUserReaction(QStringLiteral("👍"), Bob, Noon));
    store(spec);
    TextMessageBubble *bubble = bubbleOf(1);
    ReactionWidget *chip = bubble->reactionsWidget()->reactionWidgets().at(0);
    QContextMenuEvent event(QContextMenuEvent::Mouse, chip->rect().center(), chip->mapToGlobal(chip->rect().center()));
    QApplication::sendEvent(chip, &event);
    // Qt passes a context menu event on to the parent when a widget ignores it. The chip has to
    // accept it, or the message menu would open as well.
    EXPECT_TRUE(event.isAccepted());
    ASSERT_EQ(popups->m_reactionDetails.size(), 1);
    EXPECT_EQ(popups->m_reactionDetails.at(0).first, 1);
    EXPECT_EQ(popups->m_reactionDetails.at(0).second.reactionCount(), 1);
    EXPECT_TRUE(popups->m_messageMenus.isEmpty());
}

TEST_F(PartsTest, AttachmentTilesAreSortedByNameAndKeptWhenTheyMove)
{
    store({.id = 1});
    attach(11, 1, QStringLiteral("b.png"));
    attach(12, 1, QStringLiteral("c.pdf"));
    TextMessageBubble *bubble = bubbleOf(1);
    AttachmentsWidget *column = bubble->attachmentsWidget();
    // Reads the ids in the column's current order; it is called again after each change, so it has
    // to query the column every time instead of keeping a list.
    const auto names = [&] {
        QList<qint64> ids;
        for (AttachmentWidget *tile : column->attachmentWidgets())
            ids.append(tile->attachmentId());
        return ids;
    };
    EXPECT_EQ(names(), (QList<qint64>{11, 12}));
    attach(13, 1, QStringLiteral("a.txt"));
    EXPECT_EQ(names(), (QList<qint64>{13, 11, 12}));
    attach(14, 1, QStringLiteral("Z.txt"));
    // Names are compared by character code: "Z" is 90 and "a" is 97, so Z.txt comes before a.txt,
    // which a comparison that ignores case would turn round.
    EXPECT_EQ(names(), (QList<qint64>{14, 13, 11, 12})) << "upper case before lower case";

    // The pointer is kept across the rename to check that the tile is moved and not replaced. The
    // new name starts with "0", code 48, so it goes from last place to first.
    AttachmentWidget *moved = column->findAttachmentWidgetByAttachmentId(12);
    Attachment renamed = engine()->attachmentEngine()->findAttachmentByAttachmentId(12);
    engine()->attachmentEngine()->updateAttachment(Attachment(12, 1, Design, renamed.attachmentState(),
                                                              QStringLiteral("0.pdf"), 10, renamed.fileChecksum(),
                                                              renamed.properties(), Noon, Noon + 1));
    EXPECT_EQ(names(), (QList<qint64>{12, 14, 13, 11}));
    EXPECT_EQ(column->findAttachmentWidgetByAttachmentId(12), moved);

    // The tile under a point, and none in the gap between two tiles.
    MessageList::place(list->window()->findChildren<TextMessageWidget *>().constFirst(), 600);
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QRect first = moved->geometry();
    EXPECT_EQ(column->attachmentWidgetAt(first.center()), moved);
    // bottom() is the tile's last row, so + 2 is the second row below it. The gap between tiles
    // has to be wider than that for the point to miss both.
    EXPECT_EQ(column->attachmentWidgetAt(QPoint(first.center().x(), first.bottom() + 2)), nullptr);
    // The tile's geometry is relative to the column, while attachmentRect() answers in the
    // bubble's coordinates, so the corner is mapped before comparing.
    EXPECT_EQ(bubble->attachmentRect(12), QRect(moved->mapTo(bubble, QPoint(0, 0)), moved->size()));

    for (const qint64 id : {11, 12, 13, 14})
        engine()->attachmentEngine()->deleteAttachmentByAttachmentId(id);
    EXPECT_TRUE(column->attachmentWidgets().isEmpty());
    EXPECT_TRUE(column->isHidden());
}

TEST_F(PartsTest, TheAttachmentColumnComesWithTheFirstAttachmentAndStays)
{
    store({.id = 1});
    store({.id = 2, .created = Noon + 1000});
    TextMessageBubble *bubble = bubbleOf(1);
    EXPECT_EQ(bubble->attachmentsWidget(), nullptr) << "a message without files has no column";
    // The height is measured at a fixed width of 400, so that the later comparisons differ by the
    // attachment column alone.
    const int plainHeight = bubble->layout()->heightForWidth(400);

    attach(21, 2, QStringLiteral("other.txt"));
    EXPECT_EQ(bubble->attachmentsWidget(), nullptr) << "another message's file is not this one's";

    // The attachment arrives while the bubble is already shown, so the bubble has to create the
    // column then and not just during construction.
    attach(11, 1, QStringLiteral("a.txt"));
    AttachmentsWidget *column = bubble->attachmentsWidget();
    ASSERT_NE(column, nullptr);
    ASSERT_EQ(column->attachmentWidgets().size(), 1);
    EXPECT_EQ(column->attachmentWidgets().at(0)->attachmentId(), 11);
    EXPECT_TRUE(column->isVisible());
    EXPECT_GT(bubble->layout()->heightForWidth(400), plainHeight) << "the bubble makes room for the tile";
    MessageList::place(list->window()->findChildren<TextMessageWidget *>().constFirst(), 600);
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_TRUE(bubble->rect().contains(column->geometry()));
    EXPECT_EQ(bubble->attachmentWidget(11), column->attachmentWidgets().at(0));

    engine()->attachmentEngine()->deleteAttachmentByAttachmentId(11);
    EXPECT_EQ(bubble->attachmentsWidget(), column) << "the column stays, hidden";
    EXPECT_TRUE(column->isHidden());
    // The hidden column must not leave its spacing behind: the height has to return to exactly
    // that of the bubble without files.
    EXPECT_EQ(bubble->layout()->heightForWidth(400), plainHeight);
}

TEST_F(PartsTest, RightClicksOpenTheAttachmentOrTheMessageMenuInsideTheContents)
{
    store({.id = 1, .text = QStringLiteral("see https://example.com/page here")});
    attach(11, 1, QStringLiteral("a.txt"));
    TextMessageBubble *bubble = bubbleOf(1);
    // Takes a point in the bubble's coordinates and reports whether the event was accepted, which
    // tells a handled click from one on the margin.
    const auto rightClick = [&](const QPoint &at) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, bubble->mapToGlobal(at));
        QApplication::sendEvent(bubble, &event);
        return event.isAccepted();
    };
    AttachmentWidget *tile = bubble->attachmentsWidget()->findAttachmentWidgetByAttachmentId(11);
    // The event goes to the bubble and not to the tile, so the bubble has to find the attachment
    // under the point itself and choose its menu over the message's.
    EXPECT_TRUE(rightClick(tile->mapTo(bubble, tile->rect().center())));
    EXPECT_EQ(popups->m_attachmentMenus, QList<qint64>{11});
    EXPECT_TRUE(popups->m_messageMenus.isEmpty());

    // "see " takes positions 0 to 3 and the link starts at 4, so 6 is its third character. The
    // three pixels added below move the point off the character's edge.
    const int linkPosition = 6;
    const QPoint onLink = bubble->coordForTextPos(linkPosition) + QPoint(3, 3);
    EXPECT_TRUE(rightClick(onLink));
    ASSERT_EQ(popups->m_messageMenus.size(), 1);
    EXPECT_EQ(popups->m_messageMenus.at(0).target.link, QStringLiteral("https://example.com/page"));

    EXPECT_FALSE(rightClick(QPoint(1, 1))) << "the bubble's margin is no part of the message";
    // The refused click on the margin left the list at the one menu opened over the link.
    EXPECT_EQ(popups->m_messageMenus.size(), 1);

    // The same point that gave the menu its link also opens it on a plain click; the address goes
    // to the recorder, so no browser starts.
    bubble->onSingleClick(onLink);
    EXPECT_EQ(popups->m_openedUrls, QList<QUrl>{QUrl(QStringLiteral("https://example.com/page"))});
}

} // namespace
