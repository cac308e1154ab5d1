#pragma once

#include "impl/AbstractSyncRoutine.h"

#include <QMap>

namespace client_server_protocol {
class TextMessageBundleResponse;
}

namespace controller_impl {

// Step 4: downloads, in bundles the server puts together, the messages newer than the
// newest local message of each room, with their attachments.
class FetchTextMessagesSyncRoutine : public AbstractSyncRoutine
{
    Q_OBJECT

public:
    // Messages stored in one piece of a bundle.
    static constexpr qsizetype PieceSize = 64;

    FetchTextMessagesSyncRoutine(ControllerNeeds *needs, QObject *parent);

    void startAndDeleteWhenFinished() override;

private:
    void restartPass() override;
    void startNextSyncCycle();
    void handle(const client_server_protocol::TextMessageBundleResponse &response);
    void updateProgress(const client_server_protocol::TextMessageBundleResponse &response);

    // The map of the last request: asking again with the same one means the last
    // bundle was not stored.
    QMap<qint64, qint64> m_lastRoomIdToMinTextMessageIdMap;
    bool m_hasSentRequest = false;
};

} // namespace controller_impl
