#pragma once

#include <QList>
#include <QMap>

#include <functional>
#include <memory>

namespace storage_cache_impl {

// The in-memory copy of one transfer task table, keyed by attachment id. It is filled
// on first use, and only from a read of the table that succeeded.
template <typename Task>
class TransferTaskMap
{
public:
    using Loader = std::function<QList<Task>()>;

    explicit TransferTaskMap(Loader loader) : m_loader(std::move(loader)) {}

    QMap<long long, Task> &map()
    {
        if (!m_map) {
            auto map = std::make_unique<QMap<long long, Task>>();
            for (const Task &task : m_loader())
                map->insert(task.attachmentId(), task);
            m_map = std::move(map);
        }
        return *m_map;
    }

    void insertOrReplace(const Task &task) { map().insert(task.attachmentId(), task); }
    void remove(long long attachmentId) { map().remove(attachmentId); }
    Task find(long long attachmentId) { return map().value(attachmentId, Task()); }
    QList<Task> all()
    {
        const QMap<long long, Task> &tasks = map();
        QList<Task> list;
        list.reserve(tasks.size());
        for (const Task &task : tasks)
            list.append(task);
        return list;
    }

    void clear() { m_map.reset(); }
    qsizetype size() const { return m_map ? m_map->size() : 0; }

private:
    Loader m_loader;
    std::unique_ptr<QMap<long long, Task>> m_map;
};

} // namespace storage_cache_impl
