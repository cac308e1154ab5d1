/*
 * Drives the room options dialog with its three toggles and checks that a mark shows what the
 * server has accepted, not what was clicked. The fixture class finds an open dialog through its
 * tool widget key, and the cases open dialogs by action or popup and then click, press a key or
 * send a request from another client. Holding the server thread makes the time between request and
 * answer observable; releasing it lets the answer arrive.
 */
#include "testkit/ViewProfilesFixture.h"

#include "ShowRoomOptionsDialogAction.h"
#include "impl/room_options/AutoAddNewUsersToRoomToggle.h"
#include "impl/room_options/CanUsersSelfAddToRoomToggle.h"
#include "impl/room_options/CanUsersSelfRemoveFromRoomToggle.h"
#include "impl/room_options/RoomOptionsDialog.h"

#include "Model.h"
#include "application_config/Profile.h"
#include "core/Request.h"
#include "room/SetCanUsersSelfAddToRoomRequest.h"
#include "widgets/tool_widget/ToolWidget.h"

#include "testkit/WidgetClick.h"

#include <QKeyEvent>
#include <QPointer>

namespace {

namespace csp = client_server_protocol;
using room_actions_impl::RoomOptionsDialog;
using room_actions_impl::RoomOptionToggle;

const QString DialogName = QStringLiteral("static void room_actions_impl::RoomOptionsDialog");

class RoomOptionsTest : public testkit::ViewProfilesFixture
{
protected:
    // The open options dialog of the room in the user's profile.
    RoomOptionsDialog *dialog(const QString &user, qint64 roomId)
    {
        // The key joins user id and room id, so user 3 in room 5 gives a name ending in [3:5]. The
        // profile name is the second part of the key.
        const QString name = DialogName
            + QStringLiteral("[%1:%2]").arg(context(user)->model()->myUserId()).arg(roomId);
        ToolWidget *toolWidget = ToolWidget::find(ToolWidgetKey(name, profile(user)->profile()->profileName()));
        // Gives null both when no such tool widget is open and when it holds another kind of
        // dialog, so callers check the result before using it.
        return toolWidget ? dynamic_cast<RoomOptionsDialog *>(toolWidget->dialogWidget()) : nullptr;
    }

    QList<RoomOptionToggle *> toggles(RoomOptionsDialog *dialog)
    {
        // The order is relied on: the test of the texts picks the toggles by index 0, 1 and 2.
        return {dialog->autoAddNewUsersToRoomToggle(), dialog->canUsersSelfAddToRoomToggle(),
                dialog->canUsersSelfRemoveFromRoomToggle()};
    }
};

TEST_F(RoomOptionsTest, OneDialogPerRoomUserAndProfileRaisedOnASecondTrigger)
{
    const qint64 general = roomId(QStringLiteral("admin"), QStringLiteral("General"));
    const qint64 operations = roomId(QStringLiteral("admin"), QStringLiteral("Operations"));
    driver(QStringLiteral("admin"));
    auto *action = ShowRoomOptionsDialogAction::create(general, context(QStringLiteral("admin")), nullptr);
    // Lets the action's deferred refresh run before it is triggered.
    testkit::processEventsFor(1);
    action->trigger();
    QPointer<RoomOptionsDialog> first = dialog(QStringLiteral("admin"), general);
    ASSERT_FALSE(first.isNull());
    // The second trigger must lead to the dialog already open, so the lookup has to return the
    // same pointer.
    action->trigger();
    EXPECT_EQ(dialog(QStringLiteral("admin"), general), first);
    // The title carries the id beside the name: for id 5 it contains "General #5".
    EXPECT_EQ(first->windowTitle(),
              QStringLiteral("Chat Room \"General #%1\" Properties & Actions").arg(general));
    const QStringList texts = {toggles(first).at(0)->text(), toggles(first).at(1)->text(), toggles(first).at(2)->text()};
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Add new Users to this Chat Room automatically"),
                                  QStringLiteral("Allow Users to add themselves to this Chat Room"),
                                  QStringLiteral("Allow Users to leave this Chat Room")}));

    RoomOptionsDialog::popup(operations, context(QStringLiteral("admin")));
    ASSERT_NE(dialog(QStringLiteral("admin"), operations), nullptr);
    EXPECT_NE(dialog(QStringLiteral("admin"), operations), first);
    driver(QStringLiteral("alice"));
    // Alice is not offered the options action in General, yet popup opens the dialog for her: it
    // does not depend on the action being offered.
    RoomOptionsDialog::popup(general, context(QStringLiteral("alice")));
    ASSERT_NE(dialog(QStringLiteral("alice"), general), nullptr);
    EXPECT_NE(dialog(QStringLiteral("alice"), general), first);
    delete action;
}

