#pragma once

#include "impl/UserFieldLabel.h"

// A user's display name, elided, kept current from the engine's updates of the user.
class UserDisplayNameLabel : public entity_widgets_impl::UserFieldLabel
{
    Q_OBJECT

public:
    UserDisplayNameLabel(qint64 userId, ViewContext *viewContext, QWidget *parent);
};
