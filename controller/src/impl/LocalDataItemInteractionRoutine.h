#pragma once

#include "impl/InteractionRoutine.h"

class Controller;
class GreenTimer;

namespace controller_impl {

// Sends the stored read timestamps to the server one item at a time, deleting each
// item when answered; holds back while a synchronisation cycle runs.
class LocalDataItemInteractionRoutine : public InteractionRoutine
{
    Q_OBJECT

public:
    static constexpr int ServiceDelayMillis = 100;

    LocalDataItemInteractionRoutine(ControllerNeeds *needs, Controller *controller, QObject *parent);

    void onEngineEvent(const EngineEvent &event) override;

public slots:
    void onService();
    void onLoginStatusChanged();
    void onSyncProgressInfoChanged();
    void onResponseReceived();

private:
    Controller *m_controller;
    GreenTimer *m_timer;
    qint64 m_inFlightLocalDataItemId = -1;
};

} // namespace controller_impl
