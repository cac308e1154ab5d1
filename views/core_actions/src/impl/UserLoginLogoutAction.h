#pragma once

#include "widgets/button/MAction.h"

class ViewContext;

namespace core_actions_impl {

// "Login", "Cancel Login" or "Log out", by the state of the profile's network, read anew
// on each trigger.
class UserLoginLogoutAction : public MAction
{
    Q_OBJECT

public:
    UserLoginLogoutAction(ViewContext *viewContext, QObject *parent);

    void refresh();
    void onTriggered();

private:
    ViewContext *m_viewContext;
};

} // namespace core_actions_impl
