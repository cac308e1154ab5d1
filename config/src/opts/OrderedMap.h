#pragma once

#include <QList>

template <typename K, typename V>
struct OrderedMapEntry
{
    K key;
    V value;

    bool operator==(const OrderedMapEntry &other) const { return key == other.key && value == other.value; }
};

// A map that keeps its entries in the order of first insertion. Lookups are linear
// scans: the maps it serves hold some tens of entries. Entries are never removed one
// by one; the map is only emptied whole.
template <typename K, typename V>
class OrderedMap
{
public:
    using Entry = OrderedMapEntry<K, V>;

    const V *find(const K &key) const
    {
        for (const Entry &e : m_entries) {
            if (e.key == key)
                return &e.value;
        }
        return nullptr;
    }

    V *find(const K &key)
    {
        for (Entry &e : m_entries) {
            if (e.key == key)
                return &e.value;
        }
        return nullptr;
    }

    // Gives the entry of the key the new value in its place, or appends a new entry.
    void insert(const K &key, const V &value)
    {
        if (V *existing = find(key))
            *existing = value;
        else
            m_entries.append(Entry{key, value});
    }

    QList<V> values() const
    {
        QList<V> result;
        result.reserve(m_entries.size());
        for (const Entry &e : m_entries)
            result.append(e.value);
        return result;
    }

    const QList<Entry> &entries() const { return m_entries; }
    QList<Entry> &entries() { return m_entries; }
    qsizetype size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    void clear() { m_entries.clear(); }

    bool operator==(const OrderedMap &other) const { return m_entries == other.m_entries; }
    bool operator!=(const OrderedMap &other) const { return !(*this == other); }

private:
    QList<Entry> m_entries;
};
