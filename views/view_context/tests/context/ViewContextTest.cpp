/*
 * Tests ViewContext, the hub through which the views ask for rooms and messages, along with the
 * small types ShowRoomWidgetSpec, UiSchemeType and AppContext. The ViewContextTest cases run on a
 * profile that has logged in to a test server and synchronised; SetUp() adds a comment and an
 * attachment to it locally. A typical case calls one method of the context, catches the resulting
 * signals with spies or lambdas, and then compares the arguments, the critical log messages and
 * the room id stored in the profile. The last groups of tests need no server and build their
 * objects directly.
 */
#include "AppContext.h"
#include "ShowRoomWidgetSpec.h"
#include "UiSchemeType.h"
#include "ViewContext.h"

#include "AttachmentEngine.h"
#include "Controller.h"
#include "CoreActions.h"
#include "Engine.h"
#include "MenuMaker.h"
#include "Model.h"
#include "Network.h"
#include "RoomEngine.h"
#include "TextMessageEngine.h"
#include "UnreadTextMessagesSummary.h"
#include "UserEngine.h"
#include "VoipHandler.h"
#include "application_config/Config.h"
#include "application_config/Profile.h"
#include "config_sections/MainWidgetUiConfig.h"

#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "testkit/ServerFixture.h"
#include "testkit/ViewClientProfile.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using testkit::ViewClientProfile;

