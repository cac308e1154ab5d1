/*
 * Follows three room actions through to their effect: editing the picture, deleting the room and
 * sending a file. Each case triggers the action in one user's context, answers the editor,
 * confirmation box or file dialog it opens, and waits for the outcome. That outcome is looked for
 * beyond the acting user's widgets, in bob's engine or model or in the server's database.
 */
#include "testkit/ViewProfilesFixture.h"

#include "RoomActions.h"

#include "EntityPictureEditorNeeds.h"
#include "InteractiveConfirmationBox.h"
#include "RoomPicture.h"
#include "RoomPictureEngine.h"
#include "widgets/button/MAction.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/tool_widget/ToolWidget.h"

#include "testkit/EncodedImages.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>

namespace {

using testkit::isBluish;

using RoomPictureAndDeletionTest = testkit::ViewProfilesFixture;

TEST_F(RoomPictureAndDeletionTest, APictureSetInTheEditorReachesTheOtherMembersAndIsRemovedAgain)
{
    // The local name hides the fixture's method, hence the explicit this.
    testkit::ViewActionDriver &driver = this->driver(QStringLiteral("alice"));
    const qint64 design = roomId(QStringLiteral("alice"), QStringLiteral("Design"));
    QAction *edit = RoomActions::instance(design, context(QStringLiteral("alice")))->editRoomPictureAction();
    testkit::processEventsFor(1);
    ASSERT_TRUE(edit->isVisible());
    edit->trigger();
    ToolWidget *toolWidget = driver.toolWidget(QStringLiteral("RoomPictureEditor"), design);
    ASSERT_NE(toolWidget, nullptr);
    // A second trigger must reuse the open editor rather than add another.
    edit->trigger();
    EXPECT_EQ(driver.toolWidget(QStringLiteral("RoomPictureEditor"), design), toolWidget);
    EXPECT_EQ(toolWidget->dialogWidget()->windowTitle(), QStringLiteral("Edit Room Picture"));
    auto *needs = toolWidget->dialogWidget()->findChild<EntityPictureEditorNeeds *>();
    ASSERT_NE(needs, nullptr);
    EXPECT_TRUE(needs->entityPicture().isNull());
    EXPECT_TRUE(needs->canUpdateEntityPicture());

    bool isUpdated = false;
    QObject::connect(needs, &EntityPictureEditorNeeds::entityPictureUpdated, needs, [&] { isUpdated = true; });
    // The 1600 by 900 source has to reach bob as 400 by 400, so the picture does not travel in its
    // own size or proportions.
    needs->updateEntityPicture(testkit::stripedImage(1600, 900));
    // Asks bob's engine anew on each call, so the polling below sees the picture appear and later
    // vanish.
    const auto bobsPicture = [&] {
        return profile(QStringLiteral("bob"))->engine()->roomPictureEngine()->findRoomPictureByRoomId(design);
    };
    ASSERT_TRUE(eventually([&] { return !bobsPicture().isNull(); }));
    const QImage received = testkit::decodedImage(bobsPicture().imageData());
    EXPECT_EQ(received.size(), QSize(400, 400));
    EXPECT_TRUE(isBluish(received.pixel(10, 10)));
    // The editor has to announce the update and also hold the scaled picture, not the image it was
    // handed.
    EXPECT_TRUE(eventually([&] { return isUpdated && needs->entityPicture().size() == QSize(400, 400); }));

    // A null image stands for removal, and must clear the picture for bob and in the editor.
    needs->updateEntityPicture(QImage());
    EXPECT_TRUE(eventually([&] { return bobsPicture().isNull(); }));
    EXPECT_TRUE(eventually([&] { return needs->entityPicture().isNull(); }));
}

TEST_F(RoomPictureAndDeletionTest, DeletionAsksWithTheNameLiterallyAndReachesTheOtherMembers)
{
    testkit::ViewActionDriver &driver = this->driver(QStringLiteral("alice"));
    const qint64 design = roomId(QStringLiteral("alice"), QStringLiteral("Design"));
    QPointer<RoomActions> set = RoomActions::instance(design, context(QStringLiteral("alice")));
    QAction *remove = set->deleteRoomAction();
    testkit::processEventsFor(1);
    EXPECT_EQ(remove->text(), QStringLiteral("Delete this Room"));
    remove->trigger();
    InteractiveConfirmationBox *box = driver.waitForConfirmationBox();
    ASSERT_NE(box, nullptr);
    // The label holds HTML, so it is rendered to plain text to compare what the user reads.
    QTextDocument shown;
    shown.setHtml(box->body()->textLabel()->text());
    EXPECT_EQ(shown.toPlainText(), QStringLiteral("The room Design will be deleted permanently. All messages and "
                                                  "attachments in this room will be lost.\n\nAre you sure?"));
    EXPECT_TRUE(MAction::isDestructive(box->yesAction()));
    testkit::processEventsFor(1);
    // One turn after opening, the yes action must still be disabled, so a hasty click cannot
    // delete the room.
    EXPECT_FALSE(box->yesAction()->isEnabled());
    ASSERT_TRUE(testkit::ViewActionDriver::confirm(box));

    // The deletion is traced in three places: bob's model, alice's action set and the server's
    // room table.
    EXPECT_TRUE(eventually([&] { return room(QStringLiteral("bob"), QStringLiteral("Design")).isNull(); }));
    EXPECT_TRUE(eventually([&] { return set.isNull(); }));
    EXPECT_TRUE(server->querySql(QStringLiteral("SELECT id FROM room WHERE id = %1").arg(design)).isEmpty());
}

TEST_F(RoomPictureAndDeletionTest, SendFilesPostsTheChosenFileIntoTheRoom)
{
    testkit::ViewActionDriver &driver = this->driver(QStringLiteral("bob"));
    const qint64 design = roomId(QStringLiteral("bob"), QStringLiteral("Design"));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("notes.txt"));
    {
        // The enclosing block closes the file, so its content is written out before the file is
        // sent.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("minutes of the meeting");
    }
    // Collects the room of every show request. The later comparison with a list of one also fails
    // if the room is requested twice.
    QList<qint64> shown;
    QObject::connect(context(QStringLiteral("bob")), &ViewContext::showRoomWidgetRequested, context(QStringLiteral("bob")),
                     [&](const ShowRoomWidgetSpec &spec) { shown.append(spec.m_roomId); });
    // The file dialog opens modal on the next turn; it is answered as a user would.
    QTimer answer;
    // Looks for the modal dialog every 10 ms and stops once it is found. The timer keeps firing
    // inside the dialog's own event loop, where the test's next lines may not run.
    QObject::connect(&answer, &QTimer::timeout, &answer, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        answer.stop();
        dialog->selectFile(path);
        // accept is protected in QFileDialog, so it is invoked by name, and queued so that it runs
        // after this handler has returned.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    answer.start(10);
    QAction *send = RoomActions::instance(design, context(QStringLiteral("bob")))->sendFilesIntoRoomAction();
    testkit::processEventsFor(1);
    ASSERT_TRUE(send->isVisible());
    send->trigger();
    EXPECT_TRUE(eventually([&] { return shown == QList<qint64>{design}; }));
    EXPECT_TRUE(eventually([&] {
        return !server->querySql(QStringLiteral("SELECT id FROM attachment WHERE room_id = %1 AND file_name = 'notes.txt'")
                                     .arg(design))
                    .isEmpty();
    }));
    // The driver is only needed to exist, so the reference is marked as unused.
    Q_UNUSED(driver);
}

} // namespace
