/*
 * Drives the server option dialogs through their own widgets and compares the outcome with the
 * records in the server's database. The usual path is to open a dialog, let the stored options
 * load, edit, apply, and then check the button bar, the dialog's last known options and the stored
 * record. A load replaces whatever the fields hold, so tests wait for it before they edit. Refused
 * requests must leave both the edits and the last known options in place. Where a request of the
 * same kind is repeated, the test clock is moved on first. The last test swaps the server, and
 * with it the profiles.
 */
#include "AdminActionsFixture.h"

#include "AdminActions.h"
#include "DirectoryServerOptions.h"
#include "PasswordField.h"
#include "ServerInfo.h"
#include "core/NetworkMessageType.h"
#include "ServerPushNotificationOptions.h"
#include "SmtpServerOptions.h"
#include "UserSelfRegistrationOptions.h"
#include "WebClientOptions.h"
#include "impl/AdvancedPushOptionsWidget.h"
#include "impl/DirectoryFieldMappingPage.h"
#include "impl/DirectoryServerOptionsDialog.h"
#include "impl/DirectoryServerOptionsForm.h"
#include "impl/DirectoryServerOptionsPage.h"
#include "impl/EnablePushNotificationsCheckBox.h"
#include "impl/GeneralPushOptionsWidget.h"
#include "impl/OptionsButtonBar.h"
#include "impl/PushNotificationOptionsDialog.h"
#include "impl/PushNotificationOptionsDialogNew.h"
#include "impl/TestPushNotificationsBox.h"
#include "impl/UserSelfRegistrationOptionsDialog.h"
#include "impl/UserSelfRegistrationOptionsForm.h"
#include "impl/WebClientOptionsDialog.h"
#include "impl/smtp_server_options/IsUnencryptedSmtpConnectionAllowedCheckBox.h"
#include "impl/smtp_server_options/SmtpServerOptionsDialog.h"
#include "impl/smtp_server_options/SmtpServerOptionsForm.h"
#include "impl/smtp_server_options/SmtpServerPortField.h"
#include "impl/smtp_server_options/SenderEmailAddressField.h"
#include "impl/smtp_server_options/SmtpServerHostField.h"
#include "impl/smtp_server_options/SmtpUserNameField.h"
#include "impl/smtp_server_options/TestSmtpServerForm.h"
#include "server_property/directory_server_options/SetDirectoryServerOptionsRequest.h"
#include "server_property/server_push_notification_options/SetServerPushNotificationOptionsRequest.h"
#include "server_property/smtp_server_options/SetSmtpServerOptionsRequest.h"
#include "server_property/user_self_registration_options/SetUserSelfRegistrationOptionsRequest.h"
#include "server_property/web_client_options/SetWebClientOptionsRequest.h"
#include "widgets/button/MButton.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/label/MLabel.h"
#include "widgets/mspin_box/MSpinBox.h"
#include "widgets/text_field/MTextField.h"
#include "widgets/unsaved_changes/UnsavedChangesGuard.h"

#include "EmailAddressField.h"
#include "testkit/WidgetClick.h"

