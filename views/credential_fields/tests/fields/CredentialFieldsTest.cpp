/*
 * Tests the password field, the e-mail field and the form that changes a user's password through
 * their public widgets, with simulated clicks and key presses. The field tests cover the echo
 * mode, the random password and the validity rules; the form tests cover how validity drives the
 * submit button and the done signal. Expected texts are the English ones, so the tests need
 * English as the language. They build widgets and therefore need a running QApplication.
 */
#include "ChangeUserPasswordForm.h"
#include "EmailAddressField.h"
#include "PasswordField.h"

#include "widgets/button/MButton.h"

#include "testkit/EventLoopWait.h"
#include "testkit/WidgetClick.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Has upper and lower case, digits and punctuation but no space, so it passes the check for a new
// password.
const QString ValidNew = QStringLiteral("Abc-123!xyz");

TEST(PasswordFieldTest, ShowHideFlipsTheEchoModeAndTheButton)
{
    // The constructor without a mode gives a field with no random password button, which the null
    // check below relies on.
    PasswordField field(nullptr);
    EXPECT_EQ(field.echoMode(), QLineEdit::Password);
    EXPECT_EQ(field.showPasswordButton()->toolTip(), QStringLiteral("Show password"));
    EXPECT_EQ(field.generateRandomPasswordButton(), nullptr);
    EXPECT_EQ(field.caption()->text(), QStringLiteral("Password"));

    testkit::leftClick(field.showPasswordButton());
    EXPECT_EQ(field.echoMode(), QLineEdit::Normal);
    EXPECT_EQ(field.showPasswordButton()->toolTip(), QStringLiteral("Hide password"));
    testkit::leftClick(field.showPasswordButton());
    EXPECT_EQ(field.echoMode(), QLineEdit::Password);
    EXPECT_EQ(field.showPasswordButton()->toolTip(), QStringLiteral("Show password"));
}

// Filling in a random password also switches the echo mode to Normal, so the user can read what
// was generated.
TEST(PasswordFieldTest, ARandomPasswordIsShownAndTheNextClickHidesIt)
{
    PasswordField field(PasswordInputValidator::NewPassword, nullptr);
    // Stops the test here when the button is null, since the next line clicks it.
    ASSERT_NE(field.generateRandomPasswordButton(), nullptr);
    testkit::leftClick(field.generateRandomPasswordButton());
    EXPECT_EQ(field.echoMode(), QLineEdit::Normal);
    EXPECT_EQ(field.text().size(), 16);
    EXPECT_TRUE(field.isTextValid());
    // Characters that are easily mistaken for one another must not occur in a generated password.
    for (const QChar c : field.text())
        EXPECT_FALSE(QStringLiteral("1IlLO0").contains(c)) << c.toLatin1();
    const QString first = field.text();
    testkit::leftClick(field.generateRandomPasswordButton());
    // A generator that returned a fixed password would pass the checks above but fail here.
    EXPECT_NE(field.text(), first);
    // The button was left showing "Show password"; it now hides the text.
    testkit::leftClick(field.showPasswordButton());
    EXPECT_EQ(field.echoMode(), QLineEdit::Password);
}

