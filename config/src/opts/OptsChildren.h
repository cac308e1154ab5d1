#pragma once

#include "opts/OrderedMap.h"

#include <QString>

class Opts;
class QJsonObject;

// The named child nodes of one settings-tree node, in insertion order. Owns the
// child trees; copies are deep.
class OptsChildren
{
public:
    OptsChildren() = default;
    OptsChildren(const OptsChildren &other);
    OptsChildren &operator=(const OptsChildren &other);
    ~OptsChildren();

    Opts *findChild(const QString &name) const;
    Opts *getOrCreateChild(const QString &name);
    // Stores a deep copy of the node, replacing a child of the same name in its place.
    void putChild(const QString &name, const Opts &node);
    void merge(const OptsChildren &other);
    void deleteAll();

    void serializeIntoJson(QJsonObject *json) const;

    const QList<OrderedMapEntry<QString, Opts *>> &entries() const { return m_map.entries(); }
    qsizetype size() const { return m_map.size(); }
    bool isEmpty() const { return m_map.isEmpty(); }

    bool operator==(const OptsChildren &other) const;
    bool operator!=(const OptsChildren &other) const { return !(*this == other); }

    QString toString() const;

private:
    OrderedMap<QString, Opts *> m_map;
};
