/*
 * Drives the account dialogs and actions as a user would, against a test server, and checks the
 * outcome in the windows, in the database and at other clients. Tests open a window by popup() or
 * an action, find it again through the driver, and read its current page with pageOf(). Answers
 * arrive asynchronously, so results are polled with eventually(), while processEventsFor() gives
 * an unwanted effect time to show. Delays measured by the program are passed by advancing the
 * fixture's clocks instead of waiting.
 */
#include "UserActionsFixture.h"

#include "UserActions.h"
#include "impl/RequestResultBox.h"
#include "impl/SecretTextField.h"
#include "impl/change_user_name/ChangeUserNameDialog.h"
#include "impl/change_user_name/ChangeUserNameForm.h"
#include "impl/change_user_password/ChangeUserPasswordDialog.h"
#include "impl/force_change_its_password/ForceUserToChangeItsPasswordResponseBox.h"

#include "ChangeUserPasswordForm.h"
#include "EntityAccents.h"
#include "EntityType.h"
#include "InteractiveConfirmationBox.h"
#include "PasswordField.h"
#include "application_config/Profile.h"
#include "config_sections/LoginConfig.h"
#include "handshake_login_logout/LoginRequest.h"
#include "user/update/SetUserProfileFieldsRequest.h"
#include "widgets/button/MAction.h"
#include "widgets/button/MButton.h"
#include "widgets/text_field/MTextField.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QSettings>
#include <QTest>
#include <QTextDocument>
#include <QUrlQuery>

