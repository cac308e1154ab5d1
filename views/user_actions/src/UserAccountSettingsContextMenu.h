#pragma once

#include "widgets/mmenu/MMenu.h"

class ViewContext;

// The pop-up menu of one user's account settings actions, under the user's display name.
class UserAccountSettingsContextMenu : public MMenu
{
    Q_OBJECT

public:
    UserAccountSettingsContextMenu(qint64 userId, ViewContext *viewContext);
    static void popup(qint64 userId, ViewContext *viewContext);
};
