/*
 * Shows a user's job title, filled on construction and again whenever the engine reports an update
 * of that user. Unlike the e-mail and phone labels it has no click handling.
 */
#include "UserJobTitleLabel.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "User.h"
#include "ViewContext.h"
#include "impl/UserLabelUtil.h"


UserJobTitleLabel::UserJobTitleLabel(qint64 userId, ViewContext *viewContext, QWidget *parent)
    : MLabel(parent)
    , m_userId(userId)
    , m_engine(viewContext->model()->engine())
{
    setTextElidingEnabled(true);
    connect(m_engine, &Engine::engineEvent, this, &UserJobTitleLabel::onEngineEvent);

    updateText();
}

void UserJobTitleLabel::updateText()
{
    const User user = room_sidebar_impl::findLabelUser(m_engine, m_userId);
    if (!user.isNull())
        setText(user.properties().jobTitle());
}

void UserJobTitleLabel::onEngineEvent(const EngineEvent &event)
{
    // The cast is valid only for a UserUpdated event, so the type test must stay first.
    if (event.type() == EngineEventType::UserUpdated
        && static_cast<const UserUpdatedEngineEvent &>(event).user().userId() == m_userId)
        updateText();
}

