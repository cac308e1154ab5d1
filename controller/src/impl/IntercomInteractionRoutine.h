#pragma once

#include "impl/InteractionRoutine.h"

#include <QMap>

namespace client_server_protocol {
class CameraSnapshotBroadcast;
class SvcVideoFrameEvent;
class UserIntercomSummariesResponse;
class UserIntercomSummaryChangedEvent;
class UsersToRoomsChartResponse;
class VideoFrameEvent;
} // namespace client_server_protocol

class UserIntercomSummaryChangedModelEvent;

namespace controller_impl {

class VideoDecoderStreamHandler;
class VideoFrameEventHandler;

// The room intercom: announces my intercom state, keeps everybody's summaries and
// camera snapshots in the model, and routes each sender's camera video to a handler of
// its own that decodes it.
class IntercomInteractionRoutine : public InteractionRoutine
{
    Q_OBJECT

public:
    IntercomInteractionRoutine(ControllerNeeds *needs, QObject *parent);

    // For tests: the live handlers by sender.
    const QMap<qint64, VideoDecoderStreamHandler *> &videoDecoderStreamHandlers() const
    {
        return m_videoDecoderStreamHandlers;
    }
    const QMap<qint64, VideoFrameEventHandler *> &videoFrameEventHandlers() const { return m_videoFrameEventHandlers; }

public slots:
    void onNetworkMessage(const client_server_protocol::NetworkMessage &message) override;
    void onModelEvent(const ModelEvent &event) override;

private:
    void handle(const client_server_protocol::CameraSnapshotBroadcast &broadcast);
    void handle(const client_server_protocol::UsersToRoomsChartResponse &response);
    void handle(const client_server_protocol::UserIntercomSummaryChangedEvent &event);
    void handle(const client_server_protocol::UserIntercomSummariesResponse &response);
    void handle(const client_server_protocol::SvcVideoFrameEvent &event);
    void handle(const client_server_protocol::VideoFrameEvent &event);
    void processMasterIntercomStateChanged();
    void processModelEvent(const UserIntercomSummaryChangedModelEvent &event);

    QMap<qint64, VideoDecoderStreamHandler *> m_videoDecoderStreamHandlers;
    QMap<qint64, VideoFrameEventHandler *> m_videoFrameEventHandlers;
};

} // namespace controller_impl
