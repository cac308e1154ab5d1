/*
 * Keeps a label filled with the display name of a message's author. The first successful update
 * looks up the message and remembers its author's id; later updates go straight to the user.
 * Engine events about that same user trigger a new lookup of the name.
 */
#include "impl/TextMessageCreatorLabel.h"

#include "Engine.h"
#include "EngineError.h"
#include "EngineEvents.h"
#include "TextMessageWidgetNeeds.h"
#include "User.h"
#include "UserEngine.h"
#include "impl/Util.h"

#include <QDebug>

namespace text_message_widget_impl {

TextMessageCreatorLabel::TextMessageCreatorLabel(TextMessageWidgetNeeds *needs, QWidget *parent)
    : MLabel(parent)
    , m_needs(needs)
{
    setTextContrastLevel(2);
    updateText();
    connect(Util::engine(m_needs), &Engine::engineEvent, this, &TextMessageCreatorLabel::onEngineEvent);
}

void TextMessageCreatorLabel::updateText()
{
    // -1 means the author is not known yet. If the message isn't found, the id stays -1, and a
    // later call searches again.
    if (m_creatorUserId == -1) {
        const TextMessage message = Util::textMessage(m_needs);
        if (message.isNull()) {
            qCritical().noquote() << EngineError::msgTextMessageNotFoundByTextMessageId(m_needs->textMessageId());
            return;
        }
        m_creatorUserId = message.userId();
    }
    const User user = Util::engine(m_needs)->userEngine()->findUserByUserId(m_creatorUserId);
    // The label keeps its previous text when the user can't be found.
    if (user.isNull()) {
        qCritical().noquote() << EngineError::msgUserNotFoundByUserId(m_creatorUserId);
        return;
    }
    setText(user.displayName());
}

void TextMessageCreatorLabel::onEngineEvent(const EngineEvent &event)
{
    // The type test has to come first, because the cast is valid only for an update event. Updates
    // of other users are ignored.
    if (event.type() == EngineEventType::UserUpdated
        && static_cast<const UserUpdatedEngineEvent &>(event).user().userId() == m_creatorUserId)
        updateText();
}

} // namespace text_message_widget_impl