#include <QPointer>

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace {

namespace csp = client_server_protocol;
using namespace admin_actions_impl;
using OptionDialogsTest = AdminActionsFixture;

// Serves both as the key of the view profile and as the login name of the extra clients.
const QString Admin = QStringLiteral("admin");

// An enabled bar stands for unsaved edits in these tests. The search result is used unchecked, so
// the dialog passed in must contain a bar.
bool barEnabled(QWidget *dialog)
{
    return dialog->findChild<OptionsButtonBar *>()->isEnabled();
}

// Only clicks the button. The answer is still to come on return, so callers wait for the bar to go
// grey or for an error.
void apply(QWidget *dialog)
{
    dialog->findChild<OptionsButtonBar *>()->applyButton()->click();
}

// What follows the click depends on the dialog. The web client dialog restores its last known
// options at once, while the SMTP and self-registration dialogs ask the server again, so their
// callers have to wait.
void revert(QWidget *dialog)
{
    dialog->findChild<OptionsButtonBar *>()->revertButton()->click();
}

TEST_F(OptionDialogsTest, OptionsButtonBarStartsDisabledAndEmitsOneSignalPerButton)
{
    // The parent is declared first, so the bar is destroyed before it and is not deleted a second
    // time as its child.
    QWidget parent;
    OptionsButtonBar bar(&parent);
    EXPECT_FALSE(bar.isEnabled());
    bar.setEnabled(true);
    int applies = 0;
    int reverts = 0;
    QObject::connect(&bar, &OptionsButtonBar::applyRequested, [&] { ++applies; });
    QObject::connect(&bar, &OptionsButtonBar::revertRequested, [&] { ++reverts; });
    bar.revertButton()->click();
    // Both counters are compared together, so a button that emits the wrong signal, or both, fails
    // here.
    EXPECT_EQ(std::pair(applies, reverts), std::pair(0, 1));
    bar.applyButton()->click();
    EXPECT_EQ(std::pair(applies, reverts), std::pair(1, 1));
    EXPECT_EQ(bar.revertButton()->toolTip(), QStringLiteral("Revert"));
}

TEST_F(OptionDialogsTest, WebClientDefaultsEditsApplyAndAnotherAdministratorsChange)
{
    ViewContext *ctx = context(Admin);
    // The defaults show until the server answers.
    server->holdServerThread();
    WebClientOptionsDialog::popup(ctx);
    // Read without a wait, since popup() is expected to put the window up at once. With the server
    // thread held, waiting for an answer would be pointless.
    auto *dialog = window<WebClientOptionsDialog>(Admin, QStringLiteral("WebClientOptionsDialog"));
    ASSERT_TRUE(dialog);
    auto *api = dialog->findChild<MCheckBox *>(QStringLiteral("webApiCheckBox"));
    auto *client = dialog->findChild<MCheckBox *>(QStringLiteral("webClientCheckBox"));
    EXPECT_TRUE(api->isChecked());
    EXPECT_TRUE(client->isChecked());
    EXPECT_FALSE(barEnabled(dialog));
    // The thread must run again before the next step, which needs an answer from the server.
    server->releaseServerThread();
    // The stored options replace any edit when they arrive: edit after they did.
    ASSERT_TRUE(earlierAnswersHandled(Admin));

    // Unchecking the API greys the client box, which keeps its mark and is sent so.
    api->toggle();
    EXPECT_FALSE(client->isEnabled());
    EXPECT_TRUE(client->isChecked());
    EXPECT_TRUE(barEnabled(dialog));
    // Taken before Apply, because the toast for the accepted change is counted against it.
    const int toasts = toastCount(dialog);
    apply(dialog);
    EXPECT_TRUE(eventually([&] { return !barEnabled(dialog); }));
    // The first flag is the API and the second the client. The bar goes grey only on the server's
    // acceptance, so the record can be read without a further wait.
    EXPECT_EQ(WebClientOptions::fromByteArray(serverProperty("web_client_options")), WebClientOptions(false, true));
    EXPECT_TRUE(eventually([&] { return toastCount(dialog) == toasts + 1; }));
    // The server's changed event follows its answer and brings the applied options.
    EXPECT_TRUE(eventually([&] { return dialog->lastKnownOptions() == WebClientOptions(false, true); }));

    // Checking and unchecking again keeps the bar enabled; Revert restores the last known.
    client->toggle();
    client->toggle();
    // Two toggles bring back the old marks, yet the bar stays enabled: it reacts to the act of
    // editing, not to a difference in values.
    EXPECT_TRUE(barEnabled(dialog));
    revert(dialog);
    // No wait is needed, because this dialog reverts from its last known options and does not ask
    // the server.
    EXPECT_FALSE(barEnabled(dialog));
    EXPECT_EQ(dialog->makeWebClientOptionsFromUiControls(), WebClientOptions(false, true));

    // Another administrator's change replaces the edits at once.
    api->toggle();
    // A second connection under the same account. Its change reaches the dialog as news from
    // elsewhere, not as an answer to the dialog's own request.
    auto other = server->loggedInClient(Admin);
    ASSERT_TRUE(other);
    other->send(csp::SetWebClientOptionsRequest(csp::Request::nextRequestId(), WebClientOptions(true, false)));
    EXPECT_TRUE(eventually([&] { return dialog->lastKnownOptions() == WebClientOptions(true, false); }));
    EXPECT_TRUE(api->isChecked());
    // The pending edit had already checked the API box, so this cleared box and the grey bar are
    // what show that the edit was replaced.
    EXPECT_FALSE(client->isChecked());
    EXPECT_FALSE(barEnabled(dialog));
}

TEST_F(OptionDialogsTest, RefusedAnswersKeepTheLastKnownOptions)
{
    // A member's dialogs are refused: the defaults stay instead of an empty record, and
    // Apply is refused by the server, which keeps its options.
    const QString bob = QStringLiteral("bob");
    // Opened directly, because the actions that normally open these dialogs are hidden from a
    // plain member.
    WebClientOptionsDialog::popup(context(bob));
    auto *web = waitForWindow<WebClientOptionsDialog>(bob, QStringLiteral("WebClientOptionsDialog"));
    ASSERT_TRUE(web);
    // The refusal must have arrived before the options are compared. Until then the dialog would
    // show the defaults anyway.
    EXPECT_FALSE(driver(bob).waitForResponseError().isEmpty());
    EXPECT_EQ(web->lastKnownOptions(), WebClientOptions::defaultValue());

    SmtpServerOptionsDialog::popup(context(bob));
    auto *smtp = waitForWindow<SmtpServerOptionsDialog>(bob, QStringLiteral("SmtpServerOptionsDialog"));
    ASSERT_TRUE(smtp);
    EXPECT_FALSE(driver(bob).waitForResponseError().isEmpty());
    EXPECT_EQ(smtp->currentOptions(), SmtpServerOptions::defaultValue());
    smtp->form()->hostField()->setText(QStringLiteral("mail.example.org"));
    EXPECT_TRUE(barEnabled(smtp));
    apply(smtp);
    EXPECT_FALSE(driver(bob).waitForResponseError().isEmpty());
    // The bar stays enabled after a refusal, so the edit can be corrected and sent again.
    EXPECT_TRUE(barEnabled(smtp));
    EXPECT_EQ(smtp->form()->hostField()->text(), QStringLiteral("mail.example.org"));
    // No accepted request has written this record in the test, so it must not exist at all.
    EXPECT_TRUE(serverProperty("smtp_server_options").isEmpty());

    // An administrator who loses the role keeps what was loaded when Revert is refused.
    setAdmin(QStringLiteral("alice"), true);
    const QString alice = QStringLiteral("alice");
    auto admin = server->loggedInClient(Admin);
    // Both flags are set, unlike the defaults, so that a loaded record can be told from a dialog
    // that has loaded nothing.
    admin->send(csp::SetUserSelfRegistrationOptionsRequest(csp::Request::nextRequestId(),
                                                           UserSelfRegistrationOptions(true, true)));
    // The round trip makes sure that the server has handled the record before alice's dialog asks
    // for it.
    ASSERT_TRUE(admin->roundTrip());
    UserSelfRegistrationOptionsDialog::popup(context(alice));
    auto *selfRegistration =
        waitForWindow<UserSelfRegistrationOptionsDialog>(alice, QStringLiteral("UserSelfRegistrationOptionsDialog"));
    ASSERT_TRUE(selfRegistration);
    ASSERT_TRUE(eventually([&] { return selfRegistration->currentOptions() == UserSelfRegistrationOptions(true, true); }));
    setAdmin(alice, false);
    // Once the action is hidden in alice's profile the server has already taken the role away, so
    // the Revert below is bound to be refused.
    ASSERT_TRUE(eventually([&] { return !AdminActions::instance(context(alice))->userSelfRegistrationOptionsAction()->isVisible(); }));
    auto *form = selfRegistration->findChild<UserSelfRegistrationOptionsForm *>();
    form->enableCheckBox()->toggle();
    clocks->advance(2500); // past the network's repetition guard
    // Revert is a new request to the server in this dialog, which is why losing the role can make
    // it fail.
    revert(selfRegistration);
    EXPECT_FALSE(driver(alice).waitForResponseError().isEmpty());
    EXPECT_EQ(selfRegistration->currentOptions(), UserSelfRegistrationOptions(true, true));
    // The refused answer changed nothing: the edit is still there, and Apply is refused.
    EXPECT_FALSE(form->enableCheckBox()->isChecked());
    // Clearing the enable box does not clear this one. Its mark stays from the loaded record.
    EXPECT_TRUE(form->confirmationCheckBox()->isChecked());
    apply(selfRegistration);
    EXPECT_FALSE(driver(alice).waitForResponseError().isEmpty());
    EXPECT_TRUE(barEnabled(selfRegistration));
    // Holds the administrator's record still: neither alice's refused Revert nor her refused Apply
    // has touched it.
    EXPECT_EQ(UserSelfRegistrationOptions::fromByteArray(serverProperty("user_self_registration_options")),
              UserSelfRegistrationOptions(true, true));
}

TEST_F(OptionDialogsTest, SelfRegistrationFormRulesAndTheSmtpLink)
{
    ViewContext *ctx = context(Admin);
    AdminActions::instance(ctx)->userSelfRegistrationOptionsAction()->trigger();
    auto *dialog = waitForWindow<UserSelfRegistrationOptionsDialog>(Admin, QStringLiteral("UserSelfRegistrationOptionsDialog"));
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(earlierAnswersHandled(Admin));
    auto *form = dialog->findChild<UserSelfRegistrationOptionsForm *>();
    // Defaults: both clear, the confirmation and the explanation disabled.
    EXPECT_FALSE(form->enableCheckBox()->isChecked());
    // The confirmation depends on the enable box, and the explanation depends on both, so the
    // toggles below have to go in that order.
    EXPECT_FALSE(form->confirmationCheckBox()->isEnabled());
    EXPECT_FALSE(form->explanationLabel()->isEnabled());
    EXPECT_TRUE(form->explanationLabel()->text().contains(
        QStringLiteral("<a href=\"ombrix://server-smtp-config-form\">configure SMTP server</a>")));

    // The link does nothing while disabled, and opens the SMTP options when enabled.
    emit form->explanationLabel()->linkActivated(QStringLiteral("ombrix://server-smtp-config-form"));
    // A signal emitted by hand gets through even from a disabled label, so the handler itself has
    // to check the state before it opens anything.
    EXPECT_FALSE(window<SmtpServerOptionsDialog>(Admin, QStringLiteral("SmtpServerOptionsDialog")));
    form->enableCheckBox()->toggle();
    form->confirmationCheckBox()->toggle();
    EXPECT_TRUE(barEnabled(dialog));
    // With the label enabled, a link with another address must still be ignored. The handler goes
    // by the exact address.
    emit form->explanationLabel()->linkActivated(QStringLiteral("https://elsewhere.example.org"));
    EXPECT_FALSE(window<SmtpServerOptionsDialog>(Admin, QStringLiteral("SmtpServerOptionsDialog")));
    emit form->explanationLabel()->linkActivated(QStringLiteral("ombrix://server-smtp-config-form"));
    EXPECT_TRUE(waitForWindow<SmtpServerOptionsDialog>(Admin, QStringLiteral("SmtpServerOptionsDialog")));

    // Clearing the enable box keeps the confirmation flag, which is sent as it stands.
    form->enableCheckBox()->toggle();
    // The flag is kept while its box is greyed, and the record expected below is therefore (false,
    // true), not (false, false).
    EXPECT_TRUE(form->confirmationCheckBox()->isChecked());
    apply(dialog);
    EXPECT_TRUE(eventually([&] { return dialog->currentOptions() == UserSelfRegistrationOptions(false, true); }));
    EXPECT_EQ(UserSelfRegistrationOptions::fromByteArray(serverProperty("user_self_registration_options")),
              UserSelfRegistrationOptions(false, true));
    EXPECT_FALSE(barEnabled(dialog));
}

TEST_F(OptionDialogsTest, SmtpDialogSendsWhatTheFieldsHoldAndTheServerRefusesABadPort)
{
    ViewContext *ctx = context(Admin);
    AdminActions::instance(ctx)->smtpServerOptionsAction()->trigger();
    auto *dialog = waitForWindow<SmtpServerOptionsDialog>(Admin, QStringLiteral("SmtpServerOptionsDialog"));
    ASSERT_TRUE(dialog);
    // The dialog's own load has answered: it would replace the edits below.
    ASSERT_TRUE(earlierAnswersHandled(Admin));
    SmtpServerOptionsForm *form = dialog->form();
    // The defaults: port 587, SMTP, the unencrypted box clear and enabled, no test link.
    EXPECT_EQ(form->portField()->text(), QStringLiteral("587"));
    EXPECT_TRUE(form->smtpButton()->isChecked());
    EXPECT_TRUE(form->unencryptedCheckBox()->isEnabled());
    EXPECT_FALSE(dialog->testLink()->isEnabled());
    EXPECT_FALSE(barEnabled(dialog));
    EXPECT_EQ(form->passwordField()->echoMode(), QLineEdit::Password);

    struct Case
    {
        const char *name;
        QString port;
        bool refused;
        quint16 storedPort;
    };
    // The refused ports come first, because their branch expects that no record has been stored
    // yet. After the accepted 465 that check would fail.
    const Case cases[] = {
        {"letters", QStringLiteral("25a"), true, 0},
        {"above 65535", QStringLiteral("70000"), true, 0},
        {"spaces around", QStringLiteral("  465 "), false, 465},
    };
    // The blanks here and in the password are treated differently: the expected record has the
    // host trimmed but the password exactly as typed.
    form->hostField()->setText(QStringLiteral(" mail.example.org "));
    form->userNameField()->setText(QStringLiteral("mailer"));
    form->passwordField()->setText(QStringLiteral(" pass word "));
    form->senderEmailField()->setText(QStringLiteral("noreply@example.org"));
    form->smtpsButton()->toggle();
    // The box is greyed by the SMTPS choice but can still be set from code, and its mark is sent
    // with the record all the same.
    form->unencryptedCheckBox()->setChecked(true);
    EXPECT_FALSE(form->unencryptedCheckBox()->isEnabled());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clocks->advance(2500); // past the network's repetition guard
        form->portField()->setText(c.port);
        EXPECT_TRUE(barEnabled(dialog));
        // The guard that asks about unsaved changes on closing has to agree with the button bar in
        // every round.
        EXPECT_TRUE(dialog->guard()->isUnsavedChangesBoxRequired());
        apply(dialog);
        if (c.refused) {
            const QString error = driver(Admin).waitForResponseError();
            // The text must name the port, so that a refusal for some other reason does not pass
            // as the expected one.
            EXPECT_TRUE(error.contains(QStringLiteral("port"))) << error.toStdString();
            EXPECT_TRUE(barEnabled(dialog));
            // The rejected text stays as typed, so the user can correct it.
            EXPECT_EQ(form->portField()->text(), c.port);
            EXPECT_TRUE(serverProperty("smtp_server_options").isEmpty());
        } else {
            EXPECT_TRUE(eventually([&] { return !barEnabled(dialog); }));
            EXPECT_FALSE(dialog->guard()->isUnsavedChangesBoxRequired());
        }
    }
    // The entry "  465 " arrives as the number 465. The two final flags are the SMTPS choice and
    // the permission for unencrypted connections, both set above, and the empty string is a value
    // this test leaves unfilled.
    const SmtpServerOptions expected(QStringLiteral("mail.example.org"), 465, QStringLiteral("mailer"),
                                     QStringLiteral(" pass word "), QStringLiteral("noreply@example.org"), QString(),
                                     true, true);
    // The stored options become current a little after the bar has gone grey, so this comparison
    // waits too.
    EXPECT_TRUE(eventually([&] { return dialog->currentOptions() == expected; }));
    EXPECT_TRUE(dialog->testLink()->isEnabled());
    // The password is stored sealed, never as typed.
    EXPECT_FALSE(serverProperty("smtp_server_options.password").isEmpty());
    EXPECT_FALSE(serverProperty("smtp_server_options.password").contains("pass word"));

    // Revert asks again; the edits stay until the answer replaces them.
    form->hostField()->setText(QStringLiteral("other.example.org"));
    // The test e-mail uses the options stored on the server, so the link is off while the fields
    // differ from them.
    EXPECT_FALSE(dialog->testLink()->isEnabled());
    revert(dialog);
    EXPECT_TRUE(eventually([&] { return form->hostField()->text() == QStringLiteral("mail.example.org"); }));
    EXPECT_FALSE(barEnabled(dialog));

    // The test form: Send follows the address; the server's verdict and the outbox.
    dialog->testLink()->clicked();
    // The window is looked up by this literal name, odd as it looks, so the text must match the
    // one the form registers.
    auto *test = waitForWindow<TestSmtpServerForm>(
        Admin, QStringLiteral("static void admin_actions_impl::TestSmtpServerForm"));
    ASSERT_TRUE(test);
    // With no recipient there is nothing to send to, so the button starts disabled and follows the
    // field.
    EXPECT_FALSE(test->sendButton()->isEnabled());
    test->recipientField()->setText(QStringLiteral("ops@example.org"));
    EXPECT_TRUE(test->sendButton()->isEnabled());
    const int toasts = toastCount(test);
    test->sendButton()->click();
    // The in-process server keeps its mail in an outbox, which lets the test read the message
    // without any real mail server.
    EXPECT_TRUE(eventually([&] { return server->outboxMails().size() == 1; }));
    EXPECT_TRUE(server->outboxMails().first().contains(QStringLiteral("ops@example.org")));
    EXPECT_TRUE(eventually([&] { return toastCount(test) == toasts + 1; }));
    // Success is told by the toast alone, so the result label must stay empty.
    EXPECT_TRUE(test->resultLabel()->text().isEmpty());
}

