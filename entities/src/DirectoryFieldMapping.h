#pragma once

#include "UserPropertyKey.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

// For each mappable user property, the directory attribute that fills it (empty: none).
class DirectoryFieldMapping
{
public:
    // Every mappable key with an empty attribute name.
    DirectoryFieldMapping();

    // The mappable keys in the order in which the mapping page shows them.
    static const QList<UserPropertyKey> &userPropertyKeys();
    static DirectoryFieldMapping defaultValue();

    QString value(const UserPropertyKey &key) const { return m_map.value(key); }
    void insert(const UserPropertyKey &key, const QString &attributeName) { m_map.insert(key, attributeName); }
    const QMap<UserPropertyKey, QString> &map() const { return m_map; }

    bool operator==(const DirectoryFieldMapping &other) const { return m_map == other.m_map; }
    bool operator!=(const DirectoryFieldMapping &other) const { return !(*this == other); }

    QByteArray toByteArray() const;
    static DirectoryFieldMapping fromByteArray(const QByteArray &bytes);

    QString toString() const;

private:
    QMap<UserPropertyKey, QString> m_map;
};
