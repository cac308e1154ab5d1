#pragma once

#include "InteractiveAction.h"

namespace admin_actions_impl {

// Opens the web client options of the server. For active administrators only.
class WebClientOptionsAction : public InteractiveAction
{
    Q_OBJECT

public:
    WebClientOptionsAction(ViewContext *viewContext, QObject *parent);

    void onTriggered() override;
};

} // namespace admin_actions_impl
