/*
 * Shows one string that a plain function pointer takes from a User. The constructor fills the text
 * once, and afterwards a UserUpdated event for the same id makes updateText look the user up
 * again.
 */
#include "UserFieldLabel.h"

#include "Engine.h"
#include "EngineError.h"
#include "EngineEvents.h"
#include "Model.h"
#include "UserEngine.h"
#include "ViewContext.h"

#include <QDebug>

UserFieldLabel::UserFieldLabel(qint64 userId, ViewContext *viewContext, TextOfUser textOfUser, QWidget *parent)
    : MLabel(parent)
    , m_userId(userId)
    , m_engine(viewContext->model()->engine())
    , m_textOfUser(textOfUser)
{
    setTextElidingEnabled(true);
    connect(m_engine, &Engine::engineEvent, this, &UserFieldLabel::onEngineEvent);
    updateText();
}

void UserFieldLabel::updateText()
{
    const User user = m_engine->userEngine()->findUserByUserId(m_userId);
    if (user.isNull()) {
        qCritical().noquote() << EngineError::msgUserNotFoundByUserId(m_userId);
        return;
    }
    setText(m_textOfUser(user));
}

void UserFieldLabel::onEngineEvent(const EngineEvent &event)
{
    // The type is tested first, because the cast is valid only for a UserUpdated event.
    if (event.type() == EngineEventType::UserUpdated
        && static_cast<const UserUpdatedEngineEvent &>(event).user().userId() == m_userId)
        updateText();
}
