#pragma once

#include "widgets/popup_box/PopupBox.h"

class MButton;
class QLabel;

namespace profile_manager_impl {

// Asks before a profile is deleted with its settings. Deleting is refused for the last
// profile and for the only active one.
class DeleteProfileConfirmationBox : public PopupBox
{
    Q_OBJECT

public:
    DeleteProfileConfirmationBox(const QString &profileName, QWidget *parent);

    QString createHtml() const;
    MButton *deleteButton() const { return m_deleteButton; }
    MButton *cancelButton() const { return m_cancelButton; }
    QLabel *textLabel() const { return m_text; }

private:
    void onDeleteClicked();

    QString m_profileName;
    QLabel *m_text;
    MButton *m_cancelButton;
    MButton *m_deleteButton;
};

} // namespace profile_manager_impl
