/*
 * Declares the engine that receives a set of text message ids with one shared read timestamp when
 * messages are marked as read, and that also lists local data items by type, with a limit, and
 * deletes them by id.
 */
#pragma once

#include "LocalDataItemEngine.h"

class Engine;
class EngineEvent;
class Storage;

namespace engine_impl {

class LocalDataItemEngineImpl : public LocalDataItemEngine
{
    Q_OBJECT

public:
    LocalDataItemEngineImpl(Storage *storage, Engine *engine);

    void scheduleSendingTextMessagesReadTimestampsToServer(const FlatSet<qint64> &textMessageIds,
                                                           qint64 readTimestamp) override;
    QList<LocalDataItem> localDataItemsByDataType(const LocalDataItemDataType &dataType, int limit) override;
    void deleteLocalDataItemByLocalDataItemId(qint64 localDataItemId) override;

signals:
    void engineEvent(const EngineEvent &event);

private:
    Storage *m_storage;
    Engine *m_engine;
};

} // namespace engine_impl
