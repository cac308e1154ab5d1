// The call wizard's building blocks over a local profile that never logs in: the pulse,
// the callee chooser (columns, search, remembered selection) and the call's tool bar.
#include "UserDisplayNameLabel.h"
#include "UserNameLabel.h"
#include "UserPictureWidget.h"
#include "UserPool.h"
#include "dpi/DpiInfo.h"
#include "impl/BuddyWidget.h"
#include "impl/CallWizardImpl.h"
#include "impl/CalleeWidget.h"
#include "impl/CalleesPileWidget.h"
#include "impl/GroupCalleesWidget.h"
#include "impl/PeerWidget.h"
#include "impl/PrivateTalkingPage.h"
#include "impl/SelfView.h"
#include "impl/StartCallButton.h"
#include "impl/StartGroupCallPage.h"
#include "impl/TalkingToolBar.h"
#include "impl/UserPicturePulseEffect.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/label/AllOrNoneSelector.h"
#include "widgets/label/MLabel.h"
#include "widgets/line_edit/MLineEdit.h"
#include "widgets/window/UiPrefs.h"

#include "testkit/LocalRoomsFixture.h"
#include "testkit/LogCapture.h"
#include "testkit/WidgetClick.h"

#include <QLayout>
#include <QTimer>

#include <cmath>
#include <memory>

namespace {

using namespace call_wizard_impl;

// SetUp creates what these ids name, except 999 and 4242: no user and no room is made for them.
constexpr qint64 TeamRoomId = 42;
constexpr qint64 LonelyRoomId = 43;
constexpr qint64 PrivateRoomId = 44;
constexpr qint64 DaveId = 104;
constexpr qint64 LeftUserId = 999;
constexpr qint64 UnknownRoomId = 4242;

// Each test starts with a room of alice, bob, carol and dave, a room of alice alone and a private
// room with bob. Alice is the caller in the wizards, so the first room has three callees, a count
// that several expectations rely on.
class CallWizardWidgetsTest : public testkit::LocalRoomsFixture
{
protected:
    void SetUp() override
    {
        LocalRoomsFixture::SetUp();
        // Display names: bob is "Robert", carol "Anna", dave has none.
        const auto user = [](qint64 id, const char *name, const char *nickname) {
            UserProperties properties;
            properties.setNickname(QString::fromLatin1(nickname));
            return User(id, QString::fromLatin1(name), QStringLiteral("hash"), UserStatus::Active, false, properties,
                        1000, 1000);
        };
        engine()->userEngine()->updateUser(user(BobId, "bob", "Robert"));
        engine()->userEngine()->updateUser(user(CarolId, "carol", "Anna"));
        engine()->userEngine()->createUser(user(DaveId, "dave", ""));
        engine()->roomEngine()->createRoom(
            Room(TeamRoomId, RoomType::Public, QStringLiteral("Team"), RoomProperties(), 1000, 1000),
            UserToRoomRelationSet({UserToRoomRelation(AliceId, TeamRoomId, UserToRoomRelationProperties()),
                                   UserToRoomRelation(BobId, TeamRoomId, UserToRoomRelationProperties()),
                                   UserToRoomRelation(CarolId, TeamRoomId, UserToRoomRelationProperties()),
                                   UserToRoomRelation(DaveId, TeamRoomId, UserToRoomRelationProperties())}));
        engine()->roomEngine()->createRoom(
            Room(LonelyRoomId, RoomType::Public, QStringLiteral("Lonely"), RoomProperties(), 1000, 1000),
            UserToRoomRelationSet({UserToRoomRelation(AliceId, LonelyRoomId, UserToRoomRelationProperties())}));
        addPrivateRoom(PrivateRoomId, BobId);
        // Bob and carol must be available to be dialed; dave is left out, and the tests rely on
        // him being offline.
        for (const qint64 id : {BobId, CarolId})
            model()->userPool()->getOrCreateCUser(id)->setPresenceStatus(PresenceStatus::Available);
    }