TEST_F(RoomOptionsTest, AMarkMovesOnlyOnceTheServerAgreed)
{
    const qint64 general = roomId(QStringLiteral("admin"), QStringLiteral("General"));
    driver(QStringLiteral("admin"));
    RoomOptionsDialog::popup(general, context(QStringLiteral("admin")));
    RoomOptionsDialog *options = dialog(QStringLiteral("admin"), general);
    ASSERT_NE(options, nullptr);
    // The stored settings: the defaults of a group chat.
    EXPECT_FALSE(options->autoAddNewUsersToRoomToggle()->isChecked());
    EXPECT_FALSE(options->canUsersSelfAddToRoomToggle()->isChecked());
    // Leaving is allowed by default while the other two are off, so the loop below covers both
    // directions of change.
    EXPECT_TRUE(options->canUsersSelfRemoveFromRoomToggle()->isChecked());

    for (RoomOptionToggle *toggle : toggles(options)) {
        SCOPED_TRACE(toggle->text().toStdString());
        // Comparing with the earlier state lets one loop serve all toggles: the first two go from
        // off to on, the third from on to off.
        const bool before = toggle->isChecked();
        // With the server held no answer can arrive during the 50 ms, so a mark that moved in that
        // time would have moved on the click alone.
        server->holdServerThread();
        testkit::leftClick(toggle);
        testkit::processEventsFor(50);
        EXPECT_EQ(toggle->isChecked(), before);
        server->releaseServerThread();
        EXPECT_TRUE(eventually([&] { return toggle->isChecked() != before; }));
    }
    // The user's model has to follow as well as the marks: true, true and false after one click on
    // each toggle.
    EXPECT_TRUE(eventually([&] {
        const RoomProperties p = room(QStringLiteral("admin"), QStringLiteral("General")).properties();
        return p.autoAddNewUsersToThisRoom() && p.canUserSelfAddToThisRoom() && !p.canUserSelfRemoveFromThisRoom();
    }));

    // The space bar asks the server as a click does.
    RoomOptionToggle *selfAdd = options->canUsersSelfAddToRoomToggle();
    server->holdServerThread();
    // Only the key press is sent, with no release, so the request has to start on the press.
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(selfAdd, &space);
    // The loop left this toggle checked, and it must stay so until the server is released.
    EXPECT_TRUE(selfAdd->isChecked());
    server->releaseServerThread();
    EXPECT_TRUE(eventually([&] { return !selfAdd->isChecked(); }));
}

TEST_F(RoomOptionsTest, ARefusedChangeLeavesTheMarkAndShowsTheServersText)
{
    // Bob is no moderator of Design; the server refuses.
    const qint64 design = roomId(QStringLiteral("bob"), QStringLiteral("Design"));
    testkit::ViewActionDriver &bob = driver(QStringLiteral("bob"));
    RoomOptionsDialog::popup(design, context(QStringLiteral("bob")));
    RoomOptionsDialog *options = dialog(QStringLiteral("bob"), design);
    ASSERT_NE(options, nullptr);
    testkit::leftClick(options->autoAddNewUsersToRoomToggle());
    // The dialog opens for bob as well, so the refusal comes from the server. Waiting for its
    // error text proves that the request has been answered before the mark is checked.
    EXPECT_EQ(bob.waitForResponseError(SyncTimeoutMs),
              QStringLiteral("The server returned the following error to your request:\n\n"
                             "Only a moderator of the room or an administrator may do this."));
    // Gives a late change of the mark time to show up before it is ruled out.
    testkit::processEventsFor(50);
    EXPECT_FALSE(options->autoAddNewUsersToRoomToggle()->isChecked());
    EXPECT_FALSE(room(QStringLiteral("bob"), QStringLiteral("Design")).properties().autoAddNewUsersToThisRoom());
}

TEST_F(RoomOptionsTest, AChangeByAnotherModeratorMovesTheMarkOfAnOpenDialog)
{
    const qint64 general = roomId(QStringLiteral("admin"), QStringLiteral("General"));
    driver(QStringLiteral("admin"));
    RoomOptionsDialog::popup(general, context(QStringLiteral("admin")));
    RoomOptionsDialog *options = dialog(QStringLiteral("admin"), general);
    ASSERT_NE(options, nullptr);
    // A second client of the same account sends the request, so the dialog has none of its own
    // under way and must react to the server's notice.
    auto other = server->loggedInClient(QStringLiteral("admin"));
    ASSERT_TRUE(other);
    other->send(csp::SetCanUsersSelfAddToRoomRequest(csp::Request::nextRequestId(), general, true));
    EXPECT_TRUE(eventually([&] { return options->canUsersSelfAddToRoomToggle()->isChecked(); }));
    // Only the changed setting may move; its neighbour keeps its mark.
    EXPECT_FALSE(options->autoAddNewUsersToRoomToggle()->isChecked());
}

} // namespace
