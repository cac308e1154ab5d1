#pragma once

#include "prime/FlatSet.h"

#include <QString>

// The kind of a local data item. The numbers are stored in the local database.
class LocalDataItemDataType
{
public:
    enum Value : quint8 {
        Undefined = 0,
        TextMessagesReadTimestamps = 1,
        StorageCache = 2,
    };

    LocalDataItemDataType() = default;
    LocalDataItemDataType(Value value) : m_value(value) {}

    Value value() const { return m_value; }

    static LocalDataItemDataType fromInt(int value);
    static bool fromInt(int value, LocalDataItemDataType *dataType);
    QString name() const;
    // The name cut into words: "Storage Cache".
    QString displayName() const;
    static const FlatSet<LocalDataItemDataType> &all();

    friend bool operator==(LocalDataItemDataType a, LocalDataItemDataType b) { return a.m_value == b.m_value; }
    friend bool operator!=(LocalDataItemDataType a, LocalDataItemDataType b) { return a.m_value != b.m_value; }
    friend bool operator<(LocalDataItemDataType a, LocalDataItemDataType b) { return a.m_value < b.m_value; }

private:
    Value m_value = Undefined;
};
