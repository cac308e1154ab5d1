#pragma once

#include <QObject>

class EngineEvent;
class GreenTimer;
class RequestWatcher;
class ViewContext;

namespace client_server_protocol {
class Response;
}

namespace text_message_widget_impl {

// Asks the server to add the user to a group chat the local data does not hold and shows
// the room once it arrives. Ends exactly once, with done() or error(), on a later turn
// of the event loop, and then deletes itself.
class SelfAddToRoomTask : public QObject
{
    Q_OBJECT

public:
    // How long the room may take to arrive after the server accepted.
    static constexpr int RoomArrivalTimeoutMs = 30000;

    SelfAddToRoomTask(ViewContext *viewContext, qint64 roomId, QObject *parent);

    ViewContext *viewContext() const { return m_viewContext; }

signals:
    void done();
    void error();

public slots:
    void onEngineEvent(const EngineEvent &event);
    void onNetworkStateChanged();
    void onRequestWatcherResponse(const client_server_protocol::Response &response);
    void onDone();
    void onError();

private:
    void end(void (SelfAddToRoomTask::*signal)());

    ViewContext *m_viewContext;
    qint64 m_roomId;
    RequestWatcher *m_requestWatcher = nullptr;
    GreenTimer *m_arrivalTimer = nullptr;
    bool m_isEnded = false;
};

} // namespace text_message_widget_impl