    // The preferences the chooser uses for a room, under a name such as CalleesPileWidget42, so
    // that a test can seed a selection beforehand and read back what was stored.
    UiPrefs prefs(qint64 roomId) const
    {
        return UiPrefs(profile()->profileName(), QStringLiteral("CalleesPileWidget") + QString::number(roomId));
    }

    // The shown chooser's callees of the visible rows.
    static QList<CalleeWidget *> calleeWidgets(CalleesPileWidget *pile)
    {
        QList<CalleeWidget *> widgets = pile->viewport()->findChildren<CalleeWidget *>();
        // The children come in the order of the object tree, not of the screen. The pair compares
        // y first, so a callee at x 200, y 0 comes before one at x 0, y 50. Mapping to the window
        // makes positions comparable between callees with different parents.
        std::sort(widgets.begin(), widgets.end(), [](CalleeWidget *a, CalleeWidget *b) {
            const QPoint pa = a->mapTo(a->window(), QPoint());
            const QPoint pb = b->mapTo(b->window(), QPoint());
            return std::pair(pa.y(), pa.x()) < std::pair(pb.y(), pb.x());
        });
        return widgets;
    }
};

TEST_F(CallWizardWidgetsTest, ThePulseSwingsThePaddingBetweenZeroAndEightDip)
{
    UserPictureWidget picture(BobId, TeamRoomId, context(), nullptr);
    auto effect = std::make_unique<UserPicturePulseEffect>(&picture, nullptr);
    // With the timer stopped, ticks come only from the calls below and the padding is predictable.
    effect->timer()->stop();
    // (sin(2 pi n / 40) + 1) * 4 at tick n.
    const QList<std::pair<int, double>> cases = {{0, 4}, {10, 8}, {20, 4}, {30, 0}, {40, 4}, {50, 8}};
    for (const auto &[tick, padding] : cases) {
        SCOPED_TRACE(tick);
        // The counter is one past the tick last drawn, so this runs up to and including the wanted
        // tick: the first case makes one call and expects the padding of tick 0. The counter only
        // grows, so the cases must be in ascending order.
        while (effect->tick() <= tick)
            effect->onTick();
        // A full swing takes 40 ticks: at 10 the sine is 1 and the padding (1 + 1) * 4 = 8, at 30
        // it is -1 and the padding 0, and 50 repeats 10.
        EXPECT_NEAR(picture.userPictureOptions().m_paddingInDip, padding, 1e-9);
    }
    effect.reset();
    // The last case left a padding of 8, so the 0 must come from the effect's destruction.
    EXPECT_EQ(picture.userPictureOptions().m_paddingInDip, 0);

    // The peer widget's animation switch creates and removes the effect; its picture has
    // no padding afterwards.
    PeerWidget peer(BobId, TeamRoomId, context(), nullptr);
    peer.setDialingAnimationEnabled(true);
    UserPicturePulseEffect *first = peer.pulseEffect();
    ASSERT_TRUE(first);
    peer.setDialingAnimationEnabled(true);
    EXPECT_EQ(peer.pulseEffect(), first);
    first->timer()->stop();
    // Eleven calls draw the ticks 0 to 10, ending on the peak of the sine.
    for (int i = 0; i < 11; ++i)
        first->onTick();
    EXPECT_NEAR(peer.picture()->userPictureOptions().m_paddingInDip, 8, 1e-9);
    peer.setDialingAnimationEnabled(false);
    EXPECT_FALSE(peer.pulseEffect());
    EXPECT_EQ(peer.picture()->userPictureOptions().m_paddingInDip, 0);
}

TEST_F(CallWizardWidgetsTest, TheChooserFitsColumnsOfTwoHundredDipUpToTen)
{
    GroupCalleesWidget widget(TeamRoomId, context(), nullptr);
    widget.show();
    const DpiInfo dpi(&widget);
    // The width divided by 200 and rounded down, held between 1 and 10: 150 gives 0 and becomes 1,
    // 1999 gives 9, 5000 gives 25 and becomes 10.
    const QList<std::pair<int, int>> cases = {{150, 1}, {399, 1}, {400, 2}, {600, 3}, {1999, 9}, {2000, 10}, {5000, 10}};
    for (const auto &[widthInDip, columns] : cases) {
        SCOPED_TRACE(widthInDip);
        widget.resize(dpi.dipToLogicalX(widthInDip), 300);
        testkit::processEventsFor(1);
        EXPECT_EQ(widget.pile()->columnCount(), columns);
        // Rows of that many callees; three callees in all.
        const int rows = (3 + columns - 1) / columns;
        // An item of the pile is a row, not a callee. The division rounds up: three callees take
        // (3 + 1) / 2 = 2 rows in two columns and (3 + 8) / 9 = 1 row in nine.
        EXPECT_EQ(widget.pile()->itemCount(), rows);
    }
}

TEST_F(CallWizardWidgetsTest, SearchPutsMatchesFirstAndHighlightsThem)
{
    GroupCalleesWidget widget(TeamRoomId, context(), nullptr);
    // At 300 dip there is a single column, so the order from top to bottom is the order of the
    // callees.
    widget.resize(DpiInfo(&widget).dipToLogicalX(300), 600);
    widget.show();
    CalleesPileWidget *pile = widget.pile();

    struct Case
    {
        QString phrase;
        QList<qint64> order;
        // The user whose labels show the phrase, with its place in display name and user name.
        qint64 highlighted;
        int displayNameStart;
        int userNameStart;
    };
    // By display name, case-sensitive: "Anna" (carol), "Robert" (bob), "dave".
    const QList<Case> cases = {
        {QString(), {CarolId, BobId, DaveId}, -1, -1, -1},
        {QStringLiteral("zzz"), {CarolId, BobId, DaveId}, -1, -1, -1},
        {QStringLiteral("BOB"), {BobId, CarolId, DaveId}, BobId, -1, 0},
        {QStringLiteral("da"), {DaveId, CarolId, BobId}, DaveId, 0, 0},
        {QStringLiteral("r"), {CarolId, BobId, DaveId}, BobId, 0, -1},
    };
    // Matching ignores case and looks at both names, unlike the sorting, where upper case comes
    // before lower and "dave" is last. Matches move to the front and keep their order among
    // themselves: "r" is in "carol" and in "Robert", so carol and bob stay ahead of dave. Dave's
    // display label shows his user name, hence 0 in both places for "da".
    for (const Case &c : cases) {
        SCOPED_TRACE(c.phrase.toStdString());
        widget.searchField()->setText(c.phrase);
        testkit::processEventsFor(1);
        EXPECT_EQ(pile->calleeUserIds(), c.order);
        const QList<CalleeWidget *> shown = calleeWidgets(pile);
        QList<qint64> shownIds;
        for (CalleeWidget *callee : shown) {
            shownIds.append(callee->userId());
            // Only one callee per phrase has its labels checked; with -1 there is none, and just
            // the order counts.
            if (callee->userId() != c.highlighted)
                continue;
            // Reduces a label's highlights to the start of the first one, taking a highlight of
            // length 0 as none.
            const auto start = [](const MLabel *label) {
                const QList<TextHighlight> highlights = label->textHighlights();
                return highlights.isEmpty() || highlights.first().textLength() == 0 ? -1 : highlights.first().textStart();
            };
            EXPECT_EQ(start(static_cast<const MLabel *>(callee->buddyWidget()->displayNameLabel())), c.displayNameStart);
            EXPECT_EQ(start(static_cast<const MLabel *>(callee->buddyWidget()->userNameLabel())), c.userNameStart);
        }
        EXPECT_EQ(shownIds, c.order);
    }
}

TEST_F(CallWizardWidgetsTest, ARememberedSelectionKeepsUsersWhoLeftButNeverDialsThem)
{
    // Stored before the wizard exists, so that the chooser finds it when it loads its selection;
    // the repeated id must collapse into one.
    prefs(TeamRoomId).setInt64List(QStringLiteral("selectedUserIds"), {LeftUserId, BobId, LeftUserId});
    auto wizard = std::make_unique<CallWizardImpl>(TeamRoomId, AliceId, context());
    auto *page = qobject_cast<StartGroupCallPage *>(wizard->currentPage());
    ASSERT_TRUE(page);
    wizard->resize(400, 600);
    wizard->show();
    GroupCalleesWidget *callees = page->calleesWidget();
    AllOrNoneSelector *selector = callees->allOrNoneSelector();

    EXPECT_EQ(callees->selectedUserIds(), FlatSet<qint64>({BobId, LeftUserId}));
    // As many ids as callees, yet not all of them: "All" stays enabled.
    EXPECT_EQ(callees->pile()->allUserIds().size(), 3);
    // The stored list had three entries for three callees, but one is a duplicate and 999 is not
    // in the room, so comparing those counts would wrongly take everyone as selected.
    EXPECT_TRUE(selector->allLabel()->isEnabled());
    EXPECT_EQ(page->calleeUserIds(), FlatSet<qint64>({BobId}));
    EXPECT_TRUE(page->videoButton()->isEnabled());

    // Dave is offline: shown disabled, selectable, not dialed.
    callees->pile()->setAllSelected(true);
    // Selecting all replaces the selection by the listed callees, which drops 999.
    EXPECT_EQ(callees->selectedUserIds(), FlatSet<qint64>({BobId, CarolId, DaveId}));
    for (CalleeWidget *callee : calleeWidgets(callees->pile()))
        EXPECT_EQ(callee->isEnabled(), callee->userId() != DaveId) << callee->userId();
    EXPECT_EQ(page->calleeUserIds(), FlatSet<qint64>({BobId, CarolId}));
    EXPECT_FALSE(selector->allLabel()->isEnabled());

    // Only the one who left: nobody listed is checked, "None" still applies.
    callees->pile()->setSelectedUserIds({LeftUserId});
    EXPECT_TRUE(selector->noneLabel()->isEnabled());
    // The button goes by who can be dialed, here nobody, and not by whether the selection is
    // empty.
    EXPECT_FALSE(page->voiceButton()->isEnabled());
    for (CalleeWidget *callee : calleeWidgets(callees->pile()))
        EXPECT_FALSE(callee->checkBox()->isChecked());

    // Checking a box adds to the selection; closing the wizard stores it as it is.
    const QList<CalleeWidget *> shown = calleeWidgets(callees->pile());
    ASSERT_FALSE(shown.isEmpty());
    const qint64 checked = shown.first()->userId();
    shown.first()->checkBox()->setChecked(true);
    EXPECT_EQ(callees->selectedUserIds(), FlatSet<qint64>({checked, LeftUserId}));
    wizard.reset();
    // Read only after the wizard is destroyed, when the selection must have been stored. The
    // expected list goes through a FlatSet to get its ids in the order of a set.
    EXPECT_EQ(prefs(TeamRoomId).getInt64List(QStringLiteral("selectedUserIds")),
              FlatSet<qint64>({checked, LeftUserId}).values());
}

TEST_F(CallWizardWidgetsTest, ARoomWithOnlyMeOffersNobodyToCall)
{
    CallWizardImpl wizard(LonelyRoomId, AliceId, context());
    auto *page = qobject_cast<StartGroupCallPage *>(wizard.currentPage());
    ASSERT_TRUE(page);
    // Alice is the only member and is not offered to herself, so there is no row, and with nobody
    // to select both selector labels and both call buttons are off.
    EXPECT_EQ(page->calleesWidget()->pile()->itemCount(), 0);
    EXPECT_FALSE(page->calleesWidget()->allOrNoneSelector()->allLabel()->isEnabled());
    EXPECT_FALSE(page->calleesWidget()->allOrNoneSelector()->noneLabel()->isEnabled());
    EXPECT_FALSE(page->videoButton()->isEnabled());
    EXPECT_FALSE(page->voiceButton()->isEnabled());
    EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Lonely - Group Call"));
}

TEST_F(CallWizardWidgetsTest, TheToolBarTakesTwoRowsExactlyWhenOneDoesNotFit)
{
    CallWizardImpl wizard(TeamRoomId, AliceId, context());
    TalkingToolBar bar(&wizard, nullptr);
    bar.show();
    // Six buttons with a 20 dip spacer before each and after the last.
    int oneRow = 7 * DpiInfo(&bar).dipToLogicalX(20);
    for (MButton *button : bar.buttons())
        oneRow += button->sizeHint().width();
    for (const auto &[width, narrow] : {std::pair{oneRow + 100, false}, std::pair{oneRow, false},
                                        std::pair{oneRow - 1, true}, std::pair{oneRow / 2, true}}) {
        SCOPED_TRACE(width);
        bar.resize(width, 100);
        testkit::processEventsFor(1);
        EXPECT_EQ(bar.isNarrow(), narrow);
        // The fourth button starts the second row.
        const auto secondRow = [&] {
            return bar.buttons().at(3)->geometry().top() > bar.buttons().at(0)->geometry().bottom();
        };
        // The buttons may move later than the narrow flag changes, so this waits for them; the
        // check after it reports a wait that ran out.
        testkit::waitUntil([&] { return secondRow() == narrow; }, 2000);
        EXPECT_EQ(secondRow(), narrow);
    }
}

TEST_F(CallWizardWidgetsTest, ThePrivateTalkingPageLaysThePictureUnderOrBesideTheToolBar)
{
    CallWizardImpl wizard(PrivateRoomId, AliceId, context());
    EXPECT_TRUE(wizard.windowTitle().endsWith(QStringLiteral(" - Private Call")));
    auto *page = new PrivateTalkingPage(false, &wizard);
    wizard.setCurrentPage(page);
    wizard.show();
    const int margin = DpiInfo(page).dipToLogicalX(8);
    // Portrait, landscape and square; the square counts as wide, so its picture takes the full
    // height and reaches under the tool bar.
    for (const QSize size : {QSize(400, 640), QSize(800, 450), QSize(500, 500)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        wizard.resize(size);
        testkit::processEventsFor(1);
        ASSERT_EQ(page->size(), size);
        const int w = size.width();
        const int h = size.height();
        const int bar = page->toolBar()->sizeHint().height();
        EXPECT_EQ(page->toolBar()->geometry(), QRect(0, h - bar, w, bar));
        // Taller than wide: the picture ends where the tool bar starts; else under it.
        const int pictureHeight = w >= h ? h : h - bar;
        EXPECT_EQ(page->picture()->geometry(), QRect(0, 0, w, pictureHeight));
        // A third of the picture each way, a margin away from the right edge and from the top of
        // the tool bar. At 800x450 with one pixel per dip it is 266x150 with x at 800 - 266 - 8 =
        // 526.
        EXPECT_EQ(page->selfView()->geometry(),
                  QRect(w - w / 3 - margin, h - bar - pictureHeight / 3 - margin, w / 3, pictureHeight / 3));
    }
}

TEST_F(CallWizardWidgetsTest, AWizardOfAnUnknownRoomStaysEmpty)
{
    // Must exist before the wizard, whose constructor logs the message.
    testkit::LogCapture log;
    CallWizardImpl wizard(UnknownRoomId, AliceId, context());
    EXPECT_TRUE(log.contains(QStringLiteral("Room not found by roomId=%1.").arg(UnknownRoomId)));
    EXPECT_TRUE(wizard.windowTitle().isEmpty());
    EXPECT_FALSE(wizard.currentPage());
}

} // namespace
