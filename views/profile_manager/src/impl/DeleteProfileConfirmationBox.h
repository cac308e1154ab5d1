#pragma once

#include "widgets/mmenu/MMenu.h"

class MAction;
class QAction;

namespace profile_manager_impl {

// Asks before a profile is deleted with its settings. Deleting is refused for the last
// profile and for the only active one.
class DeleteProfileConfirmationBox : public MMenu
{
public:
    DeleteProfileConfirmationBox(const QString &profileName, QWidget *parent);

    QString createHtml() const;
    MAction *deleteAction() const { return m_deleteAction; }
    QAction *cancelAction() const { return m_cancelAction; }

private:
    QString m_profileName;
    MAction *m_deleteAction;
    QAction *m_cancelAction;
};

} // namespace profile_manager_impl
