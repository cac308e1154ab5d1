#pragma once

#include "LocalDataItemDataType.h"

#include <QByteArray>
#include <QMap>
#include <QString>

// A typed blob that the client keeps in its local database only.
class LocalDataItem
{
public:
    LocalDataItem() = default;
    LocalDataItem(long long localDataItemId, LocalDataItemDataType dataType, const QByteArray &data);

    bool isNull() const { return m_isNull; }
    long long localDataItemId() const { return m_localDataItemId; }
    LocalDataItemDataType dataType() const { return m_dataType; }
    const QByteArray &data() const { return m_data; }

    // Makes this a TextMessagesReadTimestamps item holding the map: an ArgList of the
    // ids and of the timestamps, two Int64Lists in ascending id order.
    void setDataAsTextMessagesReadTimestamps(const QMap<long long, long long> &textMessageIdToReadTimestamp);
    // The decoded map; empty, with a critical log line, for another type or bad data.
    QMap<long long, long long> dataAsTextMessagesReadTimestamps() const;

    friend bool operator==(const LocalDataItem &a, const LocalDataItem &b)
    {
        return a.m_isNull == b.m_isNull && a.m_localDataItemId == b.m_localDataItemId
            && a.m_dataType == b.m_dataType && a.m_data == b.m_data;
    }
    friend bool operator!=(const LocalDataItem &a, const LocalDataItem &b) { return !(a == b); }

    QString toString() const;

private:
    bool m_isNull = true;
    long long m_localDataItemId = 0;
    LocalDataItemDataType m_dataType = LocalDataItemDataType::Undefined;
    QByteArray m_data;
};
