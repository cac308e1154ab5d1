#pragma once

#include "UserSelfRegistrationOptions.h"

#include <QWidget>

class InfoButton;
class MCheckBox;
class QLabel;

namespace admin_actions_impl {

// The link inside the explanation that opens the SMTP options.
extern const QString SmtpOptionsLink;

// Whether people may register themselves, and whether their e-mail address is confirmed.
class UserSelfRegistrationOptionsForm : public QWidget
{
    Q_OBJECT

public:
    explicit UserSelfRegistrationOptionsForm(QWidget *parent);

    void loadFrom(const UserSelfRegistrationOptions &options);
    UserSelfRegistrationOptions toUserSelfRegistrationOptions() const;

    static QString infoButtonText();
    static QString emailVerificationExplanationText();

    MCheckBox *enableCheckBox() const { return m_enableCheckBox; }
    MCheckBox *confirmationCheckBox() const { return m_confirmationCheckBox; }
    QLabel *explanationLabel() const { return m_explanationLabel; }

signals:
    void changed();
    void showServerSmtpOptions();

public slots:
    void onChanged();
    void adjustControls();
    void openServerSmtpOptionsForm(const QString &link);

private:
    MCheckBox *m_enableCheckBox;
    InfoButton *m_infoButton;
    MCheckBox *m_confirmationCheckBox;
    QLabel *m_explanationLabel;
};

} // namespace admin_actions_impl