namespace {

namespace csp = client_server_protocol;
using namespace user_actions_impl;

// Names by which the driver finds an open tool window, together with the id of the user it belongs
// to.
const QString NameDialog = QStringLiteral("static void user_actions_impl::ChangeUserNameDialog");
const QString PasswordDialog = QStringLiteral("static void user_actions_impl::ChangeUserPasswordDialog");
const QString ResetBox = QStringLiteral("ForceUserToChangeItsPasswordResponseBox");

using AccountDialogsTest = UserActionsFixture;

// Returns null if no action in the list has that object name.
QAction *findAction(const QList<QAction *> &actions, const QString &name)
{
    for (QAction *action : actions) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

// Gives the text a reader would see: tags are dropped and entities decoded, so "&lt;b&gt;" comes
// out as "<b>".
QString plainText(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

// Gives null for a missing window, for one that holds no paged dialog and for a current page of
// another type. That makes it usable as a polling condition: it turns non-null once the dialog has
// switched to the wanted page.
template<typename Page>
Page *pageOf(ToolWidget *toolWidget)
{
    if (!toolWidget)
        return nullptr;
    auto *dialog = qobject_cast<PagedDialog *>(toolWidget->dialogWidget());
    return dialog ? qobject_cast<Page *>(dialog->currentPage()) : nullptr;
}

// Follows a rename of the user's own account through to the new login: the rejected names first,
// then the save, the stored login name, the logout and the login one second later.
TEST_F(AccountDialogsTest, RenamingOnesOwnAccountStoresTheNameSentAndLogsInWithItASecondLater)
{
    testkit::ViewActionDriver &driver = this->driver(QStringLiteral("admin"));
    testkit::ViewClientProfile *admin = profile(QStringLiteral("admin"));
    admin->takeLoginSettingsFromProfile();
    const qint64 adminId = userId(QStringLiteral("admin"));
    ChangeUserNameDialog::popup(adminId, context(QStringLiteral("admin")));
    ToolWidget *window = driver.toolWidget(NameDialog, adminId);
    ChangeUserNameDialog::popup(adminId, context(QStringLiteral("admin")));
    EXPECT_EQ(driver.toolWidget(NameDialog, adminId), window) << "a second popup raises the open dialog";
    auto *form = pageOf<ChangeUserNameForm>(window);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(window->dialogWidget()->windowTitle(), QStringLiteral("admin - Change Username"));
    EXPECT_EQ(form->newUserNameField()->text(), QStringLiteral("admin"));

    // The button's rule, and Enter follows it: the present name, a taken one, blanks.
    for (const QString &rejected : {QStringLiteral("admin"), QStringLiteral("alice"), QStringLiteral("a b"), QString()}) {
        // Four names in turn: the present one, another user's, one with a blank and an empty one.
        form->newUserNameField()->setText(rejected);
        EXPECT_FALSE(form->saveButton()->isEnabled()) << rejected.toStdString();
    }
    // Earlier logins are counted in, so the checks below compare with this number and not with
    // zero.
    const int loginsBefore = server->receivedMessageCount(csp::NetworkMessageType::LoginRequest);
    // The field still holds the empty name, the last of the rejected ones, so Enter must not send
    // a request.
    emit form->newUserNameField()->returnPressed();
    testkit::processEventsFor(50);
    EXPECT_EQ(column(adminId, "name").toString(), QStringLiteral("admin"));

    form->newUserNameField()->setText(QStringLiteral("chief"));
    ASSERT_TRUE(form->saveButton()->isEnabled());
    form->saveButton()->click();
    // An engine update arriving before the answer puts the old name back into the field.
    form->newUserNameField()->setText(QStringLiteral("admin"));
    ASSERT_TRUE(eventually([&] { return driver.toolWidget(NameDialog, adminId) == nullptr; }));
    EXPECT_EQ(column(adminId, "name").toString(), QStringLiteral("chief"));
    // The field said "admin" again when the answer came, so "chief" here proves that the name sent
    // was kept, not the one in the field.
    EXPECT_EQ(LoginConfig::getFrom(admin->profile()).userName(), QStringLiteral("chief"));
    EXPECT_TRUE(eventually([&] { return !admin->network()->isLoggedIn(); }));

    // These are 100 ms of real time; the clock the delay is measured by has not moved, so no login
    // may have been sent.
    testkit::processEventsFor(100);
    EXPECT_EQ(server->receivedMessageCount(csp::NetworkMessageType::LoginRequest), loginsBefore)
        << "no login before the second is over";
    // Moves the clock a full second ahead, which makes the delayed login due.
    clocks->advance(1000);
    EXPECT_TRUE(eventually([&] {
        return server->receivedMessageCount(csp::NetworkMessageType::LoginRequest) > loginsBefore
            && admin->network()->isLoggedIn();
    }));
}

// Lets the server refuse a name that the form itself accepts, then checks the error page and the
// way back to the form.
TEST_F(AccountDialogsTest, ARefusedRenameShowsTheServersErrorAndOkGivesAFreshForm)
{
    testkit::ViewActionDriver &driver = this->driver(QStringLiteral("admin"));
    const qint64 bob = userId(QStringLiteral("bob"));
    ChangeUserNameDialog::popup(bob, context(QStringLiteral("admin")));
    ToolWidget *window = driver.toolWidget(NameDialog, bob);
    auto *form = pageOf<ChangeUserNameForm>(window);
    ASSERT_NE(form, nullptr);
    // Another client takes the name meanwhile, unknown to this one's validator.
    ASSERT_TRUE(server->runSql(QStringLiteral("UPDATE user SET name = 'Taken' WHERE name = 'carol'")));
    form->newUserNameField()->setText(QStringLiteral("taken"));
    form->saveButton()->click();
    RequestResultBox *box = nullptr;
    // The lambda assigns box as it polls, so after the wait it points to the page found.
    ASSERT_TRUE(eventually([&] { return (box = pageOf<RequestResultBox>(window)) != nullptr; }));
    EXPECT_EQ(window->dialogWidget()->windowTitle(), QStringLiteral("Cannot Change Username"));
    EXPECT_TRUE(plainText(box->textLabel()->text()).startsWith(QStringLiteral("Cannot change username for user bob.")));
    EXPECT_TRUE(plainText(box->textLabel()->text()).contains(QStringLiteral("already taken")));
    EXPECT_FALSE(driver.isResponseErrorShown()) << "the dialog shows the refusal itself";
    box->findChild<MButton *>(QStringLiteral("okButton"))->click();
    EXPECT_TRUE(eventually([&] { return pageOf<ChangeUserNameForm>(window) != nullptr; }));
    // The new form starts from the user's present name; the refused "taken" is not kept.
    EXPECT_EQ(pageOf<ChangeUserNameForm>(window)->newUserNameField()->text(), QStringLiteral("bob"));
}

// Changes the user's own password, first with a wrong current password and then with the right
// one, and checks that the new one is stored in the profile and used for a new login.
TEST_F(AccountDialogsTest, ChangingOnesOwnPasswordStoresItAndLogsInWithIt)
{
    testkit::ViewActionDriver &driver = this->driver(QStringLiteral("bob"));
    testkit::ViewClientProfile *bob = profile(QStringLiteral("bob"));
    bob->takeLoginSettingsFromProfile();
    const qint64 bobId = userId(QStringLiteral("bob"));
    QAction *action = findAction(UserActions::instance(bobId, context(QStringLiteral("bob")))->userAccountSettingsActions(),
                                 QStringLiteral("changeUserPasswordAction"));
    // Runs the event loop briefly before the action's text is read.
    testkit::processEventsFor(1);
    EXPECT_EQ(action->text(), QStringLiteral("Change My User Password"));
    action->trigger();
    ToolWidget *window = driver.toolWidget(PasswordDialog, bobId);
    auto *form = pageOf<ChangeUserPasswordForm>(window);
    ASSERT_NE(form, nullptr);
    // isVisibleTo() asks whether the field would show if the form did, so the result does not
    // depend on the window being on screen.
    EXPECT_TRUE(form->currentPasswordField()->isVisibleTo(form)) << "a user proves his current password";

    // A wrong current password: the refusal and an empty form again.
    form->currentPasswordField()->setText(QStringLiteral("wrong"));
    form->newPasswordField()->setText(QStringLiteral("Secret-42"));
    form->submitButton()->click();
    RequestResultBox *box = nullptr;
    ASSERT_TRUE(eventually([&] { return (box = pageOf<RequestResultBox>(window)) != nullptr; }));
    EXPECT_TRUE(plainText(box->textLabel()->text()).contains(QStringLiteral("current password is wrong")));
    box->findChild<MButton *>(QStringLiteral("okButton"))->click();
    // The OK button replaces the page, so form must be fetched again; the old pointer belongs to
    // the page that was replaced.
    ASSERT_TRUE(eventually([&] { return (form = pageOf<ChangeUserPasswordForm>(window)) != nullptr; }));
    EXPECT_TRUE(form->newPassword().isEmpty());

    // Counted after the refused attempt, so that only logins following the accepted change can
    // satisfy the check below.
    const int loginsBefore = server->receivedMessageCount(csp::NetworkMessageType::LoginRequest);
    form->currentPasswordField()->setText(server->password());
    form->newPasswordField()->setText(QStringLiteral("Secret-42"));
    form->submitButton()->click();
    ASSERT_TRUE(eventually([&] { return driver.toolWidget(PasswordDialog, bobId) == nullptr; }));
    EXPECT_EQ(LoginConfig::getFrom(bob->profile()).password(), QStringLiteral("Secret-42"));
    EXPECT_TRUE(eventually([&] {
        return server->receivedMessageCount(csp::NetworkMessageType::LoginRequest) > loginsBefore
            && bob->network()->isLoggedIn();
    }));
}

// An administrator changes someone else's password: the current one is not asked for, the new one
// works at the server, and the administrator's own stored password stays as it was.
TEST_F(AccountDialogsTest, AnAdministratorSetsAPasswordWithoutTheCurrentOne)
{
    testkit::ViewActionDriver &driver = this->driver(QStringLiteral("admin"));
    const qint64 alice = userId(QStringLiteral("alice"));
    // Kept for the last check. Storing the new password in the profile is right only for the
    // user's own account; here it would replace the admin's password with that of alice.
    const QString storedBefore = LoginConfig::getFrom(profile(QStringLiteral("admin"))->profile()).password();
    ChangeUserPasswordDialog::popup(alice, context(QStringLiteral("admin")));
    ToolWidget *window = driver.toolWidget(PasswordDialog, alice);
    auto *form = pageOf<ChangeUserPasswordForm>(window);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->currentPasswordField()->isVisibleTo(form));
    EXPECT_EQ(window->dialogWidget()->windowTitle(), user(QStringLiteral("admin"), QStringLiteral("alice")).displayName()
                                                         + QStringLiteral(" - Change User Password"));
    // Enter with a rejected password sends nothing.
    form->newPasswordField()->setText(QStringLiteral("has blank"));
    // Sends the form's signal directly, which goes round the submit button and its enabled state.
    emit form->done();
    testkit::processEventsFor(50);
    // An accepted change closes the window, so a window still open shows that nothing went
    // through.
    EXPECT_NE(driver.toolWidget(PasswordDialog, alice), nullptr);

    form->newPasswordField()->setText(QStringLiteral("Alice-2"));
    form->submitButton()->click();
    ASSERT_TRUE(eventually([&] { return driver.toolWidget(PasswordDialog, alice) == nullptr; }));
    auto client = server->connectClient();
    ASSERT_TRUE(client);
    // A login over a separate connection proves that the server itself took the new password.
    EXPECT_EQ(client->login(QStringLiteral("alice"), QStringLiteral("Alice-2"))->status(), LoginResponseStatus::Success);
    EXPECT_EQ(LoginConfig::getFrom(profile(QStringLiteral("admin"))->profile()).password(), storedBefore);
}

// Resets a password twice through the confirmation box. The first link is checked in detail, for
// its masking, its parts and its copy; the second must replace it in the same window, and only the
// second password may log in.
TEST_F(AccountDialogsTest, AResetShowsAMaskedLinkWhosePasswordLogsInOnceReplacedByASecondReset)
{
    testkit::ViewActionDriver &driver = this->driver(QStringLiteral("admin"));
    profile(QStringLiteral("admin"))->takeLoginSettingsFromProfile();
    // Sets the host the link is expected to carry. QSettings outlives the test, so the entry is
    // removed again once the first link has been made.
    QSettings().setValue(QStringLiteral("deployment/webRedirectHost"), QStringLiteral("links.example.org"));
    const qint64 bob = userId(QStringLiteral("bob"));
    QAction *reset = findAction(UserActions::instance(bob, context(QStringLiteral("admin")))->userAccountSettingsActions(),
                                QStringLiteral("forceUserToChangeItsPasswordAction"));
    testkit::processEventsFor(1);
    ASSERT_TRUE(reset->isVisible());

    // Runs one whole reset and returns the link shown afterwards, or an empty string if no
    // confirmation box came up.
    const auto resetAndRead = [&]() -> QString {
        reset->trigger();
        InteractiveConfirmationBox *box = driver.waitForConfirmationBox();
        if (!box)
            return QString();
        EXPECT_EQ(testkit::ViewActionDriver::titleOf(box), QStringLiteral("Reset User Password Confirmation"));
        EXPECT_EQ(testkit::ViewActionDriver::plainTextOf(box),
                  QStringLiteral("The user password for bob will be reset.\r\n\r\nAre you sure?"));
        // Read before the reset is confirmed. In the second round the window still shows the first
        // link, so waiting for a link that is merely not empty would return the old one; in the
        // first round there is no window and this is empty.
        const QString before = [&] {
            ToolWidget *open = driver.toolWidget(ResetBox, bob);
            auto *shown = open ? qobject_cast<ForceUserToChangeItsPasswordResponseBox *>(open->dialogWidget()) : nullptr;
            return shown ? shown->linkField()->secret() : QString();
        }();
        EXPECT_TRUE(testkit::ViewActionDriver::confirm(box));
        QString link;
        EXPECT_TRUE(eventually([&] {
            ToolWidget *open = driver.toolWidget(ResetBox, bob);
            auto *shown = open ? qobject_cast<ForceUserToChangeItsPasswordResponseBox *>(open->dialogWidget()) : nullptr;
            link = shown ? shown->linkField()->secret() : QString();
            // Accepts a link only when it differs from the earlier one, which means the answer to
            // this reset has arrived.
            return !link.isEmpty() && link != before;
        }));
        return link;
    };

    const QString first = resetAndRead();
    ToolWidget *window = driver.toolWidget(ResetBox, bob);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->dialogWidget()->windowTitle(), QStringLiteral("bob - User password successfully reset"));
    auto *shown = qobject_cast<ForceUserToChangeItsPasswordResponseBox *>(window->dialogWidget());
    // Masked at first; the reveal button switches the same line edit to plain text.
    EXPECT_EQ(shown->linkField()->lineEdit()->echoMode(), QLineEdit::Password);
    shown->linkField()->revealButton()->click();
    EXPECT_EQ(shown->linkField()->lineEdit()->echoMode(), QLineEdit::Normal);

    QSettings().remove(QStringLiteral("deployment/webRedirectHost"));
    const QUrl url(first);
    EXPECT_EQ(url.scheme(), QStringLiteral("https"));
    EXPECT_EQ(url.host(), QStringLiteral("links.example.org"));
    EXPECT_EQ(url.path(), QStringLiteral("/redirect-to-client"));
    // FullyDecoded turns percent escapes back into characters, so the values compare with the
    // plain host, name and password.
    const QList<std::pair<QString, QString>> items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    // ASSERT stops the test here if the count is wrong, because the lines below index the list up
    // to 4.
    ASSERT_EQ(items.size(), 5);
    const QStringList keys{items[0].first, items[1].first, items[2].first, items[3].first, items[4].first};
    // The comparison of lists fixes the order of the parameters as well as their names.
    EXPECT_EQ(keys, QStringList({"action", "host", "port", "un", "pw"}));
    EXPECT_EQ(items[0].second, QStringLiteral("login"));
    EXPECT_EQ(items[1].second, server->host());
    EXPECT_EQ(items[2].second, QString::number(server->port()));
    EXPECT_EQ(items[3].second, QStringLiteral("bob"));
    const QString firstPassword = items[4].second;

    // Copy puts the real link on the clipboard, marked secret.
    shown->linkField()->copyButton()->click();
    const QMimeData *copied = QApplication::clipboard()->mimeData(QClipboard::Clipboard);
    EXPECT_EQ(copied->text(), first);
    EXPECT_EQ(copied->data(QStringLiteral("x-kde-passwordManagerHint")), QByteArray("secret"));

    // A second reset replaces what the open window shows: the first password is gone. (The
    // network drops a repeat of the same request within two seconds.)
    clocks->advance(2100);
    const QString second = resetAndRead();
    // The same pointer as before: the second result went into the open window and no further one
    // was opened.
    EXPECT_EQ(driver.toolWidget(ResetBox, bob), window);
    const QString secondPassword = QUrlQuery(QUrl(second)).queryItemValue(QStringLiteral("pw"), QUrl::FullyDecoded);
    EXPECT_NE(secondPassword, firstPassword);

    // Each of the two login attempts gets its own connection, so the refused one cannot influence
    // the other.
    auto client = server->connectClient();
    ASSERT_TRUE(client);
    EXPECT_EQ(client->login(QStringLiteral("bob"), firstPassword)->status(), LoginResponseStatus::InvalidPasswordError);
    auto again = server->connectClient();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->login(QStringLiteral("bob"), secondPassword)->status(), LoginResponseStatus::Success);
    // The reset leaves a mark in the stored properties that the user has to change the password.
    EXPECT_TRUE(UserProperties::fromByteArray(column(bob, "properties").toByteArray()).isUserForcedToChangeItsPassword());
}

