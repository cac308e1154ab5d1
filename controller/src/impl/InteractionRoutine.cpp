/*
 * Hooks a routine up to the signals of the network, the engine and the model, and gives subclasses
 * short paths to these three through the stored ControllerNeeds pointer. The handlers here do
 * nothing, so a subclass overrides just those it reacts to.
 */
#include "impl/InteractionRoutine.h"

#include "ControllerNeeds.h"
#include "Engine.h"
#include "Model.h"
#include "Network.h"

namespace controller_impl {

InteractionRoutine::InteractionRoutine(ControllerNeeds *needs, QObject *parent)
    : QObject(parent)
    , m_needs(needs)
{
    // The slots are virtual, so a signal that arrives after construction reaches the subclass's
    // override.
    connect(needs->network(), &Network::networkMessage, this, &InteractionRoutine::onNetworkMessage);
    connect(needs->model()->engine(), &Engine::engineEvent, this, &InteractionRoutine::onEngineEvent);
    connect(needs->model(), &Model::modelEvent, this, &InteractionRoutine::onModelEvent);
}

void InteractionRoutine::onNetworkMessage(const client_server_protocol::NetworkMessage &) {}

void InteractionRoutine::onEngineEvent(const EngineEvent &) {}

void InteractionRoutine::onModelEvent(const ModelEvent &) {}

Engine *InteractionRoutine::engine() const
{
    return m_needs->model()->engine();
}

Model *InteractionRoutine::model() const
{
    return m_needs->model();
}

Network *InteractionRoutine::network() const
{
    return m_needs->network();
}

} // namespace controller_impl
