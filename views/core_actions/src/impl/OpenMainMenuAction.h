#pragma once

#include "widgets/button/MAction.h"

class ViewContext;

namespace core_actions_impl {

// The three-bar button: pops up the profile's main context menu.
class OpenMainMenuAction : public MAction
{
    Q_OBJECT

public:
    OpenMainMenuAction(ViewContext *viewContext, QObject *parent);

    void onTriggered();

private:
    ViewContext *m_viewContext;
};

} // namespace core_actions_impl
