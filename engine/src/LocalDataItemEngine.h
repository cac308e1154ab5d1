#pragma once

#include "LocalDataItem.h"
#include "LocalDataItemDataType.h"
#include "prime/FlatSet.h"

#include <QList>
#include <QObject>

// The outgoing queue of read timestamps, as local data items of at most 100 messages.
class LocalDataItemEngine : public QObject
{
public:
    explicit LocalDataItemEngine(QObject *parent) : QObject(parent) {}
    ~LocalDataItemEngine() override = default;

    virtual void scheduleSendingTextMessagesReadTimestampsToServer(const FlatSet<qint64> &textMessageIds,
                                                                   qint64 readTimestamp) = 0;
    // Ascending item id; a limit of -1 returns them all.
    virtual QList<LocalDataItem> localDataItemsByDataType(const LocalDataItemDataType &dataType, int limit) = 0;
    virtual void deleteLocalDataItemByLocalDataItemId(qint64 localDataItemId) = 0;
};
