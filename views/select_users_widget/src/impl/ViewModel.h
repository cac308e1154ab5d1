#pragma once

#include "PickerSelection.h"
#include "prime/FlatSet.h"

#include <QList>
#include <QObject>
#include <QString>

class EngineEvent;
class User;
class ViewContext;

namespace select_users_widget_impl {

// The users offered by a picker (every user of the engine, by display name), the
// selection among them and the search phrase; each change is announced only when real.
class ViewModel : public QObject
{
    Q_OBJECT

public:
    ViewModel(ViewContext *viewContext, QObject *parent);

    ViewContext *viewContext() const { return m_viewContext; }
    const QList<qint64> &userIds() const { return m_selection.offeredIds(); }
    const FlatSet<qint64> &selectedUsersIds() const { return m_selection.selectedIds(); }
    const QString &searchPhrase() const { return m_selection.searchPhrase(); }
    bool isSelected(qint64 userId) const { return m_selection.isSelected(userId); }
    bool isEverythingSelected() const { return m_selection.isEverythingSelected(); }
    // The phrase is empty or a substring of the name, letter case ignored.
    bool matches(const QString &name) const { return m_selection.matches(name); }

signals:
    void userIdsChanged(const QList<qint64> &userIds);
    void selectedUsersIdsChanged(const FlatSet<qint64> &userIds);
    void searchPhraseChanged(const QString &phrase);

public slots:
    void resetUserIds();
    void setSearchPhrase(const QString &phrase);
    void setSelectedUsersIds(const FlatSet<qint64> &userIds);
    void setUserSelected(qint64 userId, bool selected);
    void onEngineEvent(const EngineEvent &event);

private:
    ViewContext *m_viewContext;
    PickerSelection m_selection;
};

} // namespace select_users_widget_impl
