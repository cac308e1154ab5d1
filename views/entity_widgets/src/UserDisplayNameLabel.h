#pragma once

#include "UserFieldLabel.h"

// A user's display name, elided, kept current from the engine's updates of the user.
class UserDisplayNameLabel : public UserFieldLabel
{
    Q_OBJECT

public:
    UserDisplayNameLabel(qint64 userId, ViewContext *viewContext, QWidget *parent);
};
