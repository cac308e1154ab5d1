#pragma once

#include <QObject>

class ControllerNeeds;
class Engine;
class EngineEvent;
class Model;
class ModelEvent;
class Network;

namespace client_server_protocol {
class NetworkMessage;
}

namespace controller_impl {

// A long-lived reaction of the controller to one family of server messages, engine
// events and model events. The constructor connects the network's messages and
// the engine's and the model's events (direct), so routines see every signal in construction order.
class InteractionRoutine : public QObject
{
    Q_OBJECT

public:
    InteractionRoutine(ControllerNeeds *needs, QObject *parent);

public slots:
    virtual void onNetworkMessage(const client_server_protocol::NetworkMessage &message);
    virtual void onEngineEvent(const EngineEvent &event);
    virtual void onModelEvent(const ModelEvent &event);

protected:
    Engine *engine() const;
    Model *model() const;
    Network *network() const;

    ControllerNeeds *m_needs;
};

} // namespace controller_impl
