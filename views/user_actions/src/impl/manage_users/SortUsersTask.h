#pragma once

#include "UserSet.h"

#include <QList>
#include <QObject>
#include <QRunnable>

namespace user_actions_impl {

// Sorts, or filters by the phrase, its own copy of the users on a pool thread and hands
// the ids back by done. Deleted by the pool after its run.
class SortUsersTask : public QObject, public QRunnable
{
    Q_OBJECT

public:
    // At most this many users match a phrase.
    static constexpr int MaxSearchResults = 10;

    SortUsersTask(const UserSet &users, qint64 myUserId, const QString &searchPhrase);

    qint64 taskId() const { return m_taskId; }
    void run() override;
    // The ids of the users in their order for the phrase; also for direct use.
    static QList<qint64> sortedUserIds(QList<User> users, qint64 myUserId, const QString &searchPhrase);

signals:
    void done(qint64 taskId, const QList<qint64> &userIds);

private:
    void runMonitored();

    qint64 m_taskId;
    UserSet m_users;
    qint64 m_myUserId;
    QString m_searchPhrase;
};

} // namespace user_actions_impl
