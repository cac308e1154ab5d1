/*
 * Drives the create, clone and rename dialogs as a user would, by triggering actions, filling the
 * name field and clicking, and checks the result on the server and in the profiles. The dialogs
 * are found by the tool widget key their popup builds, with the room id as sub key for clone and
 * rename. They close without waiting for the server, so tests hold them in a QPointer where they
 * look at them after submitting. Rooms are awaited by name, as their ids are known only once they
 * have synchronised.
 */
#include "testkit/ViewProfilesFixture.h"

#include "RoomActions.h"
#include "impl/CreatedRoomShower.h"
#include "impl/clone_public_room/ClonePublicRoomDialog.h"
#include "impl/create_public_room/CreatePublicRoomDialog.h"
#include "impl/public_room_name/PublicRoomNameEdit.h"
#include "impl/public_room_name/PublicRoomNameValidator.h"
#include "impl/rename_public_room/RenamePublicRoomDialog.h"

#include "Model.h"
#include "input_validators/InputValidationResult.h"
#include "widgets/button/MButton.h"
#include "widgets/text_field/MTextField.h"
#include "widgets/text_field/impl/MTextFieldOverlay.h"
#include "widgets/label/MLabel.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/tool_widget/ToolWidgetFrame.h"

#include "testkit/LogCapture.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

namespace csp = client_server_protocol;
using namespace room_actions_impl;

// What is left of popup's Q_FUNC_INFO once the method name is cut off, which is why "static void"
// is included. A change to a dialog's class, its namespace or popup's return type has to be
// repeated here.
const QString CreateDialogName = QStringLiteral("static void room_actions_impl::CreatePublicRoomDialog");
const QString CloneDialogName = QStringLiteral("static void room_actions_impl::ClonePublicRoomDialog");
const QString RenameDialogName = QStringLiteral("static void room_actions_impl::RenamePublicRoomDialog");
// Must equal the warning colour used by PublicRoomNameValidator.
const QString Amber = QStringLiteral("#ffb000");

// Reaches the inner editor so that tests can type and press keys as a user does; null if the
// field's editor is not a QLineEdit.
QLineEdit *lineEdit(MTextField *field)
{
    return qobject_cast<QLineEdit *>(field->editor());
}

class GroupChatDialogsTest : public testkit::ViewProfilesFixture
{
protected:
    // Gives null both for a missing tool widget and for one that holds another kind of dialog, so
    // one check covers both.
    template<typename Dialog>
    Dialog *content(ToolWidget *toolWidget)
    {
        return toolWidget ? dynamic_cast<Dialog *>(toolWidget->dialogWidget()) : nullptr;
    }

    // The rooms the views asked to show, in order.
    QList<qint64> shownRooms(const QString &user)
    {
        // The first call for a user starts the recording, so a test has to make it before the step
        // it observes. The key is inserted at once, which keeps later calls from connecting a
        // second time and recording each room twice.
        if (!m_shown.contains(user)) {
            m_shown.insert(user, {});
            QObject::connect(context(user), &ViewContext::showRoomWidgetRequested, context(user),
                             [this, user](const ShowRoomWidgetSpec &spec) { m_shown[user].append(spec.m_roomId); });
        }
        return m_shown.value(user);
    }

    // A running total, so tests compare it before and after a step instead of expecting a fixed
    // number.
    int receivedByServer(csp::NetworkMessageType type) { return server->receivedMessageCount(type); }

    QHash<QString, QList<qint64>> m_shown;
};

