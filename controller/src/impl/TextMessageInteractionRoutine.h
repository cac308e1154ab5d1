#pragma once

#include "impl/InteractionRoutine.h"

namespace client_server_protocol {
class TextMessageCreatedEvent;
class TextMessageChangedEvent;
class TextMessageDeletedEvent;
} // namespace client_server_protocol

namespace controller_impl {

// Applies the server's live text message events to the local store.
class TextMessageInteractionRoutine : public InteractionRoutine
{
    Q_OBJECT

public:
    using InteractionRoutine::InteractionRoutine;

    void onNetworkMessage(const client_server_protocol::NetworkMessage &message) override;

private:
    void process(const client_server_protocol::TextMessageDeletedEvent &event);
    void process(const client_server_protocol::TextMessageCreatedEvent &event);
    void process(const client_server_protocol::TextMessageChangedEvent &event);
};

} // namespace controller_impl
