#pragma once

#include <QHash>
#include <QMap>
#include <QtGlobal>

namespace storage_cache_impl {

// One cached entity with its place in the order of use (larger is more recent).
template <typename T>
class ExpiringCacheEntry
{
public:
    ExpiringCacheEntry(qint64 id, const T &value) : m_id(id), m_value(value) {}

    // Access ids come from one process-wide counter per entity type, so they never repeat
    // and order the entries of every cache of that type.
    void renewAccessId()
    {
        static qint64 nextAccessIdCounter = 0;
        m_accessId = nextAccessIdCounter++;
    }

    qint64 m_id = 0;
    T m_value;
    qint64 m_accessId = 0;
};

// Whole entities by id, at most sizeLimit of them; an insert beyond the limit evicts the
// least recently used entry. Nothing depends on time: entries expire by disuse only.
template <typename T>
class ExpiringCache
{
public:
    explicit ExpiringCache(qint64 sizeLimit) : m_sizeLimit(sizeLimit) {}
    ~ExpiringCache() { clear(); }

    void insert(qint64 id, const T &value)
    {
        remove(id);
        auto *entry = new ExpiringCacheEntry<T>(id, value);
        entry->renewAccessId();
        m_entries.insert(id, entry);
        m_entriesByAccessId.insert(entry->m_accessId, entry);
        ensureSizeLimit();
    }

    void remove(qint64 id)
    {
        ExpiringCacheEntry<T> *entry = m_entries.take(id);
        if (!entry)
            return;
        m_entriesByAccessId.remove(entry->m_accessId);
        delete entry;
    }

    // A copy of the cached value, which becomes the most recently used; the null value
    // (default construction) when the id is not cached.
    T find(qint64 id)
    {
        ExpiringCacheEntry<T> *entry = m_entries.value(id);
        if (!entry)
            return T();
        m_entriesByAccessId.remove(entry->m_accessId);
        entry->renewAccessId();
        m_entriesByAccessId.insert(entry->m_accessId, entry);
        return entry->m_value;
    }

    bool contains(qint64 id) const { return m_entries.contains(id); }
    qint64 size() const { return m_entries.size(); }
    qint64 sizeLimit() const { return m_sizeLimit; }

    void clear()
    {
        qDeleteAll(m_entries);
        m_entries.clear();
        m_entriesByAccessId.clear();
    }

    void ensureSizeLimit()
    {
        while (m_entries.size() > m_sizeLimit && !m_entriesByAccessId.isEmpty()) {
            ExpiringCacheEntry<T> *oldest = m_entriesByAccessId.first();
            m_entriesByAccessId.erase(m_entriesByAccessId.begin());
            m_entries.remove(oldest->m_id);
            delete oldest;
        }
    }

private:
    Q_DISABLE_COPY_MOVE(ExpiringCache)

    QHash<qint64, ExpiringCacheEntry<T> *> m_entries;
    QMap<qint64, ExpiringCacheEntry<T> *> m_entriesByAccessId;
    qint64 m_sizeLimit;
};

} // namespace storage_cache_impl