TEST_F(OptionDialogsTest, SmtpGuardSavesThenClosesOnlyAfterTheServerTookIt)
{
    ViewContext *ctx = context(Admin);
    SmtpServerOptionsDialog::popup(ctx);
    auto *dialog = waitForWindow<SmtpServerOptionsDialog>(Admin, QStringLiteral("SmtpServerOptionsDialog"));
    ASSERT_TRUE(dialog);
    // The dialog deletes itself on closing. The QPointer turns null then, while the plain pointer
    // must not be used any more.
    QPointer<SmtpServerOptionsDialog> alive(dialog);
    ASSERT_TRUE(eventually([&] { return !barEnabled(dialog); }));
    // Zero is a well-formed number, unlike the letters tried above, yet the server refuses it as a
    // port.
    dialog->form()->portField()->setText(QStringLiteral("0"));
    ASSERT_TRUE(dialog->guard()->isUnsavedChangesBoxRequired());
    // Save from the guard's question with a record the server refuses: stays open.
    dialog->guard()->onUnsavedChangesBoxDone(true);
    EXPECT_FALSE(driver(Admin).waitForResponseError().isEmpty());
    // Checked after the error has come, so the dialog has seen the refusal and still chosen to
    // stay.
    EXPECT_TRUE(alive);
    dialog->form()->portField()->setText(QStringLiteral("2525"));
    dialog->guard()->onUnsavedChangesBoxDone(true);
    EXPECT_TRUE(eventually([&] { return alive.isNull(); }));
    // The dialog closes only after the server's acceptance, so the record is already in the
    // database.
    EXPECT_EQ(SmtpServerOptions::fromByteArray(serverProperty("smtp_server_options")).smtpServerPort(), 2525);
}

