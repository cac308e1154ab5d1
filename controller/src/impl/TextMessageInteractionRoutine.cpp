/*
 * Turns three kinds of server event into one store call each: delete by id, create, or update. The
 * message type picks the overload of process(), which takes the payload out of the event and hands
 * it to the TextMessageEngine reached through engine(). The class adds no state of its own, so
 * events act on the store in the order in which they arrive.
 */
#include "impl/TextMessageInteractionRoutine.h"

#include "Engine.h"
#include "TextMessageEngine.h"
#include "text_message/create/TextMessageCreatedEvent.h"
#include "text_message/delete/TextMessageDeletedEvent.h"
#include "text_message/update/TextMessageChangedEvent.h"

namespace controller_impl {

using namespace client_server_protocol;

void TextMessageInteractionRoutine::onNetworkMessage(const NetworkMessage &message)
{
    // The type tag is what makes the static_casts valid, so a new case must cast to the class its
    // tag names.
    switch (message.type()) {
    case NetworkMessageType::TextMessageDeletedEvent:
        process(static_cast<const TextMessageDeletedEvent &>(message));
        break;
    case NetworkMessageType::TextMessageCreatedEvent:
        process(static_cast<const TextMessageCreatedEvent &>(message));
        break;
    case NetworkMessageType::TextMessageChangedEvent:
        process(static_cast<const TextMessageChangedEvent &>(message));
        break;
    default:
        break;
    }
}

void TextMessageInteractionRoutine::process(const TextMessageDeletedEvent &event)
{
    engine()->textMessageEngine()->deleteTextMessageByTextMessageId(event.textMessageId());
}

void TextMessageInteractionRoutine::process(const TextMessageCreatedEvent &event)
{
    engine()->textMessageEngine()->createTextMessage(event.textMessage());
}

void TextMessageInteractionRoutine::process(const TextMessageChangedEvent &event)
{
    const TextMessage textMessage = event.textMessage();
    engine()->textMessageEngine()->updateTextMessage(textMessage);
}

} // namespace controller_impl
