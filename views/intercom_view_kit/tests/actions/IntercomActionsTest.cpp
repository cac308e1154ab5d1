// The four intercom switches of a room as actions over a real profile: the model's
// master state is the truth, every switch of a room is its own, and a permission lost
// drops its switch.
#include "impl/IntercomAction.h"
#include "impl/IntercomActions.h"
#include "impl/ListenInRoomAction.h"
#include "impl/StreamVideoToRoomAction.h"
#include "impl/TalkToRoomAction.h"
#include "impl/WatchVideoInRoomAction.h"

#include "Engine.h"
#include "MasterIntercomState.h"
#include "Model.h"
#include "ModelEvents.h"
#include "Room.h"
#include "RoomEngine.h"
#include "RoomPool.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"
#include "ViewContext.h"
#include "application_config/Config.h"
#include "application_permissions/ApplicationPermissions.h"
#include "glyphs/Glyphs.h"
#include "prime/StringUtil.h"

#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ServerFixture.h"
#include "testkit/ViewClientProfile.h"

#include <QApplication>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace intercom_view_kit_impl;

// Returns the id of the first room with this name, or -1 if there is none; SetUp turns the -1 into
// a failure with its greater than zero checks.
qint64 roomIdByName(Engine *engine, const QString &name)
{
    for (const Room &room : engine->roomEngine()->allRooms()) {
        if (room.roomName() == name)
            return room.roomId();
    }
    return -1;
}

// One value for a room's four switches, so a single comparison also covers the switches that
// should not have moved. The initialisers below rely on the field order listen, talk, watch,
// stream.
struct Switches
{
    bool listen, talk, watch, stream;
    friend bool operator==(const Switches &, const Switches &) = default;
};

class IntercomActionsTest : public testkit::ConfigFixture
{
protected:
    // The server is started once and shared by the suite, while SetUp logs in with a new profile
    // for each test.
    static void SetUpTestSuite() { s_server = new testkit::ServerFixture(); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override
    {
        // The base fixture comes first because the profile below is built on its config().
        ConfigFixture::SetUp();
        // A failed ASSERT ends SetUp and gtest then skips the test body, so the tests can use the
        // context and both room ids without checking them again.
        ASSERT_TRUE(s_server->isRunning()) << s_server->errorText().toStdString();
        alice = std::make_unique<testkit::ViewClientProfile>(*s_server, QStringLiteral("alice"), config());
        ASSERT_TRUE(alice->loginAndWaitForFirstSync());
        context = alice->viewContext();
        general = roomIdByName(alice->engine(), QStringLiteral("General"));
        design = roomIdByName(alice->engine(), QStringLiteral("Design"));
        ASSERT_GT(general, 0);
        ASSERT_GT(design, 0);
    }

    void TearDown() override
    {
        // The profile was given the base fixture's config, so it has to go before that fixture is
        // torn down. The reset does no harm if SetUp failed before the profile was made.
        alice.reset();
        ConfigFixture::TearDown();
    }

    CRoom *cRoom(qint64 roomId) { return alice->model()->roomPool()->getOrCreateCRoom(roomId); }

    // Reads the switches from the model, while checked() reads them from the actions. Comparing
    // both with the same expected value shows that the two sides agree.
    Switches switches(qint64 roomId)
    {
        const MasterIntercomState state = cRoom(roomId)->masterIntercomState();
        return {state.isListenEnabled(), state.isTalkEnabled(), state.isWatchVideoEnabled(),
                state.isVideoStreamEnabled()};
    }

    static Switches checked(IntercomActions *actions)
    {
        return {actions->listenInRoomAction()->isChecked(), actions->talkToRoomAction()->isChecked(),
                actions->watchVideoInRoomAction()->isChecked(), actions->streamVideoToRoomAction()->isChecked()};
    }

    // The order matters: one test compares this list, element by element, with the set's child
    // objects in the order they were created.
    static QList<IntercomAction *> all(IntercomActions *actions)
    {
        return {actions->listenInRoomAction(), actions->talkToRoomAction(), actions->watchVideoInRoomAction(),
                actions->streamVideoToRoomAction()};
    }

    // Alice's own permission of the key in the room, as the server would send it.
    void setMyPermission(qint64 roomId, RoomPermissionKey key, PermissionState state)
    {
        UserToRoomRelationEngine *relations = alice->engine()->userToRoomRelationEngine();
        UserToRoomRelation relation =
            relations->findUserToRoomRelationByUserIdAndRoomId(alice->model()->myUserId(), roomId);
        // The permission sits two levels down, so it is taken out, changed and written back level
        // by level. Leaving out setPersonalRoomPermissions would send the old permissions on.
        UserToRoomRelationProperties properties = relation.properties();
        RoomPermissions permissions = properties.personalRoomPermissions();
        permissions.setState(key, state);
        properties.setPersonalRoomPermissions(permissions);
        relations->updateUserToRoomRelation(UserToRoomRelation(relation.userId(), roomId, properties));
    }

    static testkit::ServerFixture *s_server;
    std::unique_ptr<testkit::ViewClientProfile> alice;
    ViewContext *context = nullptr;
    qint64 general = -1;
    qint64 design = -1;
};

testkit::ServerFixture *IntercomActionsTest::s_server = nullptr;

TEST_F(IntercomActionsTest, OneSetPerRoomAndContextWithItsFourActions)
{
    IntercomActions *generalActions = IntercomActions::instance(general, context);
    // The same room and context must give the same pointer, since buttons in different windows
    // share their state through this one set.
    EXPECT_EQ(IntercomActions::instance(general, context), generalActions);
    IntercomActions *designActions = IntercomActions::instance(design, context);
    EXPECT_NE(designActions, generalActions);
    // As a QObject child of the context the set is deleted together with it, so the tests do not
    // delete it.
    EXPECT_EQ(generalActions->parent(), context);
    // The name is a fixed prefix followed by the room id, which keeps the sets of different rooms
    // under one context apart.
    EXPECT_EQ(generalActions->objectName(),
              QStringLiteral("static intercom_view_kit_impl::IntercomActions* intercom_view_kit_impl::IntercomActions")
                  + QString::number(general));

    struct Expected
    {
        const char *toolTip;
        const SvgIcon &icon;
    };
    const Expected expected[] = {{"Listen", Glyphs::speakerFilled()},
                                 {"Talk", Glyphs::microphoneFilled()},
                                 {"Watch", Glyphs::eyeFilled()},
                                 {"Stream", Glyphs::videoCameraFilled()}};
    const QList<IntercomAction *> actions = all(generalActions);
    // Created in this order, as the set's children.
    EXPECT_EQ(generalActions->findChildren<IntercomAction *>(QString(), Qt::FindDirectChildrenOnly), actions);
    // The label goes to the tool tip and the text stays empty. With a new profile each action
    // starts visible and enabled, but unchecked.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].toolTip);
        EXPECT_EQ(actions.at(i)->toolTip(), QString::fromLatin1(expected[i].toolTip));
        EXPECT_EQ(actions.at(i)->svgIcon(), expected[i].icon);
        EXPECT_TRUE(actions.at(i)->text().isEmpty());
        EXPECT_TRUE(actions.at(i)->isCheckable());
        EXPECT_FALSE(actions.at(i)->isChecked());
        EXPECT_TRUE(actions.at(i)->isEnabled());
        EXPECT_TRUE(actions.at(i)->isVisible());
        EXPECT_EQ(actions.at(i)->roomId(), general);
    }
}

