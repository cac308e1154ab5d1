/*
 * Exercises the action and the confirmation box against a server shared by the suite, with a
 * permission watcher whose answer the test sets. Each test gets a new client profile and fake
 * clocks, while sends are observed at three points: request watchers created in the client,
 * requests received by the server, and answers coming back. The server's count runs on across
 * tests, so tests compare it with a value taken beforehand.
 */
#include "InteractiveAction.h"
#include "InteractiveConfirmationBox.h"

#include "Engine.h"
#include "Model.h"
#include "ModelEvents.h"
#include "Network.h"
#include "PermissionWatcher.h"
#include "RequestWatcher.h"
#include "ViewContext.h"
#include "application_config/Config.h"
#include "core/Response.h"
#include "text_message/delete/DeleteTextMessageRequest.h"
#include "widgets/button/MAction.h"
#include "widgets/check/MCheckBox.h"

#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FakeClocks.h"
#include "testkit/ServerFixture.h"
#include "testkit/ViewClientProfile.h"

#include <QMainWindow>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

using client_server_protocol::DeleteTextMessageRequest;
using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::Request;
using client_server_protocol::Response;

// A rule whose answer the test sets.
class SwitchPermissionWatcher : public PermissionWatcher
{
public:
    SwitchPermissionWatcher(bool isGranted, Engine *engine, QObject *parent)
        : PermissionWatcher(-1, engine, parent)
        , m_isGranted(isGranted)
    {
        // Called here and not left to the base constructor, where a virtual call wouldn't reach
        // this class's determinePermission.
        refresh();
    }

    PermissionWatcher *clone(QObject *parent) const override
    {
        return new SwitchPermissionWatcher(m_isGranted, engine(), parent);
    }
    Permission determinePermission() const override
    {
        ++m_evaluations;
        return m_isGranted ? Permission::granted() : Permission::denied(QStringLiteral("switched off"));
    }
    void setGranted(bool isGranted)
    {
        m_isGranted = isGranted;
        refresh();
    }
    int evaluations() const { return m_evaluations; }

private:
    bool m_isGranted;
    mutable int m_evaluations = 0;
};

// Counts its refreshes; the base does the work.
class CountingAction : public InteractiveAction
{
public:
    using InteractiveAction::InteractiveAction;
    void refresh() override
    {
        // Counted in the override, so a virtual call is seen whether it comes from a setter, a
        // signal or the deferred timer.
        ++refreshCount;
        InteractiveAction::refresh();
    }
    int refreshCount = 0;
};

