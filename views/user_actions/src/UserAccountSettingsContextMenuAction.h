#pragma once

#include "widgets/button/MAction.h"

class ViewContext;

// "User Account Settings" for one user: opens the menu of that user's account actions.
// Shown to administrators on every user and to everyone on his own user.
class UserAccountSettingsContextMenuAction : public MAction
{
    Q_OBJECT

public:
    UserAccountSettingsContextMenuAction(qint64 userId, ViewContext *viewContext, QObject *parent);

    qint64 userId() const { return m_userId; }
    void updateVisibility();

private:
    qint64 m_userId;
    ViewContext *m_viewContext;
};
