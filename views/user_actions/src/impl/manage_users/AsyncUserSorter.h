#pragma once

#include <QList>
#include <QObject>
#include <QString>

class EngineEvent;
class ViewContext;

namespace user_actions_impl {

// The ids of the users table: every user of the local data in the table's order, or the
// best matches of the search phrase. Each trigger starts a task on the global pool; only
// the latest task's result is taken, and only a different list is announced.
class AsyncUserSorter : public QObject
{
    Q_OBJECT

public:
    AsyncUserSorter(ViewContext *viewContext, QObject *parent);

    const QList<qint64> &userIds() const { return m_userIds; }
    const QString &searchPhrase() const { return m_searchPhrase; }
    void setSearchPhrase(const QString &searchPhrase);
    void startSortUsersTask();

signals:
    void changed();

public slots:
    void onSortUsersTaskDone(qint64 taskId, const QList<qint64> &userIds);
    void onEngineEvent(const EngineEvent &event);

private:
    ViewContext *m_viewContext;
    QList<qint64> m_userIds;
    QString m_searchPhrase;
    qint64 m_latestTaskId = -1;
};

} // namespace user_actions_impl
