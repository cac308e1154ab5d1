#pragma once

#include "DirectoryServerOptions.h"

#include <QWidget>

class InfoButton;
class MCheckBox;
class MSpinBox;
class MTextField;

namespace admin_actions_impl {

// The connection, the service account, the user search and the synchronisation of the
// directory server options.
class DirectoryServerOptionsPage : public QWidget
{
    Q_OBJECT

public:
    // A year: longer intervals are not offered.
    static constexpr int MaxSyncIntervalInMinutes = 525600;
    static constexpr qint64 MillisPerMinute = 60000;

    explicit DirectoryServerOptionsPage(QWidget *parent);

    void loadFrom(const DirectoryServerOptions &options);
    // Fills every field but the enable flag and the mapping.
    void saveTo(DirectoryServerOptions *options, bool *changeAdminPassword);
    void clearPasswords();

    MTextField *hostField() const { return m_hostField; }
    MTextField *portField() const { return m_portField; }
    MCheckBox *changePasswordCheckBox() const { return m_changePasswordCheckBox; }
    MTextField *passwordField() const { return m_passwordField; }
    MCheckBox *syncCheckBox() const { return m_syncCheckBox; }
    MSpinBox *minutesSpinBox() const { return m_minutesSpinBox; }

signals:
    void changed();

private:
    void adjustControls();

    MTextField *m_hostField;
    MTextField *m_portField;
    MCheckBox *m_sslCheckBox;
    MTextField *m_adminDnField;
    MCheckBox *m_changePasswordCheckBox;
    InfoButton *m_passwordInfoButton;
    MTextField *m_passwordField;
    MTextField *m_baseDnField;
    MTextField *m_attributeField;
    MCheckBox *m_syncCheckBox;
    MSpinBox *m_minutesSpinBox;
};

} // namespace admin_actions_impl