TEST_F(IntercomActionsTest, TriggersTurnTheRoomsOwnSwitchesOnAndOff)
{
    // A precondition for the talk steps: they expect the switch to be on right after the trigger,
    // which holds only if no permission has to be asked for first.
    ASSERT_EQ(ApplicationPermissions::permissionStatusOf(ApplicationPermissionTarget::Microphone),
              ApplicationPermissionStatus::Granted);
    IntercomActions *actions = IntercomActions::instance(general, context);
    IntercomActions *other = IntercomActions::instance(design, context);
    int changes = 0;
    // Counts the state changes the model announces for any room, so a change announced twice, or
    // one in the other room, would show up in the total.
    QObject::connect(alice->model(), &Model::modelEvent, context, [&](const ModelEvent &event) {
        if (event.type() == ModelEventType::MasterIntercomStateChanged)
            ++changes;
    });

    struct Step
    {
        // A plain function pointer, to which lambdas without captures convert. They spell out the
        // base class as return type because a function returning a derived pointer would not
        // convert to this type.
        IntercomAction *(*action)(IntercomActions *);
        Switches after;
    };
    const Step steps[] = {
        {[](IntercomActions *a) -> IntercomAction * { return a->listenInRoomAction(); }, {true, false, false, false}},
        // Talk and stream are granted on this platform: on at the first click, no box.
        {[](IntercomActions *a) -> IntercomAction * { return a->talkToRoomAction(); }, {true, true, false, false}},
        {[](IntercomActions *a) -> IntercomAction * { return a->streamVideoToRoomAction(); }, {true, true, false, true}},
        {[](IntercomActions *a) -> IntercomAction * { return a->watchVideoInRoomAction(); }, {true, true, true, true}},
        {[](IntercomActions *a) -> IntercomAction * { return a->talkToRoomAction(); }, {true, false, true, true}},
        {[](IntercomActions *a) -> IntercomAction * { return a->listenInRoomAction(); }, {false, false, true, true}},
        {[](IntercomActions *a) -> IntercomAction * { return a->streamVideoToRoomAction(); }, {false, false, true, false}},
        {[](IntercomActions *a) -> IntercomAction * { return a->watchVideoInRoomAction(); }, {false, false, false, false}},
    };
    int step = 0;
    for (const Step &s : steps) {
        SCOPED_TRACE(step++);
        // The results are checked right after the trigger with no event loop in between, so the
        // model and the checked flags have to be updated before it returns.
        s.action(actions)->trigger();
        EXPECT_EQ(switches(general), s.after);
        EXPECT_EQ(checked(actions), s.after);
        // The other room's switches stay off.
        EXPECT_EQ(switches(design), (Switches{false, false, false, false}));
        EXPECT_EQ(checked(other), (Switches{false, false, false, false}));
    }
    // Eight steps and eight announced changes: each trigger sets the state once, and refreshing
    // the flags afterwards does not set it again.
    EXPECT_EQ(changes, 8);
    // Other top-level windows are allowed; the check fails only if one of them is a message box,
    // which would mean that a trigger had asked the user something.
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() || [] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMessageBox *>(widget))
                return false;
        }
        return true;
    }());
}

