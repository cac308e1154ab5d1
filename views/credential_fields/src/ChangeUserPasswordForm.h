#pragma once

#include <QWidget>

class MButton;
class PasswordField;

// The current and the new password with a submit button, enabled only while the input
// is acceptable; done() reports a submission, after which the receiver reads the two
// passwords.
class ChangeUserPasswordForm : public QWidget
{
    Q_OBJECT

public:
    explicit ChangeUserPasswordForm(QWidget *parent);

    QString currentPassword() const;
    QString newPassword() const;
    void setCurrentPassword(const QString &password);
    // Hides the current password field for a caller that knows it or needs none.
    void setCurrentPasswordRequired(bool isRequired);
    void adjustControls();

    PasswordField *currentPasswordField() const { return m_currentPasswordField; }
    PasswordField *newPasswordField() const { return m_newPasswordField; }
    MButton *submitButton() const { return m_submitButton; }

signals:
    void done();

private:
    PasswordField *m_currentPasswordField;
    PasswordField *m_newPasswordField;
    MButton *m_submitButton;
};
