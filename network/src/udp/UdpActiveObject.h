#pragma once

#include "core/NetworkMessage.h"
#include "voip/TransmitAudioFrameCommand.h"
#include "voip/TransmitOpusFrameCommand.h"

#include <QObject>

#include <memory>

// A holder's handle on the profile's UDP channel. The holder emits the two send
// signals on its own thread; the channel answers with every message it accepts and
// with the byte counts of every datagram written and read. Obtained from the network,
// which registers it with the channel; destroying it cuts it off.
class UdpActiveObject : public QObject
{
    Q_OBJECT

public:
    explicit UdpActiveObject(QObject *parent = nullptr);

signals:
    void sendTransmitAudioFrameCommand(const client_server_protocol::TransmitAudioFrameCommand &command);
    void sendTransmitOpusFrameCommand(const client_server_protocol::TransmitOpusFrameCommand &command);
    void incomingNetworkMessage(std::shared_ptr<client_server_protocol::NetworkMessage> message);
    void udpBytesSent(qint64 byteCount);
    void udpBytesReceived(qint64 byteCount);
};
