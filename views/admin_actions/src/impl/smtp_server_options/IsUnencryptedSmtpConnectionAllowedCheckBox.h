/*
 * Declares a check box with an info button that offers the usual checked state, slot and signal,
 * so that it can be connected like a plain check box.
 */
#pragma once

#include <QWidget>

class InfoButton;
class MCheckBox;

namespace admin_actions_impl {

// "Is unencrypted connection allowed" with its warning.
class IsUnencryptedSmtpConnectionAllowedCheckBox : public QWidget
{
    Q_OBJECT

public:
    explicit IsUnencryptedSmtpConnectionAllowedCheckBox(QWidget *parent);

    bool isChecked() const;
    MCheckBox *checkBox() const { return m_checkBox; }

public slots:
    void setChecked(bool checked);

signals:
    void toggled(bool checked);

private:
    MCheckBox *m_checkBox;
    InfoButton *m_infoButton;
};

} // namespace admin_actions_impl
