#include "ControllerNeeds.h"

#include "Engine.h"
#include "Network.h"
#include "UserEngine.h"

ControllerNeeds::ControllerNeeds(QObject *parent) : QObject(parent) {}

ControllerNeeds::~ControllerNeeds() = default;

qint64 ControllerNeeds::myUserId() const
{
    return network()->myUserId();
}

User ControllerNeeds::myUser() const
{
    const qint64 userId = myUserId();
    if (userId <= 0)
        return User();
    return engine()->userEngine()->findUserByUserId(userId);
}
