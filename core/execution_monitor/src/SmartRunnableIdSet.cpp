/*
 * One mutex guards both the counter and the set, so an id is already contained when its caller
 * receives it; removing an unknown id does nothing.
 */
#include "SmartRunnableIdSet.h"

SmartRunnableIdSet &SmartRunnableIdSet::global()
{
    static SmartRunnableIdSet instance;
    return instance;
}

qint64 SmartRunnableIdSet::insertNextSmartRunnableId()
{
    QMutexLocker locker(&m_mutex);
    const qint64 id = m_nextId++;
    m_ids.insert(id);
    return id;
}

bool SmartRunnableIdSet::contains(qint64 id) const
{
    QMutexLocker locker(&m_mutex);
    return m_ids.contains(id);
}

void SmartRunnableIdSet::remove(qint64 id)
{
    QMutexLocker locker(&m_mutex);
    m_ids.remove(id);
}