TEST_F(IntercomActionsTest, TheModelIsTheTruthNotTheCheckedFlag)
{
    IntercomActions *actions = IntercomActions::instance(general, context);
    // Listen is on in the model although the action shows it off.
    MasterIntercomState state;
    state.setListenEnabled(true);
    cRoom(general)->setMasterIntercomState(state);
    // Setting the model's state has already checked the action, so the flag has to be cleared by
    // hand below to make the two disagree.
    EXPECT_TRUE(actions->listenInRoomAction()->isChecked());
    // setChecked emits toggled but not triggered, so the model keeps listen on. The trigger then
    // flips the flag back to checked, the handler turns the model's switch from on to off, and the
    // refresh leaves the flag unchecked.
    actions->listenInRoomAction()->setChecked(false);
    actions->listenInRoomAction()->trigger(); // checks it again, but turns the switch off
    EXPECT_FALSE(switches(general).listen);
    EXPECT_FALSE(actions->listenInRoomAction()->isChecked());

    // A change of another room's state does not refresh this room's actions.
    actions->watchVideoInRoomAction()->setChecked(true);
    state = MasterIntercomState();
    state.setWatchVideoEnabled(false);
    state.setTalkEnabled(true);
    cRoom(design)->setMasterIntercomState(state);
    // Watch is off in this room's model and the flag was set by hand, so a refresh of these
    // actions would have cleared it. That it is still checked shows that none ran.
    EXPECT_TRUE(actions->watchVideoInRoomAction()->isChecked());
    // Talk was turned on in the other room, so a checked flag here would mean that its state had
    // been applied to the wrong set.
    EXPECT_FALSE(actions->talkToRoomAction()->isChecked());
}

TEST_F(IntercomActionsTest, ALostPermissionDropsItsSwitchAndHidesTheAction)
{
    IntercomActions *actions = IntercomActions::instance(general, context);
    MasterIntercomState state;
    // The arguments follow the order listen, talk, watch, stream. Talk has to be on here, or
    // losing its permission would have nothing to drop.
    state.setListenTalkWatchStreamEnabled(true, true, true, false);
    cRoom(general)->setMasterIntercomState(state);
    ASSERT_TRUE(actions->talkToRoomAction()->isChecked());

    setMyPermission(general, RoomPermissionKey::CanIntercomTalk, PermissionState::Denied);
    // Waits for the action to hide, because the new permission may reach it only through the event
    // loop. The checks after it do not wait, so the switch must have been dropped by then too.
    ASSERT_TRUE(testkit::waitUntil([&] { return !actions->talkToRoomAction()->isVisible(); }));
    EXPECT_FALSE(actions->talkToRoomAction()->isEnabled());
    EXPECT_FALSE(actions->talkToRoomAction()->isChecked());
    // From on, on, on, off only the second value has changed.
    EXPECT_EQ(switches(general), (Switches{true, false, true, false}));
    // The others keep theirs.
    EXPECT_TRUE(actions->listenInRoomAction()->isVisible());
    EXPECT_TRUE(actions->listenInRoomAction()->isChecked());

    // Given back, the action shows again, with the switch still off.
    setMyPermission(general, RoomPermissionKey::CanIntercomTalk, PermissionState::Granted);
    ASSERT_TRUE(testkit::waitUntil([&] { return actions->talkToRoomAction()->isVisible(); }));
    // The earlier state is not remembered: after the permission returns, talk stays off until it
    // is triggered again, so a granted permission alone does not start talking.
    EXPECT_FALSE(actions->talkToRoomAction()->isChecked());
    EXPECT_EQ(switches(general), (Switches{true, false, true, false}));
}

} // namespace
