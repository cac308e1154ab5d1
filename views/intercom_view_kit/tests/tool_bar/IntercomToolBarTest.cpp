// The intercom toggle button and tool bar over a real profile: the own call peer, the
// permission that shows the button, the tool bar's life on the line with its recording
// controls, and the right-click menu.
#include "CanUseIntercomPermissionWatcher.h"
#include "IntercomButtonStyle.h"
#include "IntercomToolBar.h"
#include "ToggleIntercomToolBarButton.h"
#include "impl/DeveloperOptionsDialog.h"
#include "impl/IntercomContextMenu.h"
#include "impl/IntercomToolBarImpl.h"
#include "impl/IntercomUDPConnectionButton.h"
#include "impl/ListenInRoomButton.h"
#include "impl/MeetingRecordingToolBar.h"
#include "impl/StreamVideoToRoomButton.h"
#include "impl/TalkToRoomButton.h"
#include "impl/WatchVideoInRoomButton.h"

#include "MeetingRecorder.h"
#include "ModelEvents.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"
#include "call/CallPeers.h"
#include "glyphs/Glyphs.h"
#include "widgets/button/MButton.h"
#include "widgets/tool_widget/ToolWidget.h"

#include "../fixtures/IntercomFixture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLayout>
#include <QPointer>

namespace {

using namespace intercom_view_kit_impl;

// Stands for the room tool bar: keeps an intercom tool bar exactly while my user is on
// the room's line.
class RoomToolBarStandIn : public QWidget
{
public:
    // Refreshes once at the end as well, because my user may already be on the line and no event
    // would then announce it.
    RoomToolBarStandIn(qint64 roomId, ViewContext *context)
        : m_roomId(roomId)
        , m_context(context)
    {
        connect(context->model(), &Model::modelEvent, this, [this](const ModelEvent &event) {
            // The event may concern another room; that does no harm, since refresh() looks only at
            // its own room.
            if (event.type() == ModelEventType::CallPeersChanged)
                refresh();
        });
        refresh();
    }

    // Compares the wanted state with the present one and acts only on a difference, so repeated
    // events neither create a second tool bar nor delete one twice.
    void refresh()
    {
        Model *model = m_context->model();
        // When my user has no peer in the room, the lookup gives a null peer, whose state does not
        // count as being on the line.
        const bool onLine = model->roomPool()
                                ->getOrCreateCRoom(m_roomId)
                                ->callPeers()
                                ->findByUserId(model->myUserId())
                                .callState()
                                .isOnTheLine();
        if (onLine && !toolBar)
            toolBar = IntercomToolBar::createImpl(m_roomId, m_context, this);
        else if (!onLine && toolBar)
            delete toolBar.data();
    }

    // Owned through the Qt parent given at creation. The QPointer turns null when the bar is
    // deleted, so refresh() can create a new one later and tests can compare it with nullptr.
    QPointer<IntercomToolBar> toolBar;

private:
    qint64 m_roomId;
    // Not owned, and used again on each refresh, so it must outlive this widget.
    ViewContext *m_context;
};

class IntercomToolBarTest : public intercom_test::IntercomFixture
{
protected:
    CallPeers *peers(qint64 room) const { return cRoom(room)->callPeers(); }
    // Reads as Undefined when my user has no peer in that room.
    CallState myState(qint64 room) const { return peers(room)->findByUserId(model()->myUserId()).callState(); }

    // Changes only the listed keys. The others keep what earlier calls gave them, so a test that
    // needs a known start must set all the keys it depends on.
    void setMyPermissions(qint64 roomId, const QList<std::pair<RoomPermissionKey, PermissionState>> &states)
    {
        UserToRoomRelationEngine *relations = engine()->userToRoomRelationEngine();
        const UserToRoomRelation relation =
            relations->findUserToRoomRelationByUserIdAndRoomId(model()->myUserId(), roomId);
        // The update takes a whole relation, so it starts from the present properties; building
        // new ones would lose the rest of them.
        UserToRoomRelationProperties properties = relation.properties();
        RoomPermissions permissions = properties.personalRoomPermissions();
        for (const auto &[key, state] : states)
            permissions.setState(key, state);
        properties.setPersonalRoomPermissions(permissions);
        relations->updateUserToRoomRelation(UserToRoomRelation(relation.userId(), roomId, properties));
    }

