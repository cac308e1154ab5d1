#pragma once

class GreenTimer;

#include <QObject>

class ViewContext;

namespace client_server_protocol {
class NetworkMessage;
}

namespace screen_sharer_impl {

// Forces at most one key frame per 4 s: requests inside that time collapse into one at
// its end. The server asks for key frames of this room; the sharer asks after a login.
class ScreenSharerKeyFrameRequester : public QObject
{
    Q_OBJECT

public:
    static constexpr int MinIntervalMs = 4000;

    ScreenSharerKeyFrameRequester(ViewContext *viewContext, qint64 roomId, QObject *parent);

    void requestKeyFrame();

signals:
    void keyFrameRequested();

private:
    void onNetworkMessage(const client_server_protocol::NetworkMessage &message);
    void onRequestTimerTimeout();

    qint64 m_roomId;
    GreenTimer *m_requestTimer;
    bool m_isKeyFrameRequestPending = false;
};

} // namespace screen_sharer_impl
