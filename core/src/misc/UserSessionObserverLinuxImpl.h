#pragma once

#include "misc/UserSessionObserverImpl.h"

// On Linux the session is reported as never locked.
class UserSessionObserverLinuxImpl : public UserSessionObserverImpl
{
    Q_OBJECT

public:
    using UserSessionObserverImpl::UserSessionObserverImpl;

public slots:
    bool isSessionLocked() const override;
};
