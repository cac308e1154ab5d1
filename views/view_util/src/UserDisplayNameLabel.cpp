/*
 * Looks the name up in the user engine at construction and again after each update event for this
 * user. The event only triggers the lookup; its own copy of the name is not used.
 */
#include "UserDisplayNameLabel.h"

#include "Engine.h"
#include "EngineError.h"
#include "EngineEvents.h"
#include "Model.h"
#include "UserEngine.h"
#include "ViewContext.h"

#include <QDebug>

UserDisplayNameLabel::UserDisplayNameLabel(qint64 userId, ViewContext *viewContext, QWidget *parent)
    : MLabel(parent)
    , m_userId(userId)
    , m_engine(viewContext->model()->engine())
{
    setTextElidingEnabled(true);
    // The signal carries events of other types and users too, so the slot filters them.
    connect(m_engine, &Engine::engineEvent, this, &UserDisplayNameLabel::onEngineEvent);
    updateText();
}

void UserDisplayNameLabel::updateText()
{
    const User user = m_engine->userEngine()->findUserByUserId(m_userId);
    if (user.isNull()) {
        qCritical().noquote() << EngineError::msgUserNotFoundByUserId(m_userId);
        return;
    }
    setText(user.displayName());
}

void UserDisplayNameLabel::onEngineEvent(const EngineEvent &event)
{
    // This check must precede the cast below, which is valid for this event type only.
    if (event.type() != EngineEventType::UserUpdated)
        return;
    if (static_cast<const UserUpdatedEngineEvent &>(event).user().userId() == m_userId)
        updateText();
}
