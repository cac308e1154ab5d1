#pragma once

#include <QMutex>
#include <QSet>

// The process-wide set of live SmartRunnable ids. Ids are handed out from 0 upwards
// and never reused.
class SmartRunnableIdSet
{
public:
    static SmartRunnableIdSet &global();

    qint64 insertNextSmartRunnableId();
    bool contains(qint64 id) const;
    void remove(qint64 id);

private:
    SmartRunnableIdSet() = default;

    mutable QMutex m_mutex;
    QSet<qint64> m_ids;
    qint64 m_nextId = 0;
};
