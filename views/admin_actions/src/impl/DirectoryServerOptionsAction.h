#pragma once

#include "InteractiveAction.h"

namespace admin_actions_impl {

// Opens the directory server options of the server. For active administrators only.
class DirectoryServerOptionsAction : public InteractiveAction
{
    Q_OBJECT

public:
    DirectoryServerOptionsAction(ViewContext *viewContext, QObject *parent);

    void onTriggered() override;
};

} // namespace admin_actions_impl
