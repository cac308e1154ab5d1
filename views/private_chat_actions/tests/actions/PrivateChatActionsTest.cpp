/*
 * Runs the private chat actions, the find people window and GoToPrivateChatRoutine against a test
 * server, mostly as the user alice. Holding the server's thread keeps a request unanswered, so
 * that the tests can look at the routine while it waits. Results are read from the routine's done
 * signal, from alice's local rooms and from the number of create requests that reached the server.
 * What depends on the server's answer is polled with eventually(), while what must happen at once
 * is checked right after the call.
 */
#include "GoToPrivateChatRoutine.h"
#include "PrivateChatActions.h"
#include "impl/FindPeopleDialog.h"
#include "impl/GoToPrivateChatAction.h"

#include "FindUserWidget.h"
#include "Model.h"
#include "PermissionWatcher.h"
#include "ShowFoundUserProfileAction.h"
#include "User.h"
#include "UserEngine.h"
#include "UserToRoomRelationSet.h"
#include "core/Request.h"
#include "dpi/DpiInfo.h"
#include "room/CreatePrivateRoomRequest.h"
#include "room/CreatePrivateRoomResponse.h"
#include "widgets/tool_widget/ToolWidget.h"

#include "testkit/LogCapture.h"
#include "testkit/ViewProfilesFixture.h"

#include <QPointer>
#include <QSignalSpy>

namespace {

namespace csp = client_server_protocol;
using private_chat_actions_impl::FindPeopleDialog;
using private_chat_actions_impl::GoToPrivateChatAction;

// The window's key as popup() derives it from Q_FUNC_INFO: the method name and its arguments are
// cut off, but "static void" in front stays.
const QString FindPeopleName = QStringLiteral("static void private_chat_actions_impl::FindPeopleDialog");

class PrivateChatActionsTest : public testkit::ViewProfilesFixture
{
protected:
    // The id comes from alice's engine, whichever user is asked for, so alice's data must know
    // that user.
    qint64 userId(const QString &userName)
    {
        return profile(QStringLiteral("alice"))->engine()->userEngine()->findUserByUserName(userName).userId();
    }

    // Alice's private room with the user, from her local data.
    qint64 privateRoomWith(const QString &userName)
    {
        const Room room = profile(QStringLiteral("alice"))->engine()->roomEngine()->findPrivateRoomByUserIds(
            context(QStringLiteral("alice"))->model()->myUserId(), userId(userName));
        // -1 means that there is no such room, which is why the tests wait for a value above 0.
        return room.isNull() ? -1 : room.roomId();
    }

    // A running total, so tests take the count before an action and compare the difference.
    int createRequestsAtServer() { return server->receivedMessageCount(csp::NetworkMessageType::CreatePrivateRoomRequest); }

    // A go-to action after its deferred first refresh.
    std::unique_ptr<GoToPrivateChatAction> goTo(const QString &userName)
    {
        auto action = std::make_unique<GoToPrivateChatAction>(userId(userName), context(QStringLiteral("alice")), nullptr);
        testkit::processEventsFor(1);
        return action;
    }