class InteractiveActionTest : public testkit::ConfigFixture
{
protected:
    static void SetUpTestSuite() { s_server = new testkit::ServerFixture(); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override
    {
        ConfigFixture::SetUp();
        ASSERT_TRUE(s_server->isRunning()) << s_server->errorText().toStdString();
        // The fake clocks are in place before the profile is built and stay until it is gone, as
        // TearDown resets the profile first.
        clocks = std::make_unique<testkit::FakeClocks>();
        alice = std::make_unique<testkit::ViewClientProfile>(*s_server, QStringLiteral("alice"), config());
        context = alice->viewContext();
        QObject::connect(context->network(), &Network::networkMessage, context, [this](const NetworkMessage &m) {
            if (m.type() == NetworkMessageType::DeleteTextMessageResponse)
                answeredRequestIds.append(static_cast<const Response &>(m).requestId());
        });
    }

    void TearDown() override
    {
        alice.reset();
        clocks.reset();
        ConfigFixture::TearDown();
    }

    int receivedDeleteRequests()
    {
        return s_server->receivedMessageCount(NetworkMessageType::DeleteTextMessageRequest);
    }

    static testkit::ServerFixture *s_server;
    std::unique_ptr<testkit::FakeClocks> clocks;
    std::unique_ptr<testkit::ViewClientProfile> alice;
    ViewContext *context = nullptr;
    QList<int> answeredRequestIds;
};

testkit::ServerFixture *InteractiveActionTest::s_server = nullptr;

TEST_F(InteractiveActionTest, EnabledAndVisibleFollowThePermission)
{
    struct Case
    {
        const char *name;
        bool hasWatcher;
        bool isGranted;
        bool isHideWhenDenied;
        bool isEnabled;
        bool isVisible;
    };
    // isGranted means nothing in the row without a watcher: the action counts as permitted there,
    // so it is enabled and visible although the column says false.
    const Case cases[] = {
        {"no watcher", false, false, true, true, true},
        {"granted", true, true, true, true, true},
        {"denied, hidden", true, false, true, false, false},
        {"denied, kept visible", true, false, false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        InteractiveAction action(QStringLiteral("act"), context, nullptr);
        action.setHideWhenDenied(c.isHideWhenDenied);
        if (c.hasWatcher)
            action.setPermissionWatcher(new SwitchPermissionWatcher(c.isGranted, alice->engine(), &action));
        // The deferred first refresh runs here as well, so the flags are checked after it and not
        // just after the setters.
        testkit::processEventsFor(1);
        EXPECT_EQ(action.isEnabled(), c.isEnabled);
        EXPECT_EQ(action.isVisible(), c.isVisible);
    }
}

TEST_F(InteractiveActionTest, TheWatchersChangesRefreshTheAction)
{
    InteractiveAction action(QStringLiteral("act"), context, nullptr);
    auto *watcher = new SwitchPermissionWatcher(true, alice->engine(), &action);
    action.setPermissionWatcher(watcher);
    EXPECT_TRUE(action.isVisible());
    // No event processing is needed between switching and checking: the watcher's signal reaches
    // refresh directly on the same thread.
    watcher->setGranted(false);
    EXPECT_FALSE(action.isEnabled());
    EXPECT_FALSE(action.isVisible());
    watcher->setGranted(true);
    EXPECT_TRUE(action.isEnabled());
    EXPECT_TRUE(action.isVisible());
}

TEST_F(InteractiveActionTest, TheFirstRefreshComesOneTurnAfterConstruction)
{
    CountingAction action(QStringLiteral("act"), context, nullptr);
    // The timer has been set but the event loop hasn't run, so neither the base nor the override
    // has refreshed yet.
    EXPECT_EQ(action.refreshCount, 0);
    testkit::processEventsFor(1);
    EXPECT_EQ(action.refreshCount, 1);
}

TEST_F(InteractiveActionTest, OnlyTheFirstWatcherCountsAndANullOneStillRefreshes)
{
    CountingAction action(QStringLiteral("act"), context, nullptr);
    testkit::processEventsFor(1);
    // Drops the deferred refresh from the count, so that the numbers below come from the setters
    // and watcher signals alone.
    action.refreshCount = 0;

    action.setPermissionWatcher(nullptr);
    EXPECT_EQ(action.refreshCount, 1);
    EXPECT_EQ(action.permissionWatcher(), nullptr);

    auto *first = new SwitchPermissionWatcher(false, alice->engine(), &action);
    action.setPermissionWatcher(first);
    // The null watcher gave 1 and left the place free, so the first real one is taken and gives 2;
    // the next returns early and the count stays.
    EXPECT_EQ(action.refreshCount, 2);
    auto *second = new SwitchPermissionWatcher(true, alice->engine(), &action);
    action.setPermissionWatcher(second);
    EXPECT_EQ(action.refreshCount, 2);
    EXPECT_EQ(action.permissionWatcher(), first);
    EXPECT_FALSE(action.isEnabled());

    // The second one is not followed.
    second->setGranted(false);
    second->setGranted(true);
    EXPECT_EQ(action.refreshCount, 2);

    // true is already the value, so nothing happens; false is a change and brings the count to 3.
    // The permission is still denied, which leaves the action visible but disabled.
    action.setHideWhenDenied(true);
    EXPECT_EQ(action.refreshCount, 2);
    action.setHideWhenDenied(false);
    EXPECT_EQ(action.refreshCount, 3);
    EXPECT_TRUE(action.isVisible());
}

TEST_F(InteractiveActionTest, MyNewUserIdGoesToTheWatcher)
{
    // Has no watcher, so the events below check that the handler returns before using a null
    // pointer.
    InteractiveAction bare(QStringLiteral("bare"), context, nullptr);
    InteractiveAction action(QStringLiteral("act"), context, nullptr);
    auto *watcher = new SwitchPermissionWatcher(true, alice->engine(), &action);
    action.setPermissionWatcher(watcher);
    ASSERT_EQ(watcher->requesterUserId(), -1);

    // Other events leave the requester alone; an action without a watcher ignores it.
    emit context->model()->modelEvent(MyUserCreatedModelEvent());
    EXPECT_EQ(watcher->requesterUserId(), -1);
    ASSERT_TRUE(alice->login());
    emit context->model()->modelEvent(MyUserIdChangedModelEvent());
    EXPECT_EQ(watcher->requesterUserId(), context->model()->myUserId());
    EXPECT_GT(watcher->requesterUserId(), 0);
}

TEST_F(InteractiveActionTest, ATriggerSendsAFreshCopyAndRepeatsWithinTwoSecondsAreDropped)
{
    ASSERT_TRUE(alice->login());
    // Taken after login and before the first trigger; the server's count includes earlier tests.
    const int before = receivedDeleteRequests();
    InteractiveAction action(QStringLiteral("delete"), context, nullptr);
    const DeleteTextMessageRequest request(Request::nextRequestId(), 999999);
    action.setRequest(request);
    QList<RequestWatcher *> watchers;
    QObject::connect(context->network(), &Network::requestWatcherCreated, context,
                     [&](RequestWatcher *watcher) {
                         if (watcher->request().type() == NetworkMessageType::DeleteTextMessageRequest)
                             watchers.append(watcher);
                     });

    action.trigger();
    action.trigger();
    // Both triggers create a request watcher, but only one request is answered; since the server's
    // count rises by just 1, the repeat doesn't get that far.
    ASSERT_TRUE(testkit::waitUntil([&] { return answeredRequestIds.size() == 1 && watchers.size() == 2; }))
        << answeredRequestIds.size() << " " << watchers.size();
    // Leaves time for a second request to arrive, since its absence can't be waited for.
    testkit::processEventsFor(100);
    EXPECT_EQ(receivedDeleteRequests() - before, 1);
    EXPECT_EQ(answeredRequestIds.size(), 1);
    // Each trigger sent its own id, and none of them the stored one.
    EXPECT_NE(answeredRequestIds.at(0), request.requestId());

    // 3000 moves past the two seconds in the test's name without a real wait, so the same stored
    // request goes out again, under a newly drawn id.
    clocks->advance(3000);
    action.trigger();
    ASSERT_TRUE(testkit::waitUntil([&] { return answeredRequestIds.size() == 2; }));
    EXPECT_EQ(receivedDeleteRequests() - before, 2);
    EXPECT_NE(answeredRequestIds.at(0), answeredRequestIds.at(1));
    EXPECT_NE(answeredRequestIds.at(1), request.requestId());
}

TEST_F(InteractiveActionTest, WithoutARequestATriggerSendsNothing)
{
    InteractiveAction action(QStringLiteral("act"), context, nullptr);
    // A spy on watcher creation catches a send at its start, before anything would reach the
    // server.
    QSignalSpy created(context->network(), &Network::requestWatcherCreated);
    action.trigger();
    testkit::processEventsFor(20);
    EXPECT_EQ(created.count(), 0);
}

TEST_F(InteractiveActionTest, ABoxWithoutWatcherFollowsThePreConfirmationOnly)
{
    alice->mainWindow()->show();
    auto *box = new InteractiveConfirmationBox(QStringLiteral("Title"), QStringLiteral("Sure?"), nullptr, context);
    // With no watcher the permission part of refresh is true, so the check box alone decides:
    // unchecked gives disabled, checked gives enabled.
    box->setPreConfirmationEnabled(true);
    context->popup(box);
    testkit::processEventsFor(1);
    EXPECT_FALSE(box->yesAction()->isEnabled());
    box->body()->preConfirmationCheckBox()->setChecked(true);
    EXPECT_TRUE(box->yesAction()->isEnabled());
    delete box;
}

TEST_F(InteractiveActionTest, ABoxFollowsItsOwnCopyOfTheWatcher)
{
    // Lives on the stack with no parent; the box works with a child clone, which the pointer and
    // parent checks tell apart from it.
    SwitchPermissionWatcher watcher(false, alice->engine(), nullptr);
    auto *box = new InteractiveConfirmationBox(QStringLiteral("Title"), QStringLiteral("Sure?"), &watcher, context);
    ASSERT_NE(box->permissionWatcher(), nullptr);
    EXPECT_NE(box->permissionWatcher(), &watcher);
    EXPECT_EQ(box->permissionWatcher()->parent(), box);
    testkit::processEventsFor(1);
    EXPECT_FALSE(box->yesAction()->isEnabled());
    // The cast holds because clone creates a SwitchPermissionWatcher. Switching the clone and not
    // the original shows which one the box listens to.
    static_cast<SwitchPermissionWatcher *>(box->permissionWatcher())->setGranted(true);
    EXPECT_TRUE(box->yesAction()->isEnabled());
    delete box;
}

TEST_F(InteractiveActionTest, ConfirmingSendsWithTheContextAsRequesterBeyondTheBox)
{
    ASSERT_TRUE(alice->login());
    const int before = receivedDeleteRequests();
    QList<QPointer<RequestWatcher>> watchers;
    QObject::connect(context->network(), &Network::requestWatcherCreated, context,
                     [&](RequestWatcher *watcher) {
                         if (watcher->request().type() == NetworkMessageType::DeleteTextMessageRequest)
                             watchers.append(watcher);
                     });
    // The server is held, so the request is still in flight after the box is gone.
    s_server->holdServerThread();
    QPointer<InteractiveConfirmationBox> box =
        new InteractiveConfirmationBox(QStringLiteral("Title"), QStringLiteral("Sure?"), nullptr, context);
    box->setRequest(DeleteTextMessageRequest(Request::nextRequestId(), 999998));
    testkit::processEventsFor(1);
    box->yesAction()->trigger();
    // Both have to hold at once: the request's watcher exists and the box has been deleted, while
    // the held server can't have answered yet.
    ASSERT_TRUE(testkit::waitUntil([&] { return watchers.size() == 1 && box.isNull(); }));
    ASSERT_FALSE(watchers.at(0).isNull());
    // The context is the requester passed by onConfirmed; with the box in that role the request
    // would be tied to an object that is now gone.
    EXPECT_EQ(watchers.at(0)->context(), context);
    EXPECT_EQ(watchers.at(0)->requestSendStatus(), RequestSendStatus::WaitingForResponse);
    s_server->releaseServerThread();
    ASSERT_TRUE(testkit::waitUntil([&] { return answeredRequestIds.size() == 1; }));
    EXPECT_EQ(receivedDeleteRequests() - before, 1);
}

TEST_F(InteractiveActionTest, CancellingABoxSendsNothing)
{
    QSignalSpy created(context->network(), &Network::requestWatcherCreated);
    QPointer<InteractiveConfirmationBox> box =
        new InteractiveConfirmationBox(QStringLiteral("Title"), QStringLiteral("Sure?"), nullptr, context);
    // A request is stored so that a send on cancel would show up; without one onConfirmed would
    // return early and the test would prove nothing.
    box->setRequest(DeleteTextMessageRequest(Request::nextRequestId(), 999997));
    box->cancelAction()->trigger();
    ASSERT_TRUE(testkit::waitUntil([&] { return box.isNull(); }));
    testkit::processEventsFor(20);
    EXPECT_EQ(created.count(), 0);
}

} // namespace
