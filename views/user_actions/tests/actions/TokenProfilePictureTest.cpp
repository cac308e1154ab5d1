/*
 * Drives the token renewal, profile and picture parts of the user actions from the widgets down to
 * the database. The tests open a window through an action, popup or drop, operate its buttons or
 * fields, and then compare the page shown with the rows read back from the server. Some write to
 * the database directly, so that the server knows something the client does not and a refusal can
 * be provoked. Windows are looked up by a key and a user id, and pages by their type. Answers
 * arrive asynchronously, so results that depend on them are polled with eventually.
 */
#include "UserActionsFixture.h"

#include "UserActions.h"
#include "impl/RequestResultBox.h"
#include "impl/SecretTextField.h"
#include "impl/user_picture/EntityPictureEditorNeedsImpl.h"
#include "impl/user_picture/SaveUserPictureAction.h"
#include "impl/user_picture/UserPictureControlWidget.h"
#include "impl/user_profile/UserProfileDialog.h"
#include "impl/user_profile/UserProfileFieldsWidget.h"
#include "impl/web_api_access_token/RenewWebApiAccessTokenDialog.h"
#include "impl/web_api_access_token/RenewWebApiAccessTokenForm.h"
#include "impl/web_api_access_token/RenewWebApiAccessTokenSuccessBox.h"

#include "EntityPictureEditorNeeds.h"
#include "UserPictureEngine.h"
#include "UserProfileFieldsForm.h"
#include "handshake_login_logout/RenewWebApiAccessTokenResponse.h"
#include "user/update/SetUserNameRequest.h"
#include "user/update/SetUserNameResponse.h"
#include "user/update/SetUserStatusRequest.h"
#include "user_picture/SetUserPictureRequest.h"
#include "widgets/button/MButton.h"
#include "widgets/text_field/MTextField.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/unsaved_changes/UnsavedChangesGuard.h"

#include "testkit/EncodedImages.h"

#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>

