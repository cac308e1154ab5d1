/*
 * Owns the child nodes of a settings-tree node through raw Opts pointers held in an OrderedMap,
 * which itself never frees them. New nodes enter as deep copies through putChild or as empty nodes
 * through getOrCreateChild, and merging and copy construction go through putChild as well. Nodes
 * are freed where putChild replaces one and in deleteAll, which the destructor and assignment
 * call.
 */
#include "opts/OptsChildren.h"

#include "opts/Opts.h"

#include <QJsonObject>
#include <QStringList>

OptsChildren::OptsChildren(const OptsChildren &other)
{
    merge(other);
}

OptsChildren &OptsChildren::operator=(const OptsChildren &other)
{
    if (this != &other) {
        // Copy first: the source may be a descendant of this map.
        OrderedMap<QString, Opts *> copy;
        for (const auto &e : other.m_map.entries())
            copy.insert(e.key, new Opts(*e.value));
        // Assigning only the pointers hands the new nodes to m_map; the local map frees nothing
        // when it goes out of scope.
        deleteAll();
        m_map = copy;
    }
    return *this;
}

OptsChildren::~OptsChildren()
{
    deleteAll();
}

Opts *OptsChildren::findChild(const QString &name) const
{
    Opts *const *found = m_map.find(name);
    return found ? *found : nullptr;
}

Opts *OptsChildren::getOrCreateChild(const QString &name)
{
    if (Opts *existing = findChild(name))
        return existing;
    auto *child = new Opts;
    // The map stores the pointer, so the returned node stays where it is when more children are
    // added.
    m_map.insert(name, child);
    return child;
}

void OptsChildren::putChild(const QString &name, const Opts &node)
{
    // Copied before the delete below, so the node may be the stored child itself or lie inside it.
    auto *copy = new Opts(node);
    if (Opts **existing = m_map.find(name)) {
        delete *existing;
        *existing = copy;
    } else {
        m_map.insert(name, copy);
    }
}

void OptsChildren::merge(const OptsChildren &other)
{
    if (this == &other)
        return;
    for (const auto &e : other.m_map.entries())
        putChild(e.key, *e.value);
}

void OptsChildren::deleteAll()
{
    for (const auto &e : m_map.entries())
        delete e.value;
    m_map.clear();
}

void OptsChildren::serializeIntoJson(QJsonObject *json) const
{
    for (const auto &e : m_map.entries())
        json->insert(e.key, e.value->toJson());
}

bool OptsChildren::operator==(const OptsChildren &other) const
{
    const auto &a = m_map.entries();
    const auto &b = other.m_map.entries();
    if (a.size() != b.size())
        return false;
    // Entries are compared by position, so the same children in another order are unequal.
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].key != b[i].key || *a[i].value != *b[i].value)
            return false;
    }
    return true;
}

QString OptsChildren::toString() const
{
    QStringList parts;
    for (const auto &e : m_map.entries())
        parts.append(e.key + QLatin1Char('=') + e.value->toString());
    return QStringLiteral("OptsChildren[") + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}