    // Ids of the rooms that alice's context was asked to show; it stays empty unless a test
    // connects showRoomWidgetRequested to it.
    QList<qint64> shown;
};

TEST_F(PrivateChatActionsTest, OneSetPerProfile)
{
    PrivateChatActions *set = PrivateChatActions::instance(context(QStringLiteral("alice")));
    EXPECT_EQ(PrivateChatActions::instance(context(QStringLiteral("alice"))), set);
    EXPECT_NE(PrivateChatActions::instance(context(QStringLiteral("bob"))), set);
    EXPECT_EQ(set->objectName(), QStringLiteral("private_chat_actions_impl::PrivateChatActionsImpl"));
    EXPECT_EQ(set->createPrivateChatAction(), set->createPrivateChatAction());
    EXPECT_EQ(set->createPrivateChatAction()->text(), QStringLiteral("Create Private Chat"));
    // Owns both go-to actions made below and deletes them at the end of the test.
    QObject owner;
    QAction *goTo = set->createGoToPrivateChatAction(userId(QStringLiteral("bob")), &owner);
    EXPECT_EQ(goTo->parent(), &owner);
    EXPECT_NE(set->createGoToPrivateChatAction(userId(QStringLiteral("bob")), &owner), goTo);
}

TEST_F(PrivateChatActionsTest, TheGoToActionReadsAsTheChatItLeadsTo)
{
    // A separate client logged in as alice asks for the room, so it reaches her profile from the
    // server and not through the action under test.
    auto writer = server->loggedInClient(QStringLiteral("alice"));
    ASSERT_TRUE(writer);
    writer->send(csp::CreatePrivateRoomRequest(csp::Request::nextRequestId(), userId(QStringLiteral("bob"))));
    // The room must be in alice's local data before the action is made, as its text is chosen from
    // there.
    ASSERT_TRUE(eventually([&] { return privateRoomWith(QStringLiteral("bob")) > 0; }));

    // With an existing chat the action opens it, although creating one is no longer
    // allowed (the rule denies a second private room).
    auto existing = goTo(QStringLiteral("bob"));
    EXPECT_EQ(existing->text(), QStringLiteral("Open existing chat"));
    EXPECT_TRUE(existing->isVisible());
    EXPECT_TRUE(existing->isEnabled());
    // The watcher itself still denies; the action is enabled only because isPermissionGranted()
    // looks for the room first.
    EXPECT_FALSE(existing->permissionWatcher()->permission().isGranted());

    auto missing = goTo(QStringLiteral("carol"));
    EXPECT_EQ(missing->text(), QStringLiteral("Start new private chat"));
    EXPECT_TRUE(missing->isEnabled());

    // There is no private room of alice with herself, so the watcher's denial counts and the
    // action is hidden as well as disabled.
    auto myself = goTo(QStringLiteral("alice"));
    EXPECT_FALSE(myself->isVisible());
    EXPECT_FALSE(myself->isEnabled());
    EXPECT_EQ(myself->permissionWatcher()->permission().denialReason(), QStringLiteral("Private chat with yourself"));
}

TEST_F(PrivateChatActionsTest, AMissingChatIsCreatedOnceAndShownWhenItArrives)
{
    QObject::connect(context(QStringLiteral("alice")), &ViewContext::showRoomWidgetRequested,
                     context(QStringLiteral("alice")), [this](const ShowRoomWidgetSpec &spec) { shown.append(spec.m_roomId); });
    auto action = goTo(QStringLiteral("carol"));
    // The baseline for the request counts below.
    const int before = createRequestsAtServer();
    QList<qint64> done;
    // The server waits, so that another room can come first: it does not end the routine.
    server->holdServerThread();
    action->trigger();
    // The action gives out no pointer to its routine, but the routine can be found among the
    // children of the view context.
    auto *routine = context(QStringLiteral("alice"))->findChild<GoToPrivateChatRoutine *>();
    ASSERT_NE(routine, nullptr);
    QObject::connect(routine, &GoToPrivateChatRoutine::done, routine, [&](qint64 roomId) { done.append(roomId); });
    // A private room of two other users turns up in alice's engine while the routine waits for
    // carol's; done must not fire for it.
    profile(QStringLiteral("alice"))->engine()->roomEngine()->createPrivateRoom(userId(QStringLiteral("bob")),
                                                                                 userId(QStringLiteral("admin")));
    testkit::processEventsFor(20);
    EXPECT_TRUE(done.isEmpty());
    server->releaseServerThread();

    ASSERT_TRUE(eventually([&] { return !done.isEmpty(); }));
    const qint64 room = privateRoomWith(QStringLiteral("carol"));
    EXPECT_GT(room, 0);
    // Comparing whole lists proves the count too: done came once, and the room was shown once.
    EXPECT_EQ(done, QList<qint64>{room});
    EXPECT_EQ(shown, QList<qint64>{room});
    EXPECT_EQ(createRequestsAtServer() - before, 1);
    // Carol has it too.
    EXPECT_TRUE(eventually([&] {
        return profile(QStringLiteral("carol"))->engine()->roomEngine()->findRoomByRoomId(room).roomType()
            == RoomType::Private;
    }));
    // The action was made before the room existed; its text has changed without the test calling
    // refresh().
    EXPECT_EQ(action->text(), QStringLiteral("Open existing chat"));

    // Once it exists, the routine shows it without asking the server.
    auto again = std::make_unique<GoToPrivateChatRoutine>(userId(QStringLiteral("carol")), context(QStringLiteral("alice")));
    // The spy must be attached before the start, because done fires during the call when the room
    // is already there.
    QSignalSpy doneAgain(again.get(), &GoToPrivateChatRoutine::done);
    // The routine deletes itself, so the unique_ptr has to give it up or it would be deleted
    // twice.
    again.release()->startAndDeleteLater();
    ASSERT_EQ(doneAgain.count(), 1);
    EXPECT_EQ(doneAgain.first().first().toLongLong(), room);
    // The difference is still 1: the second routine added no request.
    EXPECT_EQ(createRequestsAtServer() - before, 1);
}

TEST_F(PrivateChatActionsTest, TheRoutineGivesUpAfterFifteenSeconds)
{
    const qint64 carol = userId(QStringLiteral("carol"));
    server->holdServerThread();
    // A QPointer turns null when its object is deleted, which shows below that the routine removes
    // itself.
    QPointer<GoToPrivateChatRoutine> routine = new GoToPrivateChatRoutine(carol, context(QStringLiteral("alice")));
    QList<qint64> done;
    QObject::connect(routine, &GoToPrivateChatRoutine::done, routine, [&](qint64 roomId) { done.append(roomId); });
    routine->startAndDeleteLater();
    // The test clock stops 500 ms before the limit, where nothing may have happened yet; the next
    // step of 600 ms ends 100 ms past it.
    clocks->advance(GoToPrivateChatRoutine::TimeoutInMillis - 500);
    EXPECT_TRUE(done.isEmpty());
    clocks->advance(600);
    // -1 in place of a room id reports the failure.
    EXPECT_EQ(done, QList<qint64>{-1});
    EXPECT_TRUE(eventually([&] { return routine.isNull(); }));
    server->releaseServerThread();
}

TEST_F(PrivateChatActionsTest, TheRoutineRunsOnceAndNotWithoutPermission)
{
    // With oneself: denied at once, nothing sent.
    const int before = createRequestsAtServer();
    auto *routine = new GoToPrivateChatRoutine(context(QStringLiteral("alice"))->model()->myUserId(),
                                               context(QStringLiteral("alice")));
    QSignalSpy done(routine, &GoToPrivateChatRoutine::done);
    routine->startAndDeleteLater();
    // No events are processed between the start and this check, so the denial must come within the
    // call itself.
    ASSERT_EQ(done.count(), 1);
    EXPECT_EQ(done.first().first().toLongLong(), -1);
    // Gives a request sent by mistake time to reach the server before the count is compared.
    testkit::processEventsFor(50);
    EXPECT_EQ(createRequestsAtServer(), before);

    // A second start is refused, and ends the routine too.
    server->holdServerThread();
    auto *twice = new GoToPrivateChatRoutine(userId(QStringLiteral("carol")), context(QStringLiteral("alice")));
    QSignalSpy doneTwice(twice, &GoToPrivateChatRoutine::done);
    twice->startAndDeleteLater();
    // The server is held, so the first start is still waiting and has reported nothing.
    EXPECT_EQ(doneTwice.count(), 0);
    // Capturing begins after the first start, so the message can only come from the second.
    testkit::LogCapture log;
    twice->startAndDeleteLater();
    EXPECT_TRUE(log.contains(QStringLiteral("Only one-time call is expected")));
    ASSERT_EQ(doneTwice.count(), 1);
    EXPECT_EQ(doneTwice.first().first().toLongLong(), -1);
    server->releaseServerThread();
}

TEST_F(PrivateChatActionsTest, FindPeopleOffersTheChatAndTheProfileOfEachUserAndClosesOnAChoice)
{
    testkit::ViewActionDriver &driver = this->driver(QStringLiteral("alice"));
    QAction *create = PrivateChatActions::instance(context(QStringLiteral("alice")))->createPrivateChatAction();
    // Lets the action's deferred refresh run before its enabled state is checked.
    testkit::processEventsFor(1);
    ASSERT_TRUE(create->isEnabled());
    create->trigger();
    ToolWidget *toolWidget = driver.toolWidget(FindPeopleName);
    ASSERT_NE(toolWidget, nullptr);
    // A second trigger must lead to the window that is already open, as the key is the same.
    create->trigger();
    EXPECT_EQ(driver.toolWidget(FindPeopleName), toolWidget);
    QPointer<FindPeopleDialog> dialog = dynamic_cast<FindPeopleDialog *>(toolWidget->dialogWidget());
    ASSERT_FALSE(dialog.isNull());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Find People"));
    EXPECT_EQ(dialog->sizeHint(), DpiInfo(dialog).dipToLogical(QSize(360, 600)));

    QList<QAction *> actions;
    // Emitted in place of the widget, with no real search. The dialog's slot is connected
    // directly, so the list is filled when the emit returns.
    emit dialog->findUserWidget()->createUserActionsRequested(userId(QStringLiteral("carol")), &actions);
    ASSERT_EQ(actions.size(), 2);
    auto *goToChat = qobject_cast<GoToPrivateChatAction *>(actions.at(0));
    ASSERT_NE(goToChat, nullptr);
    EXPECT_EQ(goToChat->userId(), userId(QStringLiteral("carol")));
    auto *showProfile = qobject_cast<ShowFoundUserProfileAction *>(actions.at(1));
    ASSERT_NE(showProfile, nullptr);
    EXPECT_EQ(showProfile->userId(), userId(QStringLiteral("carol")));
    EXPECT_EQ(showProfile->text(), QStringLiteral("Show User Profile"));
    // The actions arrive without a parent, so the test has to own them: it deletes this one and
    // hands the other to the dialog.
    delete showProfile;
    goToChat->setParent(dialog);
    testkit::processEventsFor(1);
    // The action is now a child of the dialog that its trigger closes. The room must still arrive
    // afterwards, so the routine cannot depend on either of them.
    goToChat->trigger();
    EXPECT_TRUE(eventually([&] { return dialog.isNull(); }));
    EXPECT_TRUE(eventually([&] { return privateRoomWith(QStringLiteral("carol")) > 0; }));
}

} // namespace