namespace {

namespace csp = client_server_protocol;
using namespace user_actions_impl;

// The key under which the token window is registered, used together with the user id. It is
// matched as text, so it has to equal the name the dialog registers, character for character.
const QString TokenDialog = QStringLiteral("static void user_actions_impl::RenewWebApiAccessTokenDialog");

using TokenProfilePictureTest = UserActionsFixture;

// Finds the unsaved-changes question on screen, or null. Hidden boxes are skipped because an
// answered one may still exist for a while, and the closing test asks twice.
UnsavedChangesBox *openQuestion()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *box = qobject_cast<UnsavedChangesBox *>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

// Gives the current page if it has the wanted type. A missing window, a dialog without pages and a
// page of another type all give null, so tests can poll it until the dialog has switched pages.
template<typename Page>
Page *pageOf(ToolWidget *toolWidget)
{
    if (!toolWidget)
        return nullptr;
    auto *dialog = qobject_cast<PagedDialog *>(toolWidget->dialogWidget());
    return dialog ? qobject_cast<Page *>(dialog->currentPage()) : nullptr;
}

// Drops the markup, so that an expected sentence can be compared with what the user reads whatever
// tags surround it.
QString plainText(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

using testkit::isBluish;
using testkit::stripedImage;

// PNG is lossless, so the picture that reaches the code under test has exactly the pixels that
// were drawn.
QByteArray png(const QImage &image)
{
    return testkit::encodedImage(image, "PNG");
}

// Follows one renewal from the form to the success page, and checks the token in three places: on
// the page, in the database and on the clipboard.
TEST_F(TokenProfilePictureTest, TheTokenShowsMaskedInLowerCaseHexAndCopiesExactly)
{
    // The local variable hides the fixture method of the same name already within its own
    // initialiser, so the call needs this in front.
    testkit::ViewActionDriver &driver = this->driver(QStringLiteral("bob"));
    const qint64 bob = userId(QStringLiteral("bob"));
    RenewWebApiAccessTokenDialog::popup(bob, context(QStringLiteral("bob")));
    ToolWidget *window = driver.toolWidget(TokenDialog, bob);
    auto *form = pageOf<RenewWebApiAccessTokenForm>(window);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(window->dialogWidget()->windowTitle(), QStringLiteral("bob - Renew Web-API Access Token"));
    form->renewButton()->click();
    RenewWebApiAccessTokenSuccessBox *success = nullptr;
    // The page is caught inside the lambda, so the pointer is set once the wait succeeds. The same
    // window must switch from the form to the success page.
    ASSERT_TRUE(eventually([&] { return (success = pageOf<RenewWebApiAccessTokenSuccessBox>(window)) != nullptr; }));
    EXPECT_EQ(window->dialogWidget()->windowTitle(), QStringLiteral("bob - Web API Access Token"));
    const QString shown = success->tokenField()->secret();
    // Two hex digits stand for one byte, so 64 digits are a token of 32 bytes. Upper-case digits
    // would fail the pattern.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(shown).hasMatch()) << shown.toStdString();
    // The server keeps only a hash in this column, taken over the raw bytes and not over the hex
    // text. The shown text is therefore decoded first; hashing the 64 characters themselves would
    // give another value.
    EXPECT_EQ(column(bob, "web_api_token_hash").toByteArray(),
              QCryptographicHash::hash(QByteArray::fromHex(shown.toLatin1()), QCryptographicHash::Sha256));
    // Masking concerns the line edit alone: the field still hands out the full token through
    // secret and through its copy button.
    EXPECT_EQ(success->tokenField()->lineEdit()->echoMode(), QLineEdit::Password);
    success->tokenField()->copyButton()->click();
    const QMimeData *copied = QApplication::clipboard()->mimeData(QClipboard::Clipboard);
    EXPECT_EQ(copied->text(), shown);
    // Clipboard managers that honour this hint keep the value out of their history. It has to
    // travel in the same mime data as the text.
    EXPECT_EQ(copied->data(QStringLiteral("x-kde-passwordManagerHint")), QByteArray("secret"));
}

// Provokes a refusal by the server, checks the error page, returns to the form and then feeds that
// form answers by hand.
TEST_F(TokenProfilePictureTest, AnEmptyTokenIsAnErrorPageWhoseOkGivesTheFormBack)
{
    testkit::ViewActionDriver &driver = this->driver(QStringLiteral("bob"));
    const qint64 bob = userId(QStringLiteral("bob"));
    // Withdrawn at the server only: the client still offers the renewal.
    UserProperties properties = UserProperties::fromByteArray(column(bob, "properties").toByteArray());
    GlobalPermissions permissions;
    permissions.setState(GlobalPermissionKey::CanRenewWebApiAccessToken, PermissionState::Denied);
    // The stored properties are read, changed in this one part and written back whole, so bob's
    // other properties survive the update.
    properties.setPersonalGlobalPermissions(permissions);
    // The bytes go into the statement as a hexadecimal blob literal. Hex digits contain neither
    // quotes nor percent signs, so the second arg call can only fill in the id.
    ASSERT_TRUE(server->runSql(QStringLiteral("UPDATE user SET properties = x'%1' WHERE id = %2")
                                   .arg(QString::fromLatin1(properties.toByteArray().toHex()))
                                   .arg(bob)));
    RenewWebApiAccessTokenDialog::popup(bob, context(QStringLiteral("bob")));
    ToolWidget *window = driver.toolWidget(TokenDialog, bob);
    pageOf<RenewWebApiAccessTokenForm>(window)->renewButton()->click();
    RequestResultBox *box = nullptr;
    ASSERT_TRUE(eventually([&] { return (box = pageOf<RequestResultBox>(window)) != nullptr; }));
    EXPECT_EQ(window->dialogWidget()->windowTitle(), QStringLiteral("Cannot Renew Web-API Access Token"));
    // Only the beginning is compared, which leaves room for further detail after the sentence.
    EXPECT_TRUE(plainText(box->textLabel()->text()).startsWith(QStringLiteral("Cannot renew Web-API access token for user bob.")));
    box->findChild<MButton *>(QStringLiteral("okButton"))->click();
    RenewWebApiAccessTokenForm *form = nullptr;
    // The form is looked up again instead of reusing an earlier pointer, as going back may have
    // built a new page.
    ASSERT_TRUE(eventually([&] { return (form = pageOf<RenewWebApiAccessTokenForm>(window)) != nullptr; }));

    // An answer of another type is not the token's.
    bool isDone = false;
    QObject::connect(form, &RenewWebApiAccessTokenForm::done, form, [&] { isDone = true; });
    // Both answers carry the request number 7 and neither is an error, so the type is what tells
    // them apart. The signal is checked straight after each call and must be emitted within it.
    form->onResponse(csp::SetUserNameResponse(7, csp::ResponseError(), bob));
    EXPECT_FALSE(isDone);
    form->onResponse(csp::RenewWebApiAccessTokenResponse(7, QByteArray(32, 'a')));
    EXPECT_TRUE(isDone);
}

// Editing is allowed on one's own profile and for an administrator, as long as the account is not
// being deleted.
TEST_F(TokenProfilePictureTest, TheProfileIsEditableByItsOwnerAndReadOnlyForOthers)
{
    struct Case
    {
        const char *viewer;
        const char *target;
        bool isEditable;
    };
    const Case cases[] = {
        {"bob", "alice", false},
        {"bob", "bob", true},
        {"admin", "alice", true},
    };
    for (const Case &c : cases) {
        const QString viewer = QString::fromLatin1(c.viewer);
        UserProfileFieldsWidget widget(userId(QString::fromLatin1(c.target)), context(viewer), nullptr);
        // The widget is never shown, so isVisible would be false in every row. isVisibleTo tells
        // whether the button would appear once its parent does.
        EXPECT_EQ(widget.saveButton()->isVisibleTo(&widget), c.isEditable) << c.viewer << " on " << c.target;
        EXPECT_EQ(widget.form()->textFields().first()->isReadOnly(), !c.isEditable) << c.viewer << " on " << c.target;
        // Filling the fields with stored values must not count as an edit, or closing an untouched
        // profile would raise the question.
        EXPECT_FALSE(widget.hasUnsavedChanges());
    }

    // An account being deleted is read-only even for an administrator, as soon as it starts.
    const qint64 alice = userId(QStringLiteral("alice"));
    // Built while alice is still active, so the fields start out editable and have to turn
    // read-only in an open widget.
    UserProfileFieldsWidget widget(alice, context(QStringLiteral("admin")), nullptr);
    sendAs(QStringLiteral("admin"), csp::SetUserStatusRequest(csp::Request::nextRequestId(), alice,
                                                              UserStatus(UserStatus::DeletionInProgress)));
    EXPECT_TRUE(eventually([&] { return widget.form()->textFields().first()->isReadOnly(); }));
    EXPECT_FALSE(widget.saveButton()->isVisibleTo(&widget));
}

// Runs the same save twice, first refused and then accepted, and checks that only the accepted one
// closes the window.
TEST_F(TokenProfilePictureTest, ClosingWithEditsAsksAndARefusedSaveKeepsTheDialogAndTheEdits)
{
    testkit::ViewActionDriver &driver = this->driver(QStringLiteral("admin"));
    const qint64 bob = userId(QStringLiteral("bob"));
    UserActions::instance(bob, context(QStringLiteral("admin")))->openUserProfileAction()->trigger();
    ToolWidget *window = driver.toolWidget(QStringLiteral("UserProfileDialog"), bob);
    ASSERT_NE(window, nullptr);
    auto *dialog = qobject_cast<UserProfileDialog *>(window->dialogWidget());
    ASSERT_NE(dialog, nullptr);
    MTextField *field = dialog->fieldsWidget()->form()->textFields().first();
    // The outer spaces serve both halves: after a refusal they must still be in the field, and
    // after a successful save the leading ones must be gone from the stored value.
    field->setText(QStringLiteral("  Edited  "));
    ASSERT_TRUE(eventually([&] { return dialog->fieldsWidget()->hasUnsavedChanges(); }));

    // The server refuses (the deletion started elsewhere, unknown to this client yet).
    ASSERT_TRUE(server->runSql(QStringLiteral("UPDATE user SET status = 2 WHERE id = %1").arg(bob)));
    // With unsaved edits, close only raises the question; the window stays until a save has been
    // accepted.
    dialog->close();
    UnsavedChangesBox *question = nullptr;
    ASSERT_TRUE(eventually([&] { return (question = openQuestion()) != nullptr; }));
    question->saveAction()->trigger();
    // Checked right after the trigger, before any answer can be processed. Further typing in that
    // time would not be part of the request already sent.
    EXPECT_FALSE(dialog->fieldsWidget()->isEnabled()) << "disabled until the answer";
    EXPECT_FALSE(driver.waitForResponseError().isEmpty());
    // The pointer is compared, not just the presence of a window, so a dialog closed and opened
    // anew would not pass.
    EXPECT_EQ(driver.toolWidget(QStringLiteral("UserProfileDialog"), bob), window);
    EXPECT_TRUE(dialog->fieldsWidget()->isEnabled());
    // The field still holds the typed text with its spaces: trimming applies to what is sent, not
    // to what the user sees.
    EXPECT_EQ(field->text(), QStringLiteral("  Edited  "));
    EXPECT_TRUE(dialog->fieldsWidget()->hasUnsavedChanges());

    // Accepted, it closes, and the trimmed value is what the server keeps. (The network
    // drops a repeat of the same request within two seconds.)
    ASSERT_TRUE(server->runSql(QStringLiteral("UPDATE user SET status = 0 WHERE id = %1").arg(bob)));
    // The second save repeats the first request. Moving the test clock by 2100 ms puts it just
    // beyond the 2000 ms in which it would be dropped, without a real pause.
    clocks->advance(2100);
    dialog->close();
    ASSERT_TRUE(eventually([&] { return (question = openQuestion()) != nullptr; }));
    question->saveAction()->trigger();
    EXPECT_TRUE(eventually([&] { return driver.toolWidget(QStringLiteral("UserProfileDialog"), bob) == nullptr; }));
    const UserProperties stored = UserProperties::fromByteArray(column(bob, "properties").toByteArray());
    // The two checks belong together: the first shows the new value arrived, the second that its
    // leading spaces did not.
    EXPECT_TRUE(stored.toString().contains(QStringLiteral("Edited")));
    EXPECT_FALSE(stored.toString().contains(QStringLiteral("  Edited")));
}

// Follows a picture from the editor to the server, on to another user's client and back into the
// editor, and finally removes it.
TEST_F(TokenProfilePictureTest, AWidePictureIsStoredAsTheJpegOfItsCentreSquare)
{
    testkit::ViewActionDriver &driver = this->driver(QStringLiteral("bob"));
    // Alice's profile is requested before the upload, so that her client is in place when the
    // picture is passed on.
    profile(QStringLiteral("alice"));
    const qint64 bob = userId(QStringLiteral("bob"));
    QAction *edit = UserActions::instance(bob, context(QStringLiteral("bob")))->editUserPictureAction();
    testkit::processEventsFor(1);
    EXPECT_EQ(edit->text(), QStringLiteral("Edit my User Picture"));
    edit->trigger();
    ToolWidget *editor = driver.toolWidget(QStringLiteral("UserPictureEditor"), bob);
    ASSERT_NE(editor, nullptr);
    auto *needs = editor->dialogWidget()->findChild<EntityPictureEditorNeeds *>();
    ASSERT_NE(needs, nullptr);
    EXPECT_TRUE(needs->canUpdateEntityPicture());

    // The centre square of a 1000 by 500 picture is 500 by 500, from x 250 to 749. It is then
    // scaled down to 400 by 400.
    needs->updateEntityPicture(QImage::fromData(png(stripedImage(1000, 500))));
    // No row gives empty bytes, the same as an empty image column. One helper can therefore wait
    // for the picture to arrive and later for it to disappear.
    const auto storedAtServer = [&] {
        const auto rows = server->querySql(QStringLiteral("SELECT image FROM user_picture WHERE user_id = %1").arg(bob));
        return rows.isEmpty() ? QByteArray() : rows.first().first().toByteArray();
    };
    ASSERT_TRUE(eventually([&] { return !storedAtServer().isEmpty(); }));
    QByteArray format;
    const QImage stored = testkit::decodedImage(storedAtServer(), &format);
    // The upload began as a PNG, so this format shows that the picture was encoded anew on the
    // way.
    EXPECT_EQ(format, QByteArray("jpeg"));
    ASSERT_EQ(stored.size(), QSize(400, 400));
    // In a 400 pixel square the indices run from 0 to 399, so 3 and 396 both lie three pixels
    // inside an edge. The test asks for a bluish tone and not an exact colour because JPEG is
    // lossy.
    for (const QPoint at : {QPoint(3, 3), QPoint(396, 3), QPoint(3, 396), QPoint(396, 396)})
        EXPECT_TRUE(isBluish(stored.pixel(at))) << at.x() << "," << at.y();
    // Alice shares a room with bob: the picture reaches her.
    EXPECT_TRUE(eventually([&] {
        return !profile(QStringLiteral("alice"))->engine()->userPictureEngine()->findUserPictureByUserId(bob).isNull();
    }));
    // The editor must take over the stored version too, and not go on showing the 1000 by 500
    // original.
    EXPECT_TRUE(eventually([&] { return needs->entityPicture().size() == QSize(400, 400); }));

    // A null image means removal and goes through the same call as an update.
    needs->updateEntityPicture(QImage());
    EXPECT_TRUE(eventually([&] { return storedAtServer().isEmpty(); }));
}

// Saves a picture for a user whose name would lead out of the folder if used as a path, then
// checks the file name, place and contents.
TEST_F(TokenProfilePictureTest, SavingWritesTheStoredBytesInsideTheDesktopFolder)
{
    driver(QStringLiteral("admin"));
    const qint64 bob = userId(QStringLiteral("bob"));
    const QByteArray picture = png(stripedImage(60, 30));
    // Sent as a request and not through the editor, so it is neither cropped nor turned into a
    // JPEG. These exact bytes are what the file is compared with at the end.
    sendAs(QStringLiteral("admin"), csp::SetUserPictureRequest(csp::Request::nextRequestId(), bob, picture,
                                                                UserPictureProperties()));
    sendAs(QStringLiteral("admin"), csp::SetUserNameRequest(csp::Request::nextRequestId(), bob, QStringLiteral("../x")));
    const auto actions = UserActions::instance(bob, context(QStringLiteral("admin")))->userAccountSettingsActions();
    // The save action sits second in the list, behind the edit action. The cast catches a changed
    // order before the pointer is used.
    auto *save = qobject_cast<SaveUserPictureAction *>(actions.at(1));
    ASSERT_NE(save, nullptr);
    // Two independent changes have to arrive: the picture, which makes the action visible, and the
    // new name, by which the user is looked up here.
    ASSERT_TRUE(eventually([&] {
        return save->isVisible() && user(QStringLiteral("admin"), QStringLiteral("../x")).userId() == bob;
    }));
    EXPECT_EQ(save->imageFormat(), QStringLiteral("png"));

    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // A test environment may have no desktop folder yet. mkpath also succeeds if the folder
    // already exists.
    ASSERT_TRUE(QDir().mkpath(desktop));
    QString proposed;
    QString filter;
    // Stands in for the file dialog: it records what would be proposed and accepts it unchanged.
    // It refers to local variables, so it must be unset before the test returns; keep checks that
    // can leave early out of the stretch in between.
    SaveUserPictureAction::setFileChooserForTesting([&](const QString &path, const QString &nameFilter) {
        proposed = path;
        filter = nameFilter;
        return path;
    });
    bool isSaved = false;
    QObject::connect(save, &SaveUserPictureAction::saved, save, [&](bool ok) { isSaved = ok; });
    save->trigger();
    EXPECT_TRUE(eventually([&] { return isSaved; }));
    SaveUserPictureAction::setFileChooserForTesting(nullptr);

    // Used unchanged, the name ../x would place the file in the parent of the desktop folder. The
    // folder of the proposed path must be the desktop itself.
    EXPECT_EQ(QFileInfo(proposed).absolutePath(), QDir(desktop).absolutePath());
    EXPECT_FALSE(QFileInfo(proposed).fileName().startsWith(QLatin1Char('.')));
    EXPECT_TRUE(proposed.endsWith(QStringLiteral(".png")));
    EXPECT_EQ(filter, QStringLiteral("Images (*.png)"));
    QFile written(proposed);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The picture keeps its 60 by 30 PNG bytes. Decoding and encoding it again could change them
    // even with equal pixels.
    EXPECT_EQ(written.readAll(), picture) << "the stored bytes, not re-encoded";

    struct Case
    {
        QString userName;
        QString baseName;
    };
    // Leading dots go and both kinds of slash become underscores, so ../x loses its two dots and
    // turns into _x. A name of dots alone leaves nothing, and user takes its place. An ordinary
    // name stays as it is.
    const Case names[] = {
        {QStringLiteral("../x"), QStringLiteral("_x")},
        {QStringLiteral(".hidden"), QStringLiteral("hidden")},
        {QStringLiteral("a\\b/c"), QStringLiteral("a_b_c")},
        {QStringLiteral("..."), QStringLiteral("user")},
        {QStringLiteral("bob"), QStringLiteral("bob")},
    };
    for (const Case &c : names)
        EXPECT_EQ(SaveUserPictureAction::fileBaseName(c.userName), c.baseName) << c.userName.toStdString();
}

// Sends drag and drop events to the picture control directly, then checks its hover button and its
// refusal for a viewer without rights.
TEST_F(TokenProfilePictureTest, ADroppedPngOpensTheEditorAndTextIsRefused)
{
    testkit::ViewActionDriver &driver = this->driver(QStringLiteral("bob"));
    const qint64 bob = userId(QStringLiteral("bob"));
    // The folder and both files in it are removed when this object goes out of scope.
    QTemporaryDir folder;
    const QString pngPath = folder.filePath(QStringLiteral("face.png"));
    ASSERT_TRUE(stripedImage(300, 100).save(pngPath, "PNG"));
    const QString textPath = folder.filePath(QStringLiteral("notes.txt"));
    QFile text(textPath);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();

    UserPictureControlWidget control(bob, context(QStringLiteral("bob")), nullptr);
    control.resize(96, 96);
    testkit::processEventsFor(1);

    QMimeData textData;
    textData.setUrls({QUrl::fromLocalFile(textPath)});
    QDragEnterEvent textEnter(QPoint(10, 10), Qt::CopyAction, &textData, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&control, &textEnter);
    // Qt creates drag events as ignored, so isAccepted is true only if the control accepts one
    // itself. The text file is offered as a local URL just like the picture, which leaves its
    // content or name as the ground for refusal.
    EXPECT_FALSE(textEnter.isAccepted());

    QMimeData pngData;
    pngData.setUrls({QUrl::fromLocalFile(pngPath)});
    QDragEnterEvent pngEnter(QPoint(10, 10), Qt::CopyAction, &pngData, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&control, &pngEnter);
    EXPECT_TRUE(pngEnter.isAccepted());
    // The drop follows an accepted enter event with the same data, the order in which a real drag
    // delivers them.
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &pngData, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&control, &drop);
    EXPECT_TRUE(drop.isAccepted());
    ToolWidget *editor = nullptr;
    // The drop itself only has to be accepted at once; the editor may open later, so it is polled.
    ASSERT_TRUE(eventually([&] { return (editor = driver.toolWidget(QStringLiteral("UserPictureEditor"), bob)) != nullptr; }));
    EXPECT_EQ(editor->dialogWidget()->windowTitle(), QStringLiteral("Edit my User Picture"));

    // The edit button shows on hover, and only where the profile may change.
    struct Hover
    {
        const char *target;
        bool isUnderMouse;
        bool isShown;
    };
    // The last row has the pointer over the picture and still expects no button, since bob may not
    // change alice's profile.
    const Hover hovers[] = {
        {"bob", true, true},
        {"bob", false, false},
        {"alice", true, false},
    };
    for (const Hover &h : hovers) {
        UserPictureControlWidget picture(userId(QString::fromLatin1(h.target)), context(QStringLiteral("bob")), nullptr);
        // No real pointer moves in a test, so the attribute is set by hand. It is set before the
        // event goes out, so a handler that asks whether it is under the mouse gets the matching
        // answer.
        picture.setAttribute(Qt::WA_UnderMouse, h.isUnderMouse);
        QEvent enter(h.isUnderMouse ? QEvent::Enter : QEvent::Leave);
        QApplication::sendEvent(&picture, &enter);
        EXPECT_EQ(picture.editButton()->isVisibleTo(&picture), h.isShown) << h.target << " " << h.isUnderMouse;
    }

    // Another user's picture refuses drops for bob.
    UserPictureControlWidget others(userId(QStringLiteral("alice")), context(QStringLiteral("bob")), nullptr);
    // The same PNG that bob's own control accepted is offered again, so the target user is what
    // makes the difference.
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &pngData, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&others, &refused);
    EXPECT_FALSE(refused.isAccepted());
}

} // namespace