// An existing password is checked for its length alone in these cases, while a new one must also
// be free of spaces and non-ASCII letters.
TEST(PasswordFieldTest, ValidityByMode)
{
    struct Case
    {
        QString text;
        bool isValidExisting;
        bool isValidNew;
    };
    // The last two rows mark the upper limit in both modes: 128 characters pass and 129 fail.
    // Empty text fails in both.
    const Case cases[] = {
        {QString(), false, false},
        {QStringLiteral("a"), true, true},
        {QStringLiteral("with space"), true, false},
        {QStringLiteral("naïve"), true, false},
        {QString(128, QLatin1Char('x')), true, true},
        {QString(129, QLatin1Char('x')), false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        PasswordField existing(PasswordInputValidator::ExistingPassword, nullptr);
        PasswordField fresh(PasswordInputValidator::NewPassword, nullptr);
        existing.setText(c.text);
        fresh.setText(c.text);
        EXPECT_EQ(existing.isTextValid(), c.isValidExisting);
        EXPECT_EQ(fresh.isTextValid(), c.isValidNew);
    }
}

// Empty text counts as invalid, just like text that is no address.
TEST(EmailAddressFieldTest, CaptionAndValidation)
{
    EmailAddressField field(nullptr);
    EXPECT_EQ(field.caption()->text(), QStringLiteral("E-mail address"));
    field.setText(QStringLiteral("ann@example.org"));
    EXPECT_TRUE(field.isTextValid());
    field.setText(QStringLiteral("not an address"));
    EXPECT_FALSE(field.isTextValid());
    field.setText(QString());
    EXPECT_FALSE(field.isTextValid());
}

// The button is enabled when the new password is valid and the current one is either filled in or
// not required.
TEST(ChangeUserPasswordFormTest, TheSubmitButtonFollowsTheInput)
{
    struct Case
    {
        const char *name;
        bool isCurrentRequired;
        QString current;
        QString fresh;
        bool isEnabled;
    };
    // In "both valid" the current password has a space, which shows that the character rule for
    // new passwords is not applied to it.
    const Case cases[] = {
        {"empty new", true, QStringLiteral("old"), QString(), false},
        {"new with a space", true, QStringLiteral("old"), QStringLiteral("has space"), false},
        {"current shown and empty", true, QString(), ValidNew, false},
        {"both valid", true, QStringLiteral("old pass"), ValidNew, true},
        {"current hidden", false, QString(), ValidNew, true},
        {"current hidden, new invalid", false, QString(), QStringLiteral("has space"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Runs each row before and after show(). A child's isVisible() is false until its window
        // is shown, so a form that used it to tell whether the current password is required would
        // fail the first pass.
        for (const bool isShown : {false, true}) {
            ChangeUserPasswordForm form(nullptr);
            if (isShown)
                form.show();
            form.setCurrentPasswordRequired(c.isCurrentRequired);
            form.setCurrentPassword(c.current);
            form.newPasswordField()->setText(c.fresh);
            EXPECT_EQ(form.submitButton()->isEnabled(), c.isEnabled) << (isShown ? "shown" : "not shown yet");
            // The getters return the text as entered, also when it is invalid.
            EXPECT_EQ(form.currentPassword(), c.current);
            EXPECT_EQ(form.newPassword(), c.fresh);
        }
    }
}

// Counts done signals: 0 for Return on an empty form, 1 after Return with valid input, 2 after a
// click on the button.
TEST(ChangeUserPasswordFormTest, ReturnInTheNewPasswordSubmitsOnlyWhenEnabled)
{
    ChangeUserPasswordForm form(nullptr);
    form.show();
    QSignalSpy done(&form, &ChangeUserPasswordForm::done);
    QWidget *editor = form.newPasswordField()->editor();
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(done.count(), 0);

    form.setCurrentPassword(QStringLiteral("old"));
    form.newPasswordField()->setText(ValidNew);
    // The counts below mean nothing unless the button is enabled, so the test stops here
    // otherwise.
    ASSERT_TRUE(form.submitButton()->isEnabled());
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(done.count(), 1);
    testkit::leftClick(form.submitButton());
    EXPECT_EQ(done.count(), 2);
    // Return in the current password field is not a submission.
    QTest::keyClick(form.currentPasswordField()->editor(), Qt::Key_Return);
    EXPECT_EQ(done.count(), 2);
}

// The form replaces the default caption "Password" in both fields and offers the generator for the
// new password alone.
TEST(ChangeUserPasswordFormTest, CaptionsAndTheGeneratorOfTheNewPassword)
{
    ChangeUserPasswordForm form(nullptr);
    EXPECT_EQ(form.currentPasswordField()->caption()->text(), QStringLiteral("Current Password"));
    EXPECT_EQ(form.newPasswordField()->caption()->text(), QStringLiteral("New Password"));
    EXPECT_EQ(form.submitButton()->text(), QStringLiteral("Submit"));
    EXPECT_EQ(form.currentPasswordField()->generateRandomPasswordButton(), nullptr);
    EXPECT_NE(form.newPasswordField()->generateRandomPasswordButton(), nullptr);
}

} // namespace