TEST_F(GroupChatDialogsTest, NameFieldWarnsOfAnotherGroupChatsExactName)
{
    Engine *engine = profile(QStringLiteral("alice"))->engine();
    const qint64 design = roomId(QStringLiteral("alice"), QStringLiteral("Design"));
    struct Case
    {
        const char *what;
        qint64 roomId;
        QString text;
        bool isValid;
        QString message;
        QString color;
    };
    // One character above the limit of 256.
    const QString tooLong(257, QLatin1Char('x'));
    // A room id of -1 stands for a new room. Duplicates stay valid and carry an amber message,
    // while length errors are invalid and red. "General" is a duplicate for Design, but "Design"
    // is not, as that is the room's own name.
    const Case cases[] = {
        {"another group chat's name", -1, QStringLiteral("General"), true,
         QStringLiteral("A group chat with the same name already exists."), Amber},
        {"another case", -1, QStringLiteral("general"), true, QString(), QString()},
        {"with a blank", -1, QStringLiteral("General "), true, QString(), QString()},
        {"the room's own name", design, QStringLiteral("Design"), true, QString(), QString()},
        {"another room's, renaming", design, QStringLiteral("General"), true,
         QStringLiteral("A group chat with the same name already exists."), Amber},
        {"257 characters", -1, tooLong, false, QStringLiteral("Must be max 256 characters long"),
         QStringLiteral("#ff0000")},
        {"empty", -1, QString(), false, QStringLiteral("Must be at least 1 characters"), QStringLiteral("#ff0000")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Built for each case because the excluded room is fixed in the constructor, where the
        // taken names are collected.
        const PublicRoomNameValidator validator(c.roomId, engine, nullptr);
        const InputValidationResult result = validator.validate(c.text);
        EXPECT_EQ(result.isValid(), c.isValid);
        EXPECT_EQ(result.message(), c.message);
        // The colour matters only together with a message.
        if (!c.message.isEmpty())
            EXPECT_EQ(result.color(), c.color);
    }
}

TEST_F(GroupChatDialogsTest, NamingDialogsShowTheirTitlesWhole)
{
    testkit::ViewActionDriver &driver = this->driver(QStringLiteral("alice"));
    const qint64 design = roomId(QStringLiteral("alice"), QStringLiteral("Design"));
    RoomActions *actions = RoomActions::instance(design, context(QStringLiteral("alice")));
    struct Case
    {
        const char *what;
        QAction *action;
        QString name;
        qint64 subKey;
    };
    // The sub key -1 marks the create dialog, which belongs to no room and is looked up by name
    // alone.
    const Case cases[] = {
        {"create", RoomActions::createPublicRoomAction(context(QStringLiteral("alice"))), CreateDialogName, -1},
        {"clone", actions->clonePublicRoomAction(), CloneDialogName, design},
        {"rename", actions->renamePublicRoomAction(), RenameDialogName, design},
    };
    testkit::processEventsFor(1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.action->trigger();
        QPointer<ToolWidget> toolWidget = c.subKey < 0 ? driver.toolWidget(c.name) : driver.toolWidget(c.name, c.subKey);
        ASSERT_FALSE(toolWidget.isNull());
        auto *frame = qobject_cast<ToolWidgetFrame *>(toolWidget->parentWidget());
        ASSERT_NE(frame, nullptr);
        // The widths below are compared only once the frame is on the screen.
        ASSERT_TRUE(eventually([&] { return frame->isVisible(); }));
        const MLabel *caption = frame->titleBar()->caption();
        EXPECT_EQ(caption->text(), toolWidget->windowTitle());
        // The caption has room for its whole text: nothing is elided.
        EXPECT_GE(caption->width(), caption->sizeHint().width()) << caption->text().toStdString();
        // Removed at once, so each case starts without the previous dialog.
        delete toolWidget.data();
    }
}

TEST_F(GroupChatDialogsTest, CreatedGroupChatOpensByItself)
{
    testkit::ViewActionDriver &driver = this->driver(QStringLiteral("alice"));
    // Called for its effect: recording must begin before the room is created, or the request to
    // show it would be missed.
    shownRooms(QStringLiteral("alice"));
    QAction *create = RoomActions::createPublicRoomAction(context(QStringLiteral("alice")));
    testkit::processEventsFor(1);
    ASSERT_TRUE(create->isVisible());
    create->trigger();
    ToolWidget *toolWidget = driver.toolWidget(CreateDialogName);
    auto *dialog = content<CreatePublicRoomDialog>(toolWidget);
    ASSERT_NE(dialog, nullptr);
    // A second trigger must find the open dialog by its key and not build another.
    create->trigger();
    EXPECT_EQ(driver.toolWidget(CreateDialogName), toolWidget);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Create Group Chat - ") + QGuiApplication::applicationDisplayName());
    EXPECT_EQ(dialog->createButton()->text(), QStringLiteral("Create"));
    EXPECT_FALSE(dialog->createButton()->isEnabled());

    // A duplicate is a warning only; blanks are no name.
    lineEdit(dialog->nameEdit())->setText(QStringLiteral("General"));
    EXPECT_EQ(dialog->nameEdit()->overlay()->supportBar()->supportingText(),
              QStringLiteral("A group chat with the same name already exists."));
    EXPECT_TRUE(dialog->createButton()->isEnabled());
    lineEdit(dialog->nameEdit())->setText(QStringLiteral("   "));
    EXPECT_FALSE(dialog->createButton()->isEnabled());
    {
        testkit::LogCapture log;
        const int sent = receivedByServer(csp::NetworkMessageType::CreatePublicRoomRequest);
        // Return bypasses the disabled button, so the dialog's own check has to stop the blank
        // name: it logs the error and sends nothing.
        QTest::keyClick(lineEdit(dialog->nameEdit()), Qt::Key_Return);
        EXPECT_TRUE(log.contains(QStringLiteral("The roomName is empty")));
        // Time for a wrongly sent request to reach the server before the counts are compared.
        testkit::processEventsFor(50);
        EXPECT_EQ(receivedByServer(csp::NetworkMessageType::CreatePublicRoomRequest), sent);
    }

    QPointer<CreatePublicRoomDialog> guard = dialog;
    // The outer blanks must go, while the tags and the entity belong to the name and must arrive
    // unchanged.
    lineEdit(dialog->nameEdit())->setText(QStringLiteral("  Lunch <b>&amp;</b>  "));
    dialog->createButton()->click();
    const QString name = QStringLiteral("Lunch <b>&amp;</b>");
    ASSERT_TRUE(eventually([&] { return roomId(QStringLiteral("alice"), name) > 0; }));
    const qint64 created = roomId(QStringLiteral("alice"), name);
    EXPECT_TRUE(eventually([&] { return shownRooms(QStringLiteral("alice")).contains(created); }));
    EXPECT_TRUE(guard.isNull());
    // The new room has a single member, its creator, who is also its moderator.
    const auto rows =
        server->querySql(QStringLiteral("SELECT user_id, is_moderator FROM membership WHERE room_id = %1").arg(created));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().at(0).toLongLong(), context(QStringLiteral("alice"))->model()->myUserId());
    EXPECT_EQ(rows.first().at(1).toInt(), 1);
    // The helper that waits for the new room must end after showing it, or one would pile up in
    // the view context with each room created.
    EXPECT_TRUE(eventually([&] { return context(QStringLiteral("alice"))->findChildren<CreatedRoomShower *>().isEmpty(); }));
}

