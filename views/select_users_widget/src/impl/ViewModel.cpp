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
    resetUserIds();
}

bool ViewModel::isEverythingSelected() const
{
    return m_selectedUsersIds == m_offered;
}

bool ViewModel::matches(const QString &name) const
{
    return m_searchPhrase.isEmpty() || name.contains(m_searchPhrase, Qt::CaseInsensitive);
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
    for (const User &user : users)
        entries.append(Entry{user.displayName(), user.userId()});
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        const int order = QString::compare(a.name, b.name, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.userId < b.userId;
    });
    m_userIds.clear();
    m_userIds.reserve(entries.size());
    for (const Entry &entry : std::as_const(entries))
        m_userIds.append(entry.userId);
    m_offered = FlatSet<qint64>(m_userIds);
    emit userIdsChanged(m_userIds);
    setSelectedUsersIds(m_selectedUsersIds);
}

void ViewModel::setSearchPhrase(const QString &phrase)
{
    if (phrase == m_searchPhrase)
        return;
    m_searchPhrase = phrase;
    emit searchPhraseChanged(m_searchPhrase);
}

void ViewModel::setSelectedUsersIds(const FlatSet<qint64> &userIds)
{
    QList<qint64> kept;
    for (const qint64 id : userIds) {
        if (m_offered.contains(id))
            kept.append(id);
    }
    FlatSet<qint64> selection(kept);
    if (selection == m_selectedUsersIds)
        return;
    m_selectedUsersIds = selection;
    emit selectedUsersIdsChanged(m_selectedUsersIds);
}

void ViewModel::setUserSelected(qint64 userId, bool selected)
{
    if (!m_offered.contains(userId) || m_selectedUsersIds.contains(userId) == selected)
        return;
    if (selected)
        m_selectedUsersIds.insert(userId);
    else
        m_selectedUsersIds.remove(userId);
    emit selectedUsersIdsChanged(m_selectedUsersIds);
}

void ViewModel::onEngineEvent(const EngineEvent &event)
{
    switch (event.type()) {
    case EngineEventType::UserCreated:
        resetUserIds();
        break;
    case EngineEventType::UserUpdated: {
        const auto &updated = static_cast<const UserUpdatedEngineEvent &>(event);
        if (updated.user().displayName() != updated.oldUser().displayName())
            resetUserIds();
        break;
    }
    case EngineEventType::UserDeleted: {
        const qint64 userId = static_cast<const UserDeletedEngineEvent &>(event).userId();
        if (m_userIds.removeOne(userId)) {
            m_offered.remove(userId);
            emit userIdsChanged(m_userIds);
            setSelectedUsersIds(m_selectedUsersIds);
        }
        break;
    }
    default:
        break;
    }
}

} // namespace select_users_widget_impl
