#pragma once

#include "InteractiveAction.h"

namespace admin_actions_impl {

// Opens the SMTP options of the server. For active administrators only.
class SmtpServerOptionsAction : public InteractiveAction
{
    Q_OBJECT

public:
    SmtpServerOptionsAction(ViewContext *viewContext, QObject *parent);

    void onTriggered() override;
};

} // namespace admin_actions_impl