// The helper waiting for the new room is a child of the view context, so it survives the dialog.
// After a refusal no room will come, and only its time limit ends it.
TEST_F(GroupChatDialogsTest, ARefusedCreateClosesTheDialogAndItsHandlerEndsAfterTenSeconds)
{
    testkit::ViewActionDriver &driver = this->driver(QStringLiteral("alice"));
    CreatePublicRoomDialog::popup(context(QStringLiteral("alice")));
    QPointer<CreatePublicRoomDialog> dialog = content<CreatePublicRoomDialog>(driver.toolWidget(CreateDialogName));
    ASSERT_FALSE(dialog.isNull());
    // The name field lets a long name through with a red note; the server refuses it.
    lineEdit(dialog->nameEdit())->setText(QString(257, QLatin1Char('n')));
    EXPECT_EQ(dialog->nameEdit()->overlay()->supportBar()->supportingText(), QStringLiteral("Must be max 256 characters long"));
    // The red note does not block: the button stays enabled, so this name does reach the server.
    ASSERT_TRUE(dialog->createButton()->isEnabled());
    dialog->createButton()->click();
    EXPECT_TRUE(driver.waitForResponseError(SyncTimeoutMs)
                    .endsWith(QStringLiteral("The room name is 257 characters long; at most 256 are allowed.")));
    EXPECT_TRUE(eventually([&] { return dialog.isNull(); }));
    ASSERT_EQ(context(QStringLiteral("alice"))->findChildren<CreatedRoomShower *>().size(), 1);
    // The test clock replaces real waiting: at 9,000 ms the helper must still be there, and at
    // 10,100 ms it has passed its ten seconds.
    clocks->advance(9000);
    EXPECT_EQ(context(QStringLiteral("alice"))->findChildren<CreatedRoomShower *>().size(), 1);
    clocks->advance(1100);
    EXPECT_TRUE(eventually([&] { return context(QStringLiteral("alice"))->findChildren<CreatedRoomShower *>().isEmpty(); }));
}

