/*
 * Keeps the offered users, the search phrase and the selection for the views, and announces their
 * changes. Engine events and calls from the views both end in m_selection, whose functions report
 * whether anything changed; a signal follows only then, apart from a full reset, which always
 * announces the users. That check also stops the views' reactions from going round in circles.
 */
#include "impl/ViewModel.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "User.h"
#include "UserEngine.h"
#include "UserSet.h"
#include "ViewContext.h"

#include <algorithm>

namespace select_users_widget_impl {

ViewModel::ViewModel(ViewContext *viewContext, QObject *parent)
    : QObject(parent)
    , m_viewContext(viewContext)
{
    connect(m_viewContext->model()->engine(), &Engine::engineEvent, this, &ViewModel::onEngineEvent);
    // Nothing is connected to this object yet, so the signals of this first fill go unheard; the
    // views read userIds() when they are built.
    resetUserIds();
}

void ViewModel::resetUserIds()
{
    struct Entry
    {
        QString name;
        qint64 userId;
    };
    QList<Entry> entries;
    const UserSet users = m_viewContext->model()->engine()->userEngine()->allUsers();
    entries.reserve(users.size());
    // Names are fetched once up front, so the sort does not ask for them at every comparison.
    for (const User &user : users)
        entries.append(Entry{user.displayName(), user.userId()});
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        const int order = QString::compare(a.name, b.name, Qt::CaseInsensitive);
        // Equal names are ordered by id, since std::sort does not keep the order of equal entries.
        // "anna" with id 7 and "Anna" with id 3 compare equal, so 3 comes first.
        return order != 0 ? order < 0 : a.userId < b.userId;
    });
    QList<qint64> userIds;
    userIds.reserve(entries.size());
    for (const Entry &entry : std::as_const(entries))
        userIds.append(entry.userId);
    m_selection.setOfferedIds(userIds);
    // The users are announced before the selection, so the views have rebuilt their rows by the
    // time a changed selection reaches them.
    emit userIdsChanged(m_selection.offeredIds());
    if (m_selection.reapplySelection())
        emit selectedUsersIdsChanged(m_selection.selectedIds());
}

void ViewModel::setSearchPhrase(const QString &phrase)
{
    if (m_selection.setSearchPhrase(phrase))
        emit searchPhraseChanged(m_selection.searchPhrase());
}

void ViewModel::setSelectedUsersIds(const FlatSet<qint64> &userIds)
{
    if (m_selection.setSelectedIds(userIds))
        emit selectedUsersIdsChanged(m_selection.selectedIds());
}

void ViewModel::setUserSelected(qint64 userId, bool selected)
{
    if (m_selection.setSelected(userId, selected))
        emit selectedUsersIdsChanged(m_selection.selectedIds());
}

void ViewModel::onEngineEvent(const EngineEvent &event)
{
    switch (event.type()) {
    case EngineEventType::UserCreated:
        resetUserIds();
        break;
    case EngineEventType::UserUpdated: {
        const auto &updated = static_cast<const UserUpdatedEngineEvent &>(event);
        // The name decides a user's place in the order and whether the phrase matches, so other
        // updates need no new list.
        if (updated.user().displayName() != updated.oldUser().displayName())
            resetUserIds();
        break;
    }
    case EngineEventType::UserDeleted: {
        const qint64 userId = static_cast<const UserDeletedEngineEvent &>(event).userId();
        // Taking one user out leaves the others sorted, so no full reset is needed. An id that was
        // not offered causes no signal.
        if (m_selection.removeOffered(userId)) {
            emit userIdsChanged(m_selection.offeredIds());
            if (m_selection.reapplySelection())
                emit selectedUsersIdsChanged(m_selection.selectedIds());
        }
        break;
    }
    default:
        break;
    }
}

} // namespace select_users_widget_impl