TEST_F(OptionDialogsTest, DirectoryDialogMinutesPasswordFlagAndMappingRoundTrip)
{
    ViewContext *ctx = context(Admin);
    AdminActions::instance(ctx)->directoryServerOptionsAction()->trigger();
    auto *dialog = waitForWindow<DirectoryServerOptionsDialog>(Admin, QStringLiteral("DirectoryServerOptionsDialog"));
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(earlierAnswersHandled(Admin));
    DirectoryServerOptionsForm *form = dialog->form();
    DirectoryServerOptionsPage *page = form->page();
    // With the default record the tabs are greyed. They open up once the record stored further
    // down is loaded.
    EXPECT_FALSE(form->tabs()->isEnabled());
    EXPECT_EQ(page->minutesSpinBox()->value(), 60);
    EXPECT_FALSE(page->passwordField()->isEnabled());

    // The minutes: what the server holds, loaded and sent back.
    struct Case
    {
        qint64 storedMillis;
        int shownMinutes;
    };
    auto other = server->loggedInClient(Admin);
    ASSERT_TRUE(other);
    // Only the interval varies between calls, so a change in the spin box can come from nothing
    // else. The other client stores it, and the open dialog has to follow.
    const auto storeInterval = [&](qint64 millis) {
        const DirectoryServerOptions &d = DirectoryServerOptions::defaultValue();
        other->send(csp::SetDirectoryServerOptionsRequest(
            csp::Request::nextRequestId(),
            DirectoryServerOptions(true, HostPort(QStringLiteral("ldap.example.org"), 636), true, QString(), QString(),
                                   QString(), QString(), true, millis, d.fieldMapping()),
            false));
    };
    // The dialog shows whole minutes. 5400000 / 60000 gives 90, and 90000 / 60000 is 1.5 and shows
    // as 1. 200 days are 17280000000 ms or 288000 minutes, a product too large for int, hence the
    // qint64. Two years are cut to the upper limit of 525600 minutes, which is 365 days.
    for (const Case &c : {Case{5400000, 90}, Case{90000, 1}, Case{qint64(200) * 24 * 3600 * 1000, 288000},
                          Case{qint64(2) * 525600 * 60000, 525600}}) {
        SCOPED_TRACE(c.storedMillis);
        storeInterval(c.storedMillis);
        // The dialog keeps the exact milliseconds even where the spin box shows a rounded or
        // limited value.
        EXPECT_TRUE(eventually([&] { return dialog->options().userSyncIntervalInMillis() == c.storedMillis; }));
        EXPECT_EQ(page->minutesSpinBox()->value(), c.shownMinutes);
    }
    EXPECT_TRUE(form->tabs()->isEnabled());

    // Edits: a new password with spaces, a mapping field with blanks, a port with spaces.
    page->portField()->setText(QStringLiteral(" 389 "));
    page->changePasswordCheckBox()->toggle();
    // The field opens only with its box checked, so a password is changed on purpose and not by
    // passing through the form.
    EXPECT_TRUE(page->passwordField()->isEnabled());
    page->passwordField()->setText(QStringLiteral(" secret "));
    // The first edit belongs to property key 2 and the one at index 2 to key 4, as the checks on
    // the stored mapping show.
    QLineEdit *firstName = form->mappingPage()->edits().first();
    firstName->setText(QStringLiteral("  "));
    form->mappingPage()->edits().at(2)->setText(QStringLiteral(" surname "));
    page->minutesSpinBox()->setValue(90);
    EXPECT_TRUE(barEnabled(dialog));
    apply(dialog);
    EXPECT_TRUE(eventually([&] { return !barEnabled(dialog); }));
    // Box and field are cleared after a successful Apply, so that a later Apply does not send the
    // password again.
    EXPECT_FALSE(page->changePasswordCheckBox()->isChecked());
    EXPECT_TRUE(page->passwordField()->text().isEmpty());
    const DirectoryServerOptions stored = DirectoryServerOptions::fromByteArray(serverProperty("directory_server_options"));
    EXPECT_EQ(stored.hostPort(), HostPort(QStringLiteral("ldap.example.org"), 389));
    // 90 minutes become 5400000 ms on the way back, the reverse of the first case above.
    EXPECT_EQ(stored.userSyncIntervalInMillis(), 90 * 60000);
    EXPECT_TRUE(stored.adminPassword().isEmpty()); // sealed apart
    // Two blanks are trimmed to an empty name, and " surname " is stored without its outer blanks.
    EXPECT_EQ(stored.fieldMapping().value(UserPropertyKey::fromInt(2)), QString());
    EXPECT_EQ(stored.fieldMapping().value(UserPropertyKey::fromInt(4)), QStringLiteral("surname"));
    // A blank field keeps its entry with an empty value, so the mapping still has one entry for
    // each known key.
    EXPECT_EQ(stored.fieldMapping().map().size(), DirectoryFieldMapping::userPropertyKeys().size());
    // Kept for the end of the test, where equal bytes show that the password was not written
    // again.
    const QByteArray sealed = serverProperty("directory_server_options.admin_password");
    EXPECT_FALSE(sealed.isEmpty());
    EXPECT_FALSE(sealed.contains("secret"));

    // The box checked with an empty field sends no change: the stored password stays.
    page->changePasswordCheckBox()->toggle();
    page->hostField()->setText(QStringLiteral("ldap2.example.org"));
    apply(dialog);
    // The new host shows that this Apply has been taken. Without the wait the password could be
    // compared before the server had handled the request.
    EXPECT_TRUE(eventually([&] { return dialog->options().hostPort().host() == QStringLiteral("ldap2.example.org"); }));
    EXPECT_EQ(serverProperty("directory_server_options.admin_password"), sealed);
}

} // namespace