TEST_F(GroupChatDialogsTest, CloneCopiesTheMembersAndOpensByItself)
{
    testkit::ViewActionDriver &driver = this->driver(QStringLiteral("alice"));
    // Starts the recording before the clone is made.
    shownRooms(QStringLiteral("alice"));
    const qint64 design = roomId(QStringLiteral("alice"), QStringLiteral("Design"));
    QAction *clone = RoomActions::instance(design, context(QStringLiteral("alice")))->clonePublicRoomAction();
    testkit::processEventsFor(1);
    EXPECT_EQ(clone->text(), QStringLiteral("Clone this Chat Room"));
    clone->trigger();
    auto *dialog = content<ClonePublicRoomDialog>(driver.toolWidget(CloneDialogName, design));
    ASSERT_NE(dialog, nullptr);
    clone->trigger();
    EXPECT_EQ(content<ClonePublicRoomDialog>(driver.toolWidget(CloneDialogName, design)), dialog);
    EXPECT_EQ(dialog->nameField()->text(), QStringLiteral("Cloned from: Design"));
    // The suggested name is not selected, unlike in the rename dialog, so typing does not replace
    // it.
    EXPECT_FALSE(lineEdit(dialog->nameField())->hasSelectedText());
    EXPECT_EQ(dialog->cloneButton()->text(), QStringLiteral("Clone"));
    // The suggestion counts as a name, so cloning is possible without an edit; clearing the field
    // takes that away.
    EXPECT_TRUE(dialog->cloneButton()->isEnabled());
    lineEdit(dialog->nameField())->setText(QString());
    EXPECT_FALSE(dialog->cloneButton()->isEnabled());

    // The blanks are cut off, so the copy is looked up below as "Design 2".
    lineEdit(dialog->nameField())->setText(QStringLiteral(" Design 2 "));
    dialog->cloneButton()->click();
    ASSERT_TRUE(eventually([&] { return roomId(QStringLiteral("alice"), QStringLiteral("Design 2")) > 0; }));
    const qint64 copy = roomId(QStringLiteral("alice"), QStringLiteral("Design 2"));
    EXPECT_TRUE(eventually([&] { return shownRooms(QStringLiteral("alice")).contains(copy); }));
    // Bob came along.
    EXPECT_TRUE(eventually([&] { return roomId(QStringLiteral("bob"), QStringLiteral("Design 2")) == copy; }));
}