// Runs the role, suspend, resume and delete actions on alice one after another through their
// confirmation boxes, and checks each result at the client of bob, who took no part.
TEST_F(AccountDialogsTest, RoleAndStatusBoxesSendOnYesAndReachTheOtherClients)
{
    // Called for its effect: bob's client has to exist to receive the changes made by the admin.
    profile(QStringLiteral("bob"));
    testkit::ViewActionDriver &driver = this->driver(QStringLiteral("admin"));
    const qint64 alice = userId(QStringLiteral("alice"));
    const QList<QAction *> actions = UserActions::instance(alice, context(QStringLiteral("admin")))->userAccountSettingsActions();
    testkit::processEventsFor(1);
    // Looks the user up anew at each call, so polling sees changes as they reach bob's client.
    const auto seenByBob = [&] { return user(QStringLiteral("bob"), QStringLiteral("alice")); };

    // One action with the texts expected on it and in its box. needsTick says that Yes stays
    // disabled until the user has ticked a box; isDone tells when the change has reached bob.
    struct Case
    {
        const char *action;
        const char *text;
        bool needsTick;
        const char *title;
        const char *body;
        std::function<bool()> isDone;
    };
    // The order matters, because a case builds on the state left by the one before: the role is
    // given and then removed, the account suspended and then resumed. Deletion comes last, as it
    // leaves alice in DeletionInProgress.
    const Case cases[] = {
        {"enableUserAdminRoleAction", "Enable \"Admin\" Role", true, "Enable \"Admin\" Role Confirmation",
         "will get administrator rights and full access to everything.", [&] { return seenByBob().isAdmin(); }},
        {"disableUserAdminRoleAction", "Disable \"Admin\" Role", false, "Disable \"Admin\" Role Confirmation",
         "The administrator rights will be removed from the user", [&] { return !seenByBob().isAdmin(); }},
        {"suspendUserAccountAction", "Suspend User Account", false, "Suspend Confirmation",
         "will be disconnected immediately and no longer be able to login to the server.",
         [&] { return seenByBob().status() == UserStatus::Suspended; }},
        {"resumeUserAccountAction", "Resume User Account", false, "Resume Confirmation",
         "will be able to login to the server again.", [&] { return seenByBob().status() == UserStatus::Active; }},
        {"deleteUserAction", "Delete User", true, "Delete User Confirmation",
         "will be deleted permanently along with all its messages and attachments, if any.",
         [&] { return seenByBob().status() == UserStatus::DeletionInProgress; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action);
        QAction *action = findAction(actions, QString::fromLatin1(c.action));
        // The action may become visible only after the previous change has reached the admin's
        // client, hence the wait.
        ASSERT_TRUE(eventually([&] { return action->isVisible(); }));
        EXPECT_EQ(action->text(), QString::fromUtf8(c.text));
        EXPECT_FALSE(action->icon().isNull());
        action->trigger();
        InteractiveConfirmationBox *box = driver.waitForConfirmationBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(testkit::ViewActionDriver::titleOf(box), QString::fromUtf8(c.title));
        EXPECT_TRUE(testkit::ViewActionDriver::plainTextOf(box).contains(QString::fromUtf8(c.body)))
            << testkit::ViewActionDriver::plainTextOf(box).toStdString();
        testkit::processEventsFor(1);
        // Read before confirm(), while the box is still untouched.
        EXPECT_EQ(box->yesAction()->isEnabled(), !c.needsTick);
        // Wrapped in QByteArray to compare the characters; two bare char pointers would be
        // compared by address.
        const bool isDelete = QByteArray(c.action) == "deleteUserAction";
        // Only the delete box marks the user in the admin's views while it is open.
        EXPECT_EQ(EntityAccents::instance(context(QStringLiteral("admin")))->isEntityAccented(EntityType::User, alice),
                  isDelete);
        ASSERT_TRUE(testkit::ViewActionDriver::confirm(box));
        // The mark must go once the box has been answered. For the other actions it was never set,
        // so this holds at once.
        EXPECT_TRUE(eventually([&] {
            return !EntityAccents::instance(context(QStringLiteral("admin")))->isEntityAccented(EntityType::User, alice);
        }));
        EXPECT_TRUE(eventually(c.isDone));
    }
    // Checks the database too, as the loop looked only at what the clients were told.
    EXPECT_EQ(column(alice, "status").toInt(), int(UserStatus::DeletionInProgress));

    // Cancel Deletion goes at once, to Suspended.
    QAction *cancel = findAction(actions, QStringLiteral("cancelUserDeletionAction"));
    ASSERT_TRUE(eventually([&] { return cancel->isVisible(); }));
    cancel->trigger();
    // An empty list right after the trigger shows that this action asks no question.
    EXPECT_TRUE(driver.confirmationBoxes().isEmpty());
    EXPECT_TRUE(eventually([&] { return seenByBob().status() == UserStatus::Suspended; }));
}

// Gives bob a nickname that looks like markup and checks that confirmation boxes and the refusal
// page show its characters instead of applying them.
TEST_F(AccountDialogsTest, NamesWithMarkupShowLiterally)
{
    testkit::ViewActionDriver &driver = this->driver(QStringLiteral("admin"));
    const qint64 bob = userId(QStringLiteral("bob"));
    // Starts from the present properties because the request carries the whole set; only the
    // nickname is changed.
    UserProperties properties = user(QStringLiteral("admin"), QStringLiteral("bob")).properties();
    properties.setNickname(QStringLiteral("<b>Bold</b> & co"));
    sendAs(QStringLiteral("admin"), csp::SetUserProfileFieldsRequest(csp::Request::nextRequestId(), bob, properties));
    // The boxes below are opened from the admin's client, so the nickname has to arrive there
    // first.
    ASSERT_TRUE(eventually([&] {
        return user(QStringLiteral("admin"), QStringLiteral("bob")).displayName() == QStringLiteral("<b>Bold</b> & co");
    }));
    const QList<QAction *> actions = UserActions::instance(bob, context(QStringLiteral("admin")))->userAccountSettingsActions();
    testkit::processEventsFor(1);
    for (const char *name : {"deleteUserAction", "suspendUserAccountAction"}) {
        findAction(actions, QString::fromLatin1(name))->trigger();
        InteractiveConfirmationBox *box = driver.waitForConfirmationBox();
        ASSERT_NE(box, nullptr);
        // If the name went in unescaped, the tags would be taken as formatting and the plain text
        // would read "Bold & co".
        EXPECT_TRUE(testkit::ViewActionDriver::plainTextOf(box).contains(QStringLiteral("<b>Bold</b> & co"))) << name;
        // Closed without a yes, so bob is neither deleted nor suspended and the next round finds
        // him unchanged.
        box->close();
        testkit::processEventsFor(1);
    }

    // A refusal quotes the name literally too.
    ChangeUserNameDialog::popup(bob, context(QStringLiteral("admin")));
    ToolWidget *window = driver.toolWidget(NameDialog, bob);
    auto *form = pageOf<ChangeUserNameForm>(window);
    ASSERT_NE(form, nullptr);
    // As in the refused rename above: the name is taken behind the client's back and differs from
    // the typed "GONE" only in case.
    ASSERT_TRUE(server->runSql(QStringLiteral("UPDATE user SET name = 'gone' WHERE name = 'carol'")));
    form->newUserNameField()->setText(QStringLiteral("GONE"));
    form->saveButton()->click();
    RequestResultBox *box = nullptr;
    ASSERT_TRUE(eventually([&] { return (box = pageOf<RequestResultBox>(window)) != nullptr; }));
    // plainText() removes one layer of markup, so the tags survive only if the name was escaped in
    // the label.
    EXPECT_TRUE(plainText(box->textLabel()->text()).contains(QStringLiteral("for user <b>Bold</b> & co.")));
}

} // namespace