// The demo organisation of the server, synchronised into alice's profile, plus a comment
// and an attachment made locally.
class ViewContextTest : public testkit::ConfigFixture
{
protected:
    // One server serves the whole suite and every test logs in to it anew. The pointer is static
    // because gtest calls the suite hooks without a test object.
    static void SetUpTestSuite() { s_server = new testkit::ServerFixture(); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    // A failed ASSERT ends SetUp() and keeps gtest from running the test body, so the bodies can
    // rely on positive ids and on the comment and attachment being there. The base class runs
    // first because config() is passed to the profile.
    void SetUp() override
    {
        ConfigFixture::SetUp();
        ASSERT_TRUE(s_server->isRunning()) << s_server->errorText().toStdString();
        alice = std::make_unique<ViewClientProfile>(*s_server, QStringLiteral("alice"), config());
        ASSERT_TRUE(alice->loginAndWaitForFirstSync());
        // Both pointers are borrowed from alice and are valid only as long as she exists.
        context = alice->viewContext();
        engine = alice->model()->engine();

        general = roomIdByName(QStringLiteral("General"));
        design = roomIdByName(QStringLiteral("Design"));
        ASSERT_GT(general, 0);
        ASSERT_GT(design, 0);
        // The last messages are read before the comment is stored, so that the comment cannot
        // itself turn up as the last message of General.
        generalMessage = engine->textMessageEngine()->lastTextMessageByRoomId(general).textMessageId();
        designMessage = engine->textMessageEngine()->lastTextMessageByRoomId(design).textMessageId();
        ASSERT_GT(generalMessage, 0);
        ASSERT_GT(designMessage, 0);

        const qint64 aliceId = alice->model()->myUserId();
        ASSERT_GT(aliceId, 0);
        // Ids far above the server's, stored as the synchronisation would store them.
        comment = 1'000'001;
        // The parent id makes this message a comment on generalMessage. The check on the next line
        // matters because the failure case for discussions depends on it.
        storeMessage(comment, aliceId, general, generalMessage);
        ASSERT_TRUE(engine->textMessageEngine()->findTextMessageByTextMessageId(comment).isComment());
        // The attachment belongs to generalMessage. One failure case relies on that when it asks
        // for the same attachment under designMessage.
        attachment =
            engine->attachmentEngine()->createAttachment(generalMessage, QStringLiteral("a.txt"), 3).attachmentId();
        ASSERT_FALSE(engine->attachmentEngine()->findAttachmentByAttachmentId(attachment).isNull());
    }

    // Reverse order of SetUp(): the profile was built with config(), so it goes before the base
    // class tears its part down.
    void TearDown() override
    {
        alice.reset();
        ConfigFixture::TearDown();
    }

    // Returns the first room with this name, or -1 if there is none, which the ASSERT_GT checks in
    // SetUp() turn into a failure.
    qint64 roomIdByName(const QString &name) const
    {
        for (const Room &room : engine->roomEngine()->allRooms()) {
            if (room.roomName() == name)
                return room.roomId();
        }
        return -1;
    }

    // Stored as the synchronisation stores a message of the server, without read marks.
    void storeMessage(qint64 textMessageId, qint64 userId, qint64 roomId, qint64 parentTextMessageId = -1)
    {
        engine->textMessageEngine()->createTextMessage(TextMessage(textMessageId, userId, roomId, parentTextMessageId,
                                                                   TextMessageType::Regular, TextMarkupType::TextPlain,
                                                                   QStringLiteral("text"), TextMessageProperties(), 1,
                                                                   1));
    }

    // Reads the section from the profile on every call, so a test sees what has been stored up to
    // that moment and not an earlier copy.
    qint64 currentRoomId() const { return MainWidgetUiConfig::getFrom(alice->profile()).m_currentRoomId; }

    // Stores a marker room id that no navigation here uses.
    void markCurrentRoom()
    {
        // The section is loaded, changed in one field and saved, so that its other settings are
        // written back as they were read.
        MainWidgetUiConfig config = MainWidgetUiConfig::getFrom(alice->profile());
        config.m_currentRoomId = 424242;
        config.saveTo(alice->profile());
    }

    // Created and deleted by the suite hooks, not by the single tests.
    static testkit::ServerFixture *s_server;
    std::unique_ptr<ViewClientProfile> alice;
    // Not owned; the context and the engine come from alice.
    ViewContext *context = nullptr;
    Engine *engine = nullptr;
    // The ids start at -1, which no check in SetUp() accepts, so an id that was not found cannot
    // slip into a test.
    qint64 general = -1;
    qint64 design = -1;
    qint64 generalMessage = -1;
    qint64 designMessage = -1;
    qint64 comment = -1;
    qint64 attachment = -1;
};

testkit::ServerFixture *ViewContextTest::s_server = nullptr;

// Reads the first signal argument of the given emission. The caller has to check the spy's count
// first, since at() needs an existing index.
ShowRoomWidgetSpec specOf(const QSignalSpy &spy, int index = 0)
{
    return spy.at(index).at(0).value<ShowRoomWidgetSpec>();
}

// Runs the navigation methods through one table and compares the emitted spec and the stored room
// with what each call should give.
TEST_F(ViewContextTest, EachNavigationEmitsItsSpecAndStoresTheRoom)
{
    // The calls are kept as functions because they must run inside the loop. Called while the
    // table is built, they would emit before any spy is listening.
    struct Case
    {
        const char *name;
        std::function<void()> navigate;
        std::function<ShowRoomWidgetSpec()> expected;
    };
    const QList<Case> cases = {
        {"showRoom", [&] { context->showRoom(design); }, [&] { return ShowRoomWidgetSpec(design); }},
        {"showTextMessageInRoom", [&] { context->showTextMessageInRoom(designMessage); },
         [&] {
             // The call gets just a message id, so the Design room in the spec shows that the
             // context finds the room through the message.
             ShowRoomWidgetSpec s(design);
             s.m_textMessageIdToScrollTo = designMessage;
             return s;
         }},
        {"withVerticalMargin", [&] { context->showTextMessageInRoomWithVerticalMargin(generalMessage, 12, true); },
         [&] {
             // The margin and its fixed flag travel in separate fields. The text position is
             // expected to keep its default, which the comparison checks too.
             ShowRoomWidgetSpec s(general);
             s.m_textMessageIdToScrollTo = generalMessage;
             s.m_textMessageToScrollToVerticalMargin = 12;
             s.m_isTextMessageToScrollToVerticalMarginFixed = true;
             return s;
         }},
        {"withTextPosition", [&] { context->showTextMessageInRoomWithTextPosition(generalMessage, 7); },
         [&] {
             // Here it is the other way round: the text position is set to 7 and the margin must
             // stay at its default.
             ShowRoomWidgetSpec s(general);
             s.m_textMessageIdToScrollTo = generalMessage;
             s.m_textMessageTextPosition = 7;
             return s;
         }},
        {"showAttachmentInRoom", [&] { context->showAttachmentInRoom(generalMessage, attachment); },
         [&] {
             // An attachment request carries both ids, so the receiver gets the message as well as
             // the attachment within it.
             ShowRoomWidgetSpec s(general);
             s.m_textMessageIdToScrollTo = generalMessage;
             s.m_attachmentIdToScrollTo = attachment;
             return s;
         }},
        {"editTextMessage", [&] { context->editTextMessage(designMessage); },
         [&] {
             // Editing also scrolls to the message; the edit flag alone would not tell the
             // receiver which message is meant.
             ShowRoomWidgetSpec s(design);
             s.m_textMessageIdToScrollTo = designMessage;
             s.m_isTextMessageEditRequired = true;
             return s;
         }},
        {"openDiscussion", [&] { context->openDiscussion(generalMessage, OpenDiscussionPosition::Bottom); },
         [&] {
             ShowRoomWidgetSpec s(general);
             s.m_textMessageIdToScrollTo = generalMessage;
             // The flag and the position go together: the position says where to open the
             // discussion that the flag asks for.
             s.m_isOpenDiscussionIfPossibleRequired = true;
             s.m_positionToOpenDiscussionAt = OpenDiscussionPosition::Bottom;
             return s;
         }},
        // No widget shows a room the profile does not hold, but the request stands.
        {"showRoomWidget of an unknown room", [&] { context->showRoomWidget(ShowRoomWidgetSpec(987654)); },
         [&] { return ShowRoomWidgetSpec(987654); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Several neighbouring cases lead to General. Without the marker, the room stored by one
        // of them would satisfy the check of the next even if that call stored nothing.
        markCurrentRoom();
        // A new spy for each case starts at zero, so the count below covers this one call.
        QSignalSpy spy(context, &ViewContext::showRoomWidgetRequested);
        c.navigate();
        // This has to be an ASSERT, because specOf() reads the first emission right after it.
        ASSERT_EQ(spy.count(), 1);
        const ShowRoomWidgetSpec expected = c.expected();
        // Comparing the texts covers all fields that toString() prints, including those a case
        // leaves at their defaults, and a failure shows both specs in full.
        EXPECT_EQ(specOf(spy).toString().toStdString(), expected.toString().toStdString());
        // In the last case this is 987654: showRoomWidget() stores the id of a room the profile
        // does not hold, while showRoom() rejects an unknown id, as the failure test shows.
        EXPECT_EQ(currentRoomId(), expected.m_roomId);
    }
}

// Receivers of the signal may read the current room from the profile, so it has to be stored by
// the time they are called.
TEST_F(ViewContextTest, TheRoomIsStoredBeforeTheRequestIsEmitted)
{
    markCurrentRoom();
    // The start value tells the failures apart: -1 means that no signal came, 424242 that it came
    // before the room was stored.
    qint64 seen = -1;
    // Sender and receiver live in the same thread, so the lambda runs during the emission and
    // reads the config at exactly that point. A check after showRoom() could not tell the order.
    QObject::connect(context, &ViewContext::showRoomWidgetRequested, context,
                     [&](const ShowRoomWidgetSpec &) { seen = currentRoomId(); });
    context->showRoom(general);
    EXPECT_EQ(seen, general);
}

// A rejected request must leave no trace but its log message: no signal of either kind and no
// change of the stored room.
TEST_F(ViewContextTest, EachFailureLogsItsTextAndEmitsNothing)
{
    struct Case
    {
        const char *name;
        std::function<void()> navigate;
        QString log;
    };
    // Shared by the cases with an unknown message id, since each of those methods reports the
    // missing message with the same text.
    const QString noMessage = QStringLiteral("TextMessage not found by textMessageId=999999.");
    // In each case just one thing is wrong. The unknown message comes with an existing attachment,
    // and the attachment of another message exists but belongs to generalMessage, which separates
    // a wrong owner from a missing attachment.
    const QList<Case> cases = {
        {"unknown room", [&] { context->showRoom(999999); }, QStringLiteral("Room not found by roomId=999999.")},
        {"unknown message", [&] { context->showTextMessageInRoom(999999); }, noMessage},
        {"unknown message, margin", [&] { context->showTextMessageInRoomWithVerticalMargin(999999, 1, false); },
         noMessage},
        {"unknown message, position", [&] { context->showTextMessageInRoomWithTextPosition(999999, 1); }, noMessage},
        {"unknown message, edit", [&] { context->editTextMessage(999999); }, noMessage},
        {"unknown message, discussion", [&] { context->openDiscussion(999999, OpenDiscussionPosition::Top); },
         noMessage},
        {"unknown message, attachment", [&] { context->showAttachmentInRoom(999999, attachment); }, noMessage},
        {"unknown attachment", [&] { context->showAttachmentInRoom(generalMessage, 999999); },
         QStringLiteral("Attachment not found by attachmentId=999999.")},
        {"attachment of another message", [&] { context->showAttachmentInRoom(designMessage, attachment); },
         QStringLiteral("There is no Attachment with m_attachmentId=%1 in TextMessage with m_textMessageId=%2")
             .arg(attachment)
             .arg(designMessage)},
        {"discussion of a comment", [&] { context->openDiscussion(comment, OpenDiscussionPosition::Top); },
         QStringLiteral("Cannot open a discussion for a comment")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        markCurrentRoom();
        QSignalSpy shown(context, &ViewContext::showRoomWidgetRequested);
        // Watched too, so that a failing call cannot pass by emitting the other request instead.
        QSignalSpy unread(context, &ViewContext::showFirstUnreadTextMessageInRoomRequested);
        // Created directly before the call, so that messages logged while the case was prepared
        // stay out of the comparison.
        testkit::LogCapture log;
        c.navigate();
        EXPECT_EQ(shown.count(), 0);
        EXPECT_EQ(unread.count(), 0);
        // Comparing with a list of one text demands exactly one critical message; a second one
        // from a later check would fail the case.
        EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{c.log});
        // The marker is still there, so the failing call did not store a room before it gave up.
        EXPECT_EQ(currentRoomId(), 424242);
    }
}

// Covers the request for one given room, first without and then with an unread message.
TEST_F(ViewContextTest, FirstUnreadMessagesOfARoom)
{
    const qint64 aliceId = alice->model()->myUserId();
    const qint64 bobId = engine->userEngine()->findUserByUserName(QStringLiteral("bob")).userId();
    ASSERT_GT(bobId, 0);
    // Design gets one unread message of bob's; General is all read.
    engine->textMessageEngine()->markAsReadAllUnreadTextMessagesInRoom(general, aliceId);
    engine->textMessageEngine()->markAsReadAllUnreadTextMessagesInRoom(design, aliceId);
    // The id differs from that of the comment stored in SetUp(), and bob is the author so that the
    // message counts as unread for alice.
    storeMessage(1'000'010, bobId, design);
    // The count is polled because the summary need not be up to date as soon as the message is
    // stored. Going on too early could make the second call find nothing.
    ASSERT_TRUE(testkit::waitUntil(
        [&] { return alice->model()->unreadTextMessagesSummary().unreadTextMessagesByRoomCount(design) == 1; }));
    ASSERT_EQ(alice->model()->unreadTextMessagesSummary().unreadTextMessagesByRoomCount(general), 0);

    // Both signals write into one list, which keeps their order relative to each other; two
    // separate spies would lose it.
    QStringList order;
    QObject::connect(context, &ViewContext::showRoomWidgetRequested, context,
                     [&](const ShowRoomWidgetSpec &spec) { order << QStringLiteral("show %1").arg(spec.m_roomId); });
    QObject::connect(context, &ViewContext::showFirstUnreadTextMessageInRoomRequested, context,
                     [&](qint64 roomId) { order << QStringLiteral("unread %1").arg(roomId); });

    // General has no unread message, so not even the room itself is requested.
    context->showFirstUnreadTextMessagesInRoom(general);
    EXPECT_TRUE(order.isEmpty());
    context->showFirstUnreadTextMessagesInRoom(design);
    // The room has to be requested first, so that its widget can be there when the request for the
    // first unread message arrives.
    EXPECT_EQ(order, (QStringList{QStringLiteral("show %1").arg(design), QStringLiteral("unread %1").arg(design)}));
}

// Covers the variant without a room id, which has to choose among the rooms that have unread
// messages.
TEST_F(ViewContextTest, FirstUnreadMessagesPickTheSmallestRoomIdOnly)
{
    const qint64 aliceId = alice->model()->myUserId();
    const qint64 bobId = engine->userEngine()->findUserByUserName(QStringLiteral("bob")).userId();
    // Both rooms are cleared so that the first call finds nothing. This also needs the demo data
    // to have no unread messages for alice in other rooms.
    engine->textMessageEngine()->markAsReadAllUnreadTextMessagesInRoom(general, aliceId);
    engine->textMessageEngine()->markAsReadAllUnreadTextMessagesInRoom(design, aliceId);
    QSignalSpy unread(context, &ViewContext::showFirstUnreadTextMessageInRoomRequested);
    context->showFirstUnreadTextMessages();
    EXPECT_EQ(unread.count(), 0);

    storeMessage(1'000'020, bobId, design);
    storeMessage(1'000'021, bobId, general);
    // Both rooms must count their message before the call. With one of them still missing there
    // would be no choice to test.
    ASSERT_TRUE(testkit::waitUntil([&] {
        const UnreadTextMessagesSummary summary = alice->model()->unreadTextMessagesSummary();
        return summary.unreadTextMessagesByRoomCount(general) == 1
            && summary.unreadTextMessagesByRoomCount(design) == 1;
    }));
    context->showFirstUnreadTextMessages();
    // Two rooms have unread messages, yet one request is expected. The spy has been counting since
    // before the first call, which added nothing.
    ASSERT_EQ(unread.count(), 1);
    // The server assigns the room ids, so the expected room is computed: with ids 3 and 8, room 3
    // would be chosen.
    EXPECT_EQ(unread.at(0).at(0).toLongLong(), qMin(general, design));
}

// These methods hand their arguments to a signal without looking anything up, so 77 needs no
// message behind it.
TEST_F(ViewContextTest, PlainRequestsPassTheirArgumentsOn)
{
    QSignalSpy reply(context, &ViewContext::replyToTextMessageRequested);
    QSignalSpy login(context, &ViewContext::showLoginDialogRequested);
    QSignalSpy banner(context, &ViewContext::setBannerWidgetRequested);
    context->startReplyToTextMessage(77);
    context->showLoginDialog();
    QWidget bannerWidget;
    context->setBannerWidget(&bannerWidget);
    // Null is a request of its own, and the receiver must get it; hence two emissions are expected
    // below.
    context->setBannerWidget(nullptr);
    ASSERT_EQ(reply.count(), 1);
    EXPECT_EQ(reply.at(0).at(0).toLongLong(), 77);
    EXPECT_EQ(login.count(), 1);
    ASSERT_EQ(banner.count(), 2);
    EXPECT_EQ(banner.at(0).at(0).value<QWidget *>(), &bannerWidget);
    EXPECT_EQ(banner.at(1).at(0).value<QWidget *>(), nullptr);
}

// A question is a signal with a pointer to the result. Whoever is connected may write the answer
// there, and if nobody does, the caller gets the default.
TEST_F(ViewContextTest, QuestionsGetTheirDefaultUntilSomebodyAnswers)
{
    EXPECT_EQ(context->findRoomWidget(general), nullptr);
    EXPECT_EQ(context->uiSchemeType(), UiSchemeType::Single);
    EXPECT_FALSE(context->isMainWidgetInitialized());

    QWidget roomWidget;
    // The answer must be written before the emission returns, which a direct call within one
    // thread ensures. For other rooms the lambda leaves the result alone, so Design below still
    // gets the default null.
    QObject::connect(context, &ViewContext::findRoomWidgetRequested, context, [&](qint64 roomId, QWidget **out) {
        if (roomId == general)
            *out = &roomWidget;
    });
    QObject::connect(context, &ViewContext::uiSchemeTypeRequested, context,
                     [](UiSchemeType *out) { *out = UiSchemeType::Split; });
    QObject::connect(context, &ViewContext::isMainWidgetInitializedRequested, context, [](bool *out) { *out = true; });
    EXPECT_EQ(context->findRoomWidget(general), &roomWidget);
    EXPECT_EQ(context->findRoomWidget(design), nullptr);
    EXPECT_EQ(context->uiSchemeType(), UiSchemeType::Split);
    EXPECT_TRUE(context->isMainWidgetInitialized());
}

// Goes through three states: no active window, the profile's own window and a foreign window.
TEST_F(ViewContextTest, HostsForToolWidgetsAndPopupBoxesFollowTheActiveWindow)
{
    QWidget *const mainWidget = alice->mainWidget();
    QMainWindow *const ownWindow = alice->mainWindow();
    // Without an active window the two answers differ: tool widgets go to the main widget, popup
    // boxes to the main window.
    QApplication::setActiveWindow(nullptr);
    EXPECT_EQ(context->hostForToolWidget(), mainWidget);
    EXPECT_EQ(context->parentForPopupBox(), ownWindow);

    ownWindow->show();
    QApplication::setActiveWindow(ownWindow);
    // The expected hosts are the same as without an active window, so if activation failed, this
    // part would pass without having tested anything.
    ASSERT_EQ(QApplication::activeWindow(), ownWindow);
    EXPECT_EQ(context->hostForToolWidget(), mainWidget);
    EXPECT_EQ(context->parentForPopupBox(), ownWindow);

    QWidget otherWindow;
    otherWindow.show();
    QApplication::setActiveWindow(&otherWindow);
    ASSERT_EQ(QApplication::activeWindow(), &otherWindow);
    // A foreign active window becomes the host of both kinds, in place of the profile's own
    // widgets.
    EXPECT_EQ(context->hostForToolWidget(), &otherWindow);
    EXPECT_EQ(context->parentForPopupBox(), &otherWindow);
    // The active window is state of the whole application, so it is cleared before this local
    // widget is destroyed.
    otherWindow.hide();
    QApplication::setActiveWindow(nullptr);
}

// Exists because CoreActions is abstract. The tests compare only the address of the object, so
// null actions are enough.
class StubCoreActions : public CoreActions
{
public:
    using CoreActions::CoreActions;
    QAction *optionsAction() const override { return nullptr; }
    QAction *userLoginLogoutAction() const override { return nullptr; }
    QAction *synchronizeAction() const override { return nullptr; }
    QAction *showMeetingsAction() const override { return nullptr; }
    QAction *showTaskBoardAction() const override { return nullptr; }
    QAction *toggleCameraShotsAction() const override { return nullptr; }
    QAction *openMainMenuAction() const override { return nullptr; }
    QAction *toggleDarkModeAction() const override { return nullptr; }
    QAction *showMyUserSessionsAction() const override { return nullptr; }
    QAction *showAboutDialogAction() const override { return nullptr; }
    QAction *showTestSuitePanelAction() const override { return nullptr; }
};

class StubMenuMaker : public MenuMaker
{
public:
    using MenuMaker::MenuMaker;
    void popupMainContextMenu() override {}
    void popupUserContextMenu(qint64) override {}
    void popupUserMenuPane(qint64) override {}
    void popupRoomContextMenu(qint64) override {}
    void popupRoomMenuPane(qint64) override {}
    void popupUserInRoomContextMenu(qint64, qint64) override {}
    void popupUserInRoomMenuPane(qint64, qint64) override {}
};

// Checks the state after construction, then what init() and the setter change.
TEST_F(ViewContextTest, ConstructionTakesTheServicesOverAndInitHandsTheActionsIn)
{
    EXPECT_EQ(context->parent(), alice->mainWidget());
    // Being the parent makes the context the owner of the services, so they are deleted with it.
    // The destruction test below builds on this.
    EXPECT_EQ(context->model()->parent(), context);
    EXPECT_EQ(context->controller()->parent(), context);
    EXPECT_EQ(context->network()->parent(), context);
    // An ASSERT, since the pointer is dereferenced in the lines that follow.
    ASSERT_NE(context->voipHandler(), nullptr);
    EXPECT_EQ(context->voipHandler()->parent(), context);
    EXPECT_FALSE(context->voipHandler()->isRunning());
    EXPECT_EQ(context->profile(), alice->profile());
    EXPECT_EQ(context->appContext(), alice->appContext());
    EXPECT_NE(context->networkTrafficStatistician(), nullptr);
    // Actions and menu maker come in through init(), so code that may run earlier has to expect
    // null here.
    EXPECT_EQ(context->coreActions(), nullptr);
    EXPECT_EQ(context->menuMaker(), nullptr);
    EXPECT_FALSE(context->isUiSchemeWidgetAboutToBeDestroyed());

    StubCoreActions coreActions(nullptr);
    StubMenuMaker menuMaker(nullptr);
    context->init(&coreActions, &menuMaker);
    context->setUiSchemeWidgetAboutToBeDestroyed(true);
    EXPECT_EQ(context->coreActions(), &coreActions);
    EXPECT_EQ(context->menuMaker(), &menuMaker);
    EXPECT_TRUE(context->isUiSchemeWidgetAboutToBeDestroyed());
}

// Receivers of aboutToBeDestroyed may still use the services, so the signal must come while all of
// them exist.
TEST_F(ViewContextTest, DestructionAnnouncesItselfBeforeTheServicesGo)
{
    // A QPointer turns null when its object is destroyed, so it can be asked safely both during
    // and after the destruction.
    QPointer<Controller> controller = context->controller();
    QPointer<Model> model = context->model();
    QPointer<Network> network = context->network();
    QPointer<VoipHandler> voip = context->voipHandler();
    // A plain child object represents whatever else is attached to the context, beyond the
    // services it knows by name.
    QPointer<QObject> service = new QObject(context);
    QStringList alive;
    QObject::connect(context, &ViewContext::aboutToBeDestroyed, [&] {
        // A service that is already gone leaves an empty string in its place, so a failure shows
        // which one went too early.
        alive << (controller ? QStringLiteral("controller") : QString())
              << (model ? QStringLiteral("model") : QString()) << (network ? QStringLiteral("network") : QString())
              << (voip ? QStringLiteral("voip") : QString()) << (service ? QStringLiteral("service") : QString());
    });
    // From here on the fixture's context pointer dangles, so the checks below use just the list
    // and the QPointers.
    delete context;
    // If the signal never came, the list would be empty and this would fail as well.
    EXPECT_EQ(alive, (QStringList{QStringLiteral("controller"), QStringLiteral("model"), QStringLiteral("network"),
                                  QStringLiteral("voip"), QStringLiteral("service")}));
    EXPECT_TRUE(controller.isNull());
    EXPECT_TRUE(model.isNull());
    EXPECT_TRUE(network.isNull());
    EXPECT_TRUE(voip.isNull());
    EXPECT_TRUE(service.isNull());
}

TEST(ShowRoomWidgetSpecTest, DefaultsAndText)
{
    const ShowRoomWidgetSpec spec(5);
    // Fixes the printed fields and the defaults that the navigation test compares through
    // toString(). An unset margin prints as the smallest 32-bit integer, unlike the -1 of the
    // unset ids.
    EXPECT_EQ(spec.toString().toStdString(),
              "ShowRoomWidgetSpec[m_roomId=5, m_textMessageIdToScrollTo=-1, m_attachmentIdToScrollTo=-1, "
              "m_textMessageToScrollToVerticalMargin=-2147483648, m_textMessageTextPosition=-1, "
              "m_isTextMessageEditRequired=false, m_isWindowShakeRequired=false, "
              "m_isTextMessageToScrollToVerticalMarginFixed=false, m_isOpenDiscussionIfPossibleRequired=false, "
              "m_positionToOpenDiscussionAt=0]");
    ShowRoomWidgetSpec changed(6);
    changed.m_isWindowShakeRequired = true;
    // Top prints as 1, which keeps it apart from the 0 of a spec that asks for no position.
    changed.m_positionToOpenDiscussionAt = OpenDiscussionPosition::Top;
    EXPECT_TRUE(changed.toString().contains(QStringLiteral("m_isWindowShakeRequired=true")));
    EXPECT_TRUE(changed.toString().endsWith(QStringLiteral("m_positionToOpenDiscussionAt=1]")));
}

// The integer values follow the order of this list, so 1 is Split, and a number outside it must
// not yield an invalid scheme.
TEST(UiSchemeTypeTest, NamesValuesAndOutOfRange)
{
    EXPECT_EQ(UiSchemeType::all().values(),
              (QList<UiSchemeType>{UiSchemeType::Single, UiSchemeType::Split, UiSchemeType::Carousel}));
    EXPECT_EQ(UiSchemeType(UiSchemeType::Carousel).name(), QStringLiteral("Carousel"));
    EXPECT_EQ(UiSchemeType::fromInt(1), UiSchemeType::Split);
    {
        // Each capture has its own block, so that it holds the message of a single call.
        testkit::LogCapture log;
        EXPECT_EQ(UiSchemeType::fromInt(7), UiSchemeType::Single);
        EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{QStringLiteral("Unexpected value: 7")});
    }
    {
        testkit::LogCapture log;
        // The cast goes around the check in fromInt() to get an object with an invalid value. Its
        // name falls back to the number as text.
        EXPECT_EQ(UiSchemeType(static_cast<UiSchemeType::Value>(7)).name(), QStringLiteral("7"));
        EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{QStringLiteral("Unexpected m_value: 7")});
    }
}

// AppContext follows the same pattern as ViewContext: requests are forwarded as signals, and
// questions return null or an empty list until a receiver fills in the answer.
TEST(AppContextTest, RequestsPassThroughAndQuestionsDefault)
{
    QMainWindow window;
    AppContext appContext(&window);
    EXPECT_EQ(appContext.parent(), &window);
    EXPECT_EQ(appContext.mainWindow(), &window);
    EXPECT_EQ(appContext.globalActions(), nullptr);
    EXPECT_EQ(appContext.findViewContextByProfile(nullptr), nullptr);
    EXPECT_TRUE(appContext.viewContexts().isEmpty());
    EXPECT_EQ(appContext.profileManager(), nullptr);

    QSignalSpy current(&appContext, &AppContext::setCurrentProfileRequested);
    QSignalSpy login(&appContext, &AppContext::loginRequested);
    QSignalSpy registration(&appContext, &AppContext::selfRegistrationRequested);
    QSignalSpy url(&appContext, &AppContext::processUrlCommandRequested);
    appContext.setCurrentProfile(QStringLiteral("a"));
    appContext.login(QStringLiteral("b"));
    appContext.selfRegistration(QStringLiteral("c"));
    // Not parsed: even bytes that are no URL arrive unchanged.
    const QByteArray command("ombrix://command?action=login&pw=%3C%26%3E\x01 \xff");
    appContext.processUrlCommand(command);
    EXPECT_EQ(current.at(0).at(0).toString(), QStringLiteral("a"));
    EXPECT_EQ(login.at(0).at(0).toString(), QStringLiteral("b"));
    EXPECT_EQ(registration.at(0).at(0).toString(), QStringLiteral("c"));
    // Compared as bytes, because the 0xFF at the end is not valid UTF-8 and would not survive a
    // conversion to QString.
    EXPECT_EQ(url.at(0).at(0).toByteArray(), command);

    // Just the address is needed, as a recognisable value that is not null. The pointer is passed
    // around and compared but never dereferenced here.
    auto *context = reinterpret_cast<ViewContext *>(&window);
    QObject::connect(&appContext, &AppContext::viewContextsRequested, [&](QList<ViewContext *> *out) {
        out->clear();
        out->append(context);
    });
    // The lambda ignores the profile, so asking with null still finds the context below.
    QObject::connect(&appContext, &AppContext::findViewContextByProfileRequested,
                     [&](Profile *, ViewContext **out) { *out = context; });
    EXPECT_EQ(appContext.viewContexts(), QList<ViewContext *>{context});
    EXPECT_EQ(appContext.findViewContextByProfile(nullptr), context);
}

// The application announces that it quits; kept last in the file, since that stays so.
TEST(AppContextTest, AboutToQuitIsRememberedForGood)
{
    QMainWindow window;
    AppContext appContext(&window);
    EXPECT_FALSE(appContext.isAboutToQuit());
    // Invoked through the meta object because aboutToQuit is a private signal and the application
    // must not really quit. The direct connection has the receivers run before the next line.
    ASSERT_TRUE(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
    EXPECT_TRUE(appContext.isAboutToQuit());
    // Gives pending events the chance to reset the flag, which must stay set.
    testkit::processEventsFor(1);
    EXPECT_TRUE(appContext.isAboutToQuit());
}

} // namespace