    // CanUseIntercom is left out on purpose of the table test, which adds it separately. Recording
    // must stay last, because that test changes it through last().
    static QList<std::pair<RoomPermissionKey, PermissionState>> allIntercomKeys(PermissionState state)
    {
        return {{RoomPermissionKey::CanIntercomListen, state},
                {RoomPermissionKey::CanIntercomTalk, state},
                {RoomPermissionKey::CanIntercomWatchVideo, state},
                {RoomPermissionKey::CanIntercomStreamVideo, state},
                {RoomPermissionKey::CanRecordMeetings, state}};
    }
};

// The rows show that CanUseIntercom is necessary but not sufficient: with it granted, at least one
// switch or recording must be granted too.
TEST_F(IntercomToolBarTest, PermissionTable)
{
    using Key = RoomPermissionKey;
    const auto D = PermissionState::Denied;
    const auto G = PermissionState::Granted;
    struct Case
    {
        const char *name;
        QList<std::pair<Key, PermissionState>> states;
        bool granted;
    };
    QList<std::pair<Key, PermissionState>> onlyRecording = allIntercomKeys(D);
    // Four switches denied and recording granted: recording alone is enough to keep the button.
    onlyRecording.last().second = G;
    QList<std::pair<Key, PermissionState>> useDenied = allIntercomKeys(G);
    // The five other keys are granted here, yet the denial of this one decides.
    useDenied.append({Key::CanUseIntercom, D});
    QList<std::pair<Key, PermissionState>> allDenied = allIntercomKeys(D);
    allDenied.append({Key::CanUseIntercom, G});
    const Case cases[] = {
        {"everything granted", allIntercomKeys(G), true},
        {"intercom use denied", useDenied, false},
        {"every switch and recording denied", allDenied, false},
        {"only recording left", onlyRecording, true},
        {"only watching left", {{Key::CanIntercomWatchVideo, G}}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Grants all six keys before each row, since setMyPermissions() merges: a denial from one
        // row would otherwise stay for keys that the next row does not list.
        setMyPermissions(general, allIntercomKeys(G) + QList<std::pair<Key, PermissionState>>{{Key::CanUseIntercom, G}});
        setMyPermissions(general, c.states);
        // Created after the permissions are set, so its first evaluation is tested and no waiting
        // is needed.
        CanUseIntercomPermissionWatcher watcher(general, model()->myUserId(), engine(), nullptr);
        EXPECT_EQ(watcher.permission().isGranted(), c.granted);
        // The reason stays empty for denied rows as well.
        EXPECT_TRUE(watcher.permission().denialReason().isEmpty());
        // A button built now is hidden from the start when denied.
        QWidget bar;
        // Declared after its parent, so it is destroyed first; in the other order the parent would
        // delete an object on the stack.
        ToggleIntercomToolBarButton button(general, context(), &bar);
        // A child is visible only once its parent is shown, so without this the granted rows would
        // fail.
        bar.show();
        EXPECT_EQ(button.isVisible(), c.granted);
        // The clone gets no parent, so the unique_ptr is its only owner.
        std::unique_ptr<PermissionWatcher> clone(watcher.clone(nullptr));
        EXPECT_EQ(clone->permission(), watcher.permission());
    }
}

TEST_F(IntercomToolBarTest, ToggleButtonPutsMyUserOnTheLineAndOff)
{
    RoomToolBarStandIn room(general, context());
    // Must follow the room, its parent, so that it is destroyed before it.
    ToggleIntercomToolBarButton button(general, context(), &room);
    room.show();
    EXPECT_EQ(button.toolTip(), QStringLiteral("Intercom"));
    EXPECT_TRUE(button.isCheckable());
    EXPECT_FALSE(button.isChecked());
    EXPECT_EQ(room.toolBar, nullptr);

    button.click();
    EXPECT_EQ(myState(general).value(), CallState::OnTheLineInIntercom);
    EXPECT_TRUE(button.isChecked());
    ASSERT_NE(room.toolBar, nullptr);
    EXPECT_EQ(myState(design).value(), CallState::Undefined);

    button.click();
    // Leaving removes the peer entirely instead of giving it an idle state.
    EXPECT_TRUE(peers(general)->findByUserId(model()->myUserId()).isNull());
    EXPECT_FALSE(button.isChecked());
    EXPECT_EQ(room.toolBar, nullptr);

    // During a call the button is red and checked; a click ends my part of the call.
    peers(general)->insert(CallPeer(model()->myUserId(), CallState(CallState::OnTheLineInCall)));
    EXPECT_TRUE(button.isChecked());
    EXPECT_EQ(button.buttonStyle(), IntercomButtonStyle::redWhenChecked());
    EXPECT_NE(room.toolBar, nullptr);
    button.click();
    EXPECT_TRUE(peers(general)->findByUserId(model()->myUserId()).isNull());
    EXPECT_FALSE(button.isChecked());
    EXPECT_EQ(room.toolBar, nullptr);

    // Another room's change leaves the button alone.
    peers(design)->insert(CallPeer(model()->myUserId(), CallState(CallState::OnTheLineInIntercom)));
    // My user is on the line in the other room now, but this button reads only the peers of its
    // own.
    EXPECT_FALSE(button.isChecked());
}

TEST_F(IntercomToolBarTest, LosingThePermissionHidesAndUnchecksButKeepsTheLine)
{
    RoomToolBarStandIn room(general, context());
    ToggleIntercomToolBarButton button(general, context(), &room);
    room.show();
    button.click();
    ASSERT_TRUE(button.isChecked());
    setMyPermissions(general, {{RoomPermissionKey::CanUseIntercom, PermissionState::Denied}});
    // A changed permission is awaited, unlike a click, whose effects are checked at once.
    ASSERT_TRUE(testkit::waitUntil([&] { return !button.isVisible(); }));
    EXPECT_FALSE(button.isChecked());
    // Unchecking here changes only the look of the button. It must not act like a click, which
    // would take my user off the line.
    EXPECT_EQ(myState(general).value(), CallState::OnTheLineInIntercom);
}

TEST_F(IntercomToolBarTest, ToolBarHoldsItsControlsInOrder)
{
    QWidget room;
    // The room widget is the parent and deletes the bar when the test ends.
    auto *bar = static_cast<IntercomToolBarImpl *>(IntercomToolBar::createImpl(general, context(), &room));
    const QList<QWidget *> expected = {bar->listenButton(), bar->talkButton(), bar->watchButton(), bar->streamButton(),
                                       bar->meetingRecordingToolBar(), bar->optionsButton(), bar->udpButton()};
    QList<QWidget *> laidOut;
    for (int i = 0; i < bar->layout()->count(); ++i) {
        // Spacers are layout items too, but their widget() is null, so only the controls are
        // collected and compared in order.
        if (QWidget *widget = bar->layout()->itemAt(i)->widget())
            laidOut.append(widget);
    }
    EXPECT_EQ(laidOut, expected);
    EXPECT_EQ(bar->layout()->count(), 15); // a spacer before each control and one at the end
    EXPECT_EQ(bar->optionsButton()->buttonStyle(), IntercomButtonStyle::blueWhenChecked());
}

TEST_F(IntercomToolBarTest, RecordingControlsFollowTheRecorderAndStopWithTheToolBar)
{
    MeetingRecorder *recorder = MeetingRecorder::instance(general, context());
    // Tells later whether the recorder survived the deletion of the tool bar.
    QPointer<MeetingRecorder> guard(recorder);
    // Has no parent, because the test deletes it by hand while a recording runs.
    auto *recording = new MeetingRecordingToolBar(general, context(), nullptr);
    EXPECT_EQ(recording->progressWidget(), nullptr);
    EXPECT_EQ(recording->pauseResumeButton(), nullptr);
    // With the recorder stopped, a single item is left in the layout; recording raises the count
    // to 5, and stopping brings it back to 1.
    EXPECT_EQ(recording->layout()->count(), 1);

    recorder->setState(MeetingRecorder::Recording);
    ASSERT_NE(recording->progressWidget(), nullptr);
    ASSERT_NE(recording->pauseResumeButton(), nullptr);
    EXPECT_EQ(recording->pauseResumeButton()->buttonStyle(), IntercomButtonStyle::purpleWhenChecked());
    EXPECT_EQ(recording->layout()->count(), 5);
    // A guarded pointer serves two checks: pausing keeps the very same widget, and stopping
    // destroys it.
    QPointer<QWidget> progress = recording->progressWidget();
    recorder->setState(MeetingRecorder::Paused);
    EXPECT_EQ(recording->progressWidget(), progress.data());

    recorder->setState(MeetingRecorder::Stopped);
    // Null straight after the state change, so the widget is deleted directly and not left to the
    // event loop.
    EXPECT_TRUE(progress.isNull());
    EXPECT_EQ(recording->pauseResumeButton(), nullptr);
    EXPECT_EQ(recording->layout()->count(), 1);

    // Going away while recording stops the recording.
    recorder->setState(MeetingRecorder::Recording);
    delete recording;
    // Must come before the recorder is read: if it had gone with the tool bar, the next line would
    // use a dangling pointer.
    ASSERT_FALSE(guard.isNull());
    EXPECT_EQ(recorder->state(), MeetingRecorder::Stopped);
}

TEST_F(IntercomToolBarTest, LeavingTheLineWhileRecordingStopsTheRecording)
{
    RoomToolBarStandIn room(general, context());
    ToggleIntercomToolBarButton button(general, context(), &room);
    // The room is never shown in this test; click() works on a hidden button all the same.
    button.click();
    ASSERT_NE(room.toolBar, nullptr);
    // The same room and context give the recorder that the tool bar's recording controls follow.
    MeetingRecorder *recorder = MeetingRecorder::instance(general, context());
    recorder->setState(MeetingRecorder::Recording);
    ASSERT_EQ(recorder->state(), MeetingRecorder::Recording);
    button.click();
    EXPECT_EQ(room.toolBar, nullptr);
    EXPECT_EQ(recorder->state(), MeetingRecorder::Stopped);
}

TEST_F(IntercomToolBarTest, RightClickOffersTheDeveloperOptions)
{
    QWidget room;
    IntercomToolBar *bar = IntercomToolBar::createImpl(general, context(), &room);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(1, 1));
    // sendEvent() delivers directly and returns after the handler, so the menu has to open without
    // a nested event loop, or the test would hang here.
    QApplication::sendEvent(bar, &event);
    IntercomContextMenu *menu = nullptr;
    // Searches all widgets of the application, so the test does not depend on which parent the
    // menu was given.
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *found = qobject_cast<IntercomContextMenu *>(widget))
            menu = found;
    }
    ASSERT_NE(menu, nullptr);
    const QList<QAction *> actions = menu->findChildren<QAction *>();
    QAction *developer = nullptr;
    for (QAction *action : actions) {
        if (action->text() == QStringLiteral("Developer Options"))
            developer = action;
    }
    ASSERT_NE(developer, nullptr);
    developer->trigger();
    // The dialog is found only if this name and the profile name match the key it was opened
    // under.
    ToolWidget *tool = ToolWidget::find(ToolWidgetKey(
        QStringLiteral("static void intercom_view_kit_impl::DeveloperOptionsDialog"), alice->profile()->profileName()));
    ASSERT_NE(tool, nullptr);
    // Both are still open at this point and would otherwise remain for the tests that follow.
    delete tool;
    delete menu;
}

} // namespace
