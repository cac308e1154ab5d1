#pragma once

#include "impl/InteractionRoutine.h"

#include <QSet>

class Controller;
class GreenTimer;

namespace client_server_protocol {
class Response;
}

namespace controller_impl {

// Sends the stored read timestamps to the server one item at a time and deletes an item
// only when the server has accepted it; holds back while a synchronisation cycle runs.
// An item that got no answer, or a refusal, stays stored and is sent again after a
// pause that doubles up to a minute; one refused RefusalsBeforeSkipping times in a row
// is kept but passed over until the next login, so that it does not hold up the rest.
class LocalDataItemInteractionRoutine : public InteractionRoutine
{
    Q_OBJECT

public:
    static constexpr int ServiceDelayMillis = 100;
    static constexpr int FirstRetryDelayMillis = 1000;
    static constexpr int MaxRetryDelayMillis = 60000;
    static constexpr int RefusalsBeforeSkipping = 3;

    LocalDataItemInteractionRoutine(ControllerNeeds *needs, Controller *controller, QObject *parent);

    void onEngineEvent(const EngineEvent &event) override;

public slots:
    void onService();
    void onLoginStatusChanged();
    void onSyncProgressInfoChanged();

private:
    void onResponseReceived(qint64 localDataItemId, const client_server_protocol::Response &response);
    void onNoResponse(qint64 localDataItemId);
    // Sends the item again after the current pause, which then doubles.
    void retryLater();

    Controller *m_controller;
    GreenTimer *m_timer;
    qint64 m_inFlightLocalDataItemId = -1;
    int m_retryDelayMillis = FirstRetryDelayMillis;
    qint64 m_refusedLocalDataItemId = -1;
    int m_refusalCount = 0;
    // Items the server refused again and again; kept, and tried again after a login.
    QSet<qint64> m_skippedLocalDataItemIds;
};

} // namespace controller_impl
