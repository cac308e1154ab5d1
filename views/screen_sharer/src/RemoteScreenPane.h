#pragma once

#include "widgets/common/MScrollArea.h"

class ViewContext;

namespace client_server_protocol {
class NetworkMessage;
}

// What a viewer sees of another user's shared screen in a room: the sharer's frames,
// decoded and shown with zoom, and, while the sharer grants this viewer control, the
// viewer's input sent back to the sharer. The room view creates one pane per sharer and
// deletes it after finished or timeout.
class RemoteScreenPane : public MScrollArea
{
    Q_OBJECT

public:
    static RemoteScreenPane *createImpl(qint64 roomId, qint64 screenPublisherUserId, ViewContext *viewContext,
                                        QWidget *parent);

    virtual qint64 screenPublisherUserId() const = 0;

signals:
    // The sharer announced the end of its sharing (the last picture stays shown).
    void finished(RemoteScreenPane *pane);
    // No frame for 15 s.
    void timeout(RemoteScreenPane *pane);

public slots:
    virtual void onNetworkMessage(const client_server_protocol::NetworkMessage &message) = 0;

protected:
    explicit RemoteScreenPane(QWidget *parent);
};