namespace {

TEST_F(OptionDialogsTest, PushDialogChosenByTheHandshakeEditsAndTests)
{
    ViewContext *ctx = context(Admin);
    // This server lists 407 in its handshake: the per-platform dialog.
    AdminActions::instance(ctx)->pushNotificationOptionsAction()->trigger();
    auto *dialog = waitForWindow<PushNotificationOptionsDialogNew>(
        Admin, QStringLiteral("static void admin_actions_impl::PushNotificationOptionsDialogNew"));
    ASSERT_TRUE(dialog);
    GeneralPushOptionsWidget *general = dialog->generalWidget();
    AdvancedPushOptionsWidget *advanced = dialog->advancedWidget();
    // Both boxes are checked with the default record, so this also waits until the dialog has its
    // options.
    EXPECT_TRUE(eventually([&] { return general->androidCheckBox()->isChecked() && general->iosCheckBox()->isChecked(); }));
    EXPECT_FALSE(barEnabled(dialog));
    EXPECT_TRUE(general->testBox()->isEnabled());
    // The custom fields follow their own box and stay closed until it is checked below.
    EXPECT_FALSE(advanced->fields().first()->isEnabled());

    general->iosCheckBox()->toggle();
    advanced->customCheckBox()->toggle();
    EXPECT_TRUE(advanced->fields().first()->isEnabled());
    // The order must match that of the fields. The entry at index 4 is the private key, which is
    // checked apart from the others.
    const QStringList values = {QStringLiteral(" project "), QStringLiteral("app"),   QStringLiteral("api"),
                                QStringLiteral("key-id"),    QStringLiteral("PRIVATE"), QStringLiteral("push@example.org"),
                                QStringLiteral("https://token.example.org")};
    for (int i = 0; i < values.size(); ++i)
        advanced->fields().at(i)->setText(values.at(i));
    EXPECT_TRUE(barEnabled(dialog));
    // Test pushes go out with the options the server holds, so they are off while there are
    // unsaved edits.
    EXPECT_FALSE(general->testBox()->isEnabled());
    apply(dialog);
    EXPECT_TRUE(eventually([&] { return !barEnabled(dialog); }));
    EXPECT_TRUE(general->testBox()->isEnabled());
    const auto stored = ServerPushNotificationOptions::fromByteArray(serverProperty("server_push_notification_options"));
    EXPECT_TRUE(stored.isPushNotificationsEnabledForAndroid());
    // Only the iOS box was cleared, so the Android flag above has to keep its value: the two
    // platforms are stored apart.
    EXPECT_FALSE(stored.isPushNotificationsEnabledForIOS());
    EXPECT_TRUE(stored.isUseCustomPushOptionsForAndroid());
    EXPECT_FALSE(stored.isUseCustomPushOptionsForIOS());
    // Unlike the directory mapping, this field is stored with its outer blanks.
    EXPECT_EQ(stored.customPushOptionsForAndroid().projectId(), QStringLiteral(" project "));
    EXPECT_TRUE(stored.customPushOptionsForAndroid().privateKey().isEmpty()); // sealed apart
    EXPECT_FALSE(serverProperty("server_push_notification_options.android_private_key").contains("PRIVATE"));
    // The changed event brings the record without the key: the field empties.
    EXPECT_TRUE(eventually([&] { return advanced->fields().at(4)->text().isEmpty(); }));

    // Test pushes go to the outbox.
    general->testBox()->allUsersButton()->click();
    // A test push leaves a record in the same outbox as the mails, and this test expects exactly
    // one entry there.
    EXPECT_TRUE(eventually([&] { return server->outboxMails().size() == 1; }));
    EXPECT_TRUE(server->outboxMails().first().contains(QStringLiteral("all-users")));
}

TEST_F(OptionDialogsTest, OldPushDialogChangesOnlyThePlatformFlags)
{
    auto other = server->loggedInClient(Admin);
    ASSERT_TRUE(other);
    // Each field gets its own short text, so a lost or swapped value would show in the stored
    // record.
    const CustomPushOptionsForAndroid android(QStringLiteral("p"), QStringLiteral("a"), QStringLiteral("k"),
                                              QStringLiteral("id"), QStringLiteral("KEY"), QStringLiteral("e"),
                                              QStringLiteral("t"));
    other->send(csp::SetServerPushNotificationOptionsRequest(
        csp::Request::nextRequestId(),
        ServerPushNotificationOptions(true, false, true, false, android, CustomPushOptionsForIOS())));
    // The record must be in place before the dialog opens, or its first load could bring the
    // defaults.
    ASSERT_TRUE(other->roundTrip());

    PushNotificationOptionsDialog::popup(context(Admin));
    auto *dialog = waitForWindow<PushNotificationOptionsDialog>(
        Admin, QStringLiteral("static void admin_actions_impl::PushNotificationOptionsDialog"));
    ASSERT_TRUE(dialog);
    EnablePushNotificationsCheckBox *box = dialog->checkBox();
    EXPECT_TRUE(eventually([&] { return box->isChecked(); }));
    EXPECT_TRUE(dialog->testBox()->isEnabled());
    // The box starts checked, so the first click clears it and the second sets it again.
    for (const bool expected : {false, true}) {
        SCOPED_TRACE(expected);
        testkit::leftClick(box);
        // The box changes with the click itself, before the server has answered. The database is
        // therefore awaited separately.
        EXPECT_EQ(box->isChecked(), expected);
        // One box drives both platform flags, so the wait ends only when both have the new value.
        EXPECT_TRUE(eventually([&] {
            const auto stored = ServerPushNotificationOptions::fromByteArray(serverProperty("server_push_notification_options"));
            return stored.isPushNotificationsEnabledForAndroid() == expected
                && stored.isPushNotificationsEnabledForIOS() == expected;
        }));
        // Read again, because the copy inside the waiting lambda is gone when it returns.
        const auto stored = ServerPushNotificationOptions::fromByteArray(serverProperty("server_push_notification_options"));
        // The dialog knows nothing but the switch, so it has to send the custom Android options
        // back unchanged in order not to erase them.
        EXPECT_TRUE(stored.isUseCustomPushOptionsForAndroid());
        EXPECT_EQ(stored.customPushOptionsForAndroid().projectId(), QStringLiteral("p"));
        // The dialog hears of it after the database holds it.
        EXPECT_TRUE(eventually([&] { return dialog->testBox()->isEnabled() == expected; }));
        clocks->advance(2500); // past the network's repetition guard
    }
}

} // namespace

