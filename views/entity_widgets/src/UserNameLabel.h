#pragma once

#include "UserFieldLabel.h"

// A user's user name (the login name), elided, kept current from the engine's updates of
// the user.
class UserNameLabel : public UserFieldLabel
{
    Q_OBJECT

public:
    UserNameLabel(qint64 userId, ViewContext *viewContext, QWidget *parent);
};
