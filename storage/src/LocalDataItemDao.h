#pragma once

#include "LocalDataItem.h"
#include "LocalDataItemDataType.h"

#include <QList>

class LocalDataItemDao
{
public:
    virtual ~LocalDataItemDao() {}

    virtual qint64 nextLocalDataItemId() = 0;
    // Commits at once; storing a StorageCache item arms the snapshot triggers.
    virtual void insertOrReplaceLocalDataItem(const LocalDataItem &item) = 0;
    virtual LocalDataItem findLocalDataItemByLocalDataItemId(qint64 localDataItemId) = 0;
    // Ascending id; a limit of -1 returns them all.
    virtual QList<LocalDataItem> selectLocalDataItemsByDataType(const LocalDataItemDataType &dataType, int limit) = 0;
    virtual void deleteLocalDataItemByLocalDataItemId(qint64 localDataItemId) = 0;
    // Deleting the StorageCache items disarms the snapshot triggers.
    virtual void deleteLocalDataItemsByDataType(const LocalDataItemDataType &dataType) = 0;
};