namespace {

TEST_F(OptionDialogsTest, AServerWhoseHandshakeLacks407GetsTheOldPushDialog)
{
    // An older server: the handshake does not list 407.
    drivers.clear();
    // Drivers and profiles are dropped before the server is replaced, because they belong to
    // connections with the old one. The call to context() below then sets up a new profile.
    profiles.clear();
    testkit::ServerFixture::Settings settings;
    // Just this one type is left out of the handshake. The dialog is chosen by whether the server
    // lists it.
    settings.unlistedMessageTypes = {short(csp::NetworkMessageType::RoomPictureRequest)};
    // The new server is built before the assignment destroys the old one, so both exist for a
    // moment.
    server = std::make_unique<testkit::ServerFixture>(settings);
    ASSERT_TRUE(server->isRunning());
    ViewContext *ctx = context(Admin);
    // Confirms the precondition: if the type were still listed, the test would be about the newer
    // dialog.
    ASSERT_FALSE(ctx->network()->serverInfo().isNetworkMessageTypeSupportedByServer(
        csp::NetworkMessageType(csp::NetworkMessageType::RoomPictureRequest)));
    QAction *action = AdminActions::instance(ctx)->pushNotificationOptionsAction();
    ASSERT_TRUE(eventually([&] { return action->isEnabled(); }));
    action->trigger();
    EXPECT_TRUE(waitForWindow<PushNotificationOptionsDialog>(
        Admin, QStringLiteral("static void admin_actions_impl::PushNotificationOptionsDialog")));
    // Checked after the old dialog has appeared, when the choice has been made, so no further wait
    // is needed.
    EXPECT_FALSE(window<PushNotificationOptionsDialogNew>(
        Admin, QStringLiteral("static void admin_actions_impl::PushNotificationOptionsDialogNew")));
}

} // namespace