// Covers one room's dialog twice: first with a name that trims to the stored one, which closes
// without a request, then with a real change, which must reach both users under the same room id.
TEST_F(GroupChatDialogsTest, RenameSendsATrimmedNewNameOnlyAndOthersSeeIt)
{
    testkit::ViewActionDriver &driver = this->driver(QStringLiteral("alice"));
    const qint64 design = roomId(QStringLiteral("alice"), QStringLiteral("Design"));
    const qint64 general = roomId(QStringLiteral("alice"), QStringLiteral("General"));
    QAction *rename = RoomActions::instance(design, context(QStringLiteral("alice")))->renamePublicRoomAction();
    testkit::processEventsFor(1);
    EXPECT_EQ(rename->text(), QStringLiteral("Rename this Group Chat"));
    rename->trigger();
    // Held in a QPointer because the dialog is destroyed after closing, and its destruction is
    // what the test waits for.
    QPointer<RenamePublicRoomDialog> dialog = content<RenamePublicRoomDialog>(driver.toolWidget(RenameDialogName, design));
    ASSERT_FALSE(dialog.isNull());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Design - Rename this Group Chat"));
    // The old name is filled in and selected, and as nothing has been edited the button is still
    // off.
    EXPECT_EQ(lineEdit(dialog->nameEdit())->selectedText(), QStringLiteral("Design"));
    EXPECT_EQ(dialog->renameButton()->text(), QStringLiteral("Rename"));
    EXPECT_FALSE(dialog->renameButton()->isEnabled());
    EXPECT_TRUE(dialog->nameEdit()->overlay()->supportBar()->supportingText().isEmpty());
    // A second room's dialog is another one.
    RenamePublicRoomDialog::popup(general, context(QStringLiteral("alice")));
    EXPECT_NE(driver.toolWidget(RenameDialogName, general), nullptr);
    EXPECT_NE(driver.toolWidget(RenameDialogName, general), driver.toolWidget(RenameDialogName, design));
    // Only the dialog of General is removed; the one of Design stays open for the steps below.
    delete driver.toolWidget(RenameDialogName, general);

    // The same name after trimming: closed, nothing sent.
    const int sent = receivedByServer(csp::NetworkMessageType::RenamePublicRoomRequest);
    // The text differs from "Design" by blanks only. That counts as an edit and enables the
    // button, but after trimming nothing is left to send.
    lineEdit(dialog->nameEdit())->setText(QStringLiteral(" Design  "));
    ASSERT_TRUE(dialog->renameButton()->isEnabled());
    dialog->renameButton()->click();
    EXPECT_TRUE(eventually([&] { return dialog.isNull(); }));
    // Lets a stray request arrive, so that an equal count really means none was sent.
    testkit::processEventsFor(50);
    EXPECT_EQ(receivedByServer(csp::NetworkMessageType::RenamePublicRoomRequest), sent);

    // The first dialog is gone, so the same key now leads to a new one.
    rename->trigger();
    dialog = content<RenamePublicRoomDialog>(driver.toolWidget(RenameDialogName, design));
    ASSERT_FALSE(dialog.isNull());
    lineEdit(dialog->nameEdit())->setText(QStringLiteral("  Studio <i>&</i> "));
    dialog->renameButton()->click();
    EXPECT_TRUE(eventually([&] { return dialog.isNull(); }));
    const QString renamed = QStringLiteral("Studio <i>&</i>");
    // Found under the new name with the old id: the room was renamed, not replaced, and markup in
    // the name stays as typed.
    EXPECT_TRUE(eventually([&] { return room(QStringLiteral("bob"), renamed).roomId() == design; }));
    EXPECT_TRUE(eventually([&] { return room(QStringLiteral("alice"), renamed).roomId() == design; }));
}

TEST_F(GroupChatDialogsTest, AMembersRenameIsRefusedThroughTheOverlayAndNothingChanges)
{
    testkit::ViewActionDriver &driver = this->driver(QStringLiteral("bob"));
    const qint64 design = roomId(QStringLiteral("bob"), QStringLiteral("Design"));
    // Opened directly and not through the action, whose permission watcher would come first; this
    // way the request goes out and the server has to refuse it.
    RenamePublicRoomDialog::popup(design, context(QStringLiteral("bob")));
    QPointer<RenamePublicRoomDialog> dialog = content<RenamePublicRoomDialog>(driver.toolWidget(RenameDialogName, design));
    ASSERT_FALSE(dialog.isNull());
    lineEdit(dialog->nameEdit())->setText(QStringLiteral("Bob's"));
    dialog->renameButton()->click();
    EXPECT_EQ(driver.waitForResponseError(SyncTimeoutMs),
              QStringLiteral("The server returned the following error to your request:\n\n"
                             "Only a moderator of the room or an administrator may do this."));
    // The dialog closed when the request was sent, so the refusal is reported outside it and the
    // text typed is not brought back.
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(room(QStringLiteral("bob"), QStringLiteral("Design")).roomId(), design);
    // Bob's local copy could merely be out of date, so the stored name is read from the server's
    // database as well.
    EXPECT_EQ(server->querySql(QStringLiteral("SELECT name FROM room WHERE id = %1").arg(design)).first().first().toString(),
              QStringLiteral("Design"));
}

} // namespace
