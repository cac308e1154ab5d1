/*
 * Keeps the status icon of one user current and signals when it becomes a different one. Model and
 * engine events are narrowed down to the followed user and end in refresh, which chooses again and
 * compares with the stored icon. The id -1 is resolved anew at each check and choice, so a change
 * of my user needs no new object.
 */
#include "UserPresenceIcon.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "ModelEvents.h"
#include "UserEngine.h"
#include "UserPool.h"
#include "ViewUtilResources.h"

UserPresenceIcon::UserPresenceIcon(qint64 userId, Model *model, QObject *parent)
    : QObject(parent)
    , m_userId(userId)
    , m_model(model)
{
    connect(m_model, &Model::modelEvent, this, &UserPresenceIcon::onModelEvent);
    connect(m_model->engine(), &Engine::engineEvent, this, &UserPresenceIcon::onEngineEvent);
    // This runs before an owner can connect to changed, so the owner has to read the first icon
    // through icon().
    refresh();
}

bool UserPresenceIcon::isTargetUser(qint64 userId) const
{
    if (m_userId == -1)
        return userId == m_model->myUserId();
    return userId == m_userId;
}

void UserPresenceIcon::refresh()
{
    const SvgIcon icon = chooseIcon();
    if (icon == m_icon)
        return;
    m_icon = icon;
    emit changed();
}

SvgIcon UserPresenceIcon::chooseIcon() const
{
    const ViewUtilResources &resources = ViewUtilResources::global();
    const qint64 userId = m_userId == -1 ? m_model->myUserId() : m_userId;
    const User user = m_model->engine()->userEngine()->findUserByUserId(userId);
    // The order matters: an unknown user has no status to look at, and an account that is not
    // active hides the presence.
    if (user.isNull())
        return resources.presenceStatusIcon(PresenceStatus::Undefined);
    if (user.status() != UserStatus::Active)
        return resources.userStatusIcon(user.status());
    return resources.presenceStatusIcon(m_model->userPool()->getOrCreateCUser(userId)->presenceStatus());
}

void UserPresenceIcon::onModelEvent(const ModelEvent &modelEvent)
{
    switch (modelEvent.type()) {
    case ModelEventType::PresenceStatusChanged:
        // The event type is what makes the cast valid, so the two must stay matched.
        if (isTargetUser(static_cast<const PresenceStatusChangedModelEvent &>(modelEvent).userId()))
            refresh();
        break;
    case ModelEventType::MyUserCreated:
        // No user check is needed: if the choice comes out the same, refresh emits nothing.
        refresh();
        break;
    default:
        break;
    }
}

void UserPresenceIcon::onEngineEvent(const EngineEvent &engineEvent)
{
    if (engineEvent.type() == EngineEventType::UserUpdated
        && isTargetUser(static_cast<const UserUpdatedEngineEvent &>(engineEvent).user().userId())) {
        refresh();
    }
}
