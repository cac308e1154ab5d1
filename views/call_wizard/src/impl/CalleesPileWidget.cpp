/*
 * Lists the other members of a room in rows of callees and owns the selection and the search
 * phrase that the rows' widgets read. Searching reorders the list and hides nobody. The selection
 * is loaded from the preferences on construction and stored on destruction, per profile and room.
 * Changes reach the widgets by signals, while a new order or column count rebuilds the rows.
 */
#include "impl/CalleesPileWidget.h"

#include "Engine.h"
#include "Model.h"
#include "UserEngine.h"
#include "UserList.h"
#include "UserToRoomRelationEngine.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "impl/CalleeRowItem.h"
#include "prime/StringUtil.h"
#include "widgets/window/UiPrefs.h"

#include <algorithm>

namespace call_wizard_impl {

namespace {

UiPrefs prefsOf(qint64 roomId, ViewContext *viewContext)
{
    return UiPrefs(viewContext->profile()->profileName(), CalleesPileWidget::prefsSubGroup(roomId));
}

} // namespace

QString CalleesPileWidget::prefsSubGroup(qint64 roomId)
{
    static const QString name = StringUtil::shortClassNameFromFullMethodName(
        QStringLiteral("call_wizard_impl::CalleesPileWidget::CalleesPileWidget(qint64, ViewContext*, QWidget*)"));
    return name + QString::number(roomId);
}

CalleesPileWidget::CalleesPileWidget(qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : PileWidget(parent)
    , m_roomId(roomId)
    , m_viewContext(viewContext)
{
    // Loaded before the rows are made, since their check boxes read the selection when they are
    // built.
    setSelectedUserIds(FlatSet<qint64>(prefsOf(roomId, viewContext).getInt64List(SelectedUserIdsKey)));
    recreateAllItems();
}

CalleesPileWidget::~CalleesPileWidget()
{
    prefsOf(m_roomId, m_viewContext).setInt64List(SelectedUserIdsKey, m_selectedUserIds.values());
    // The rows' widgets listen to this pile: they go first.
    clear();
}

// Sorts by display name, then moves the matches to the front with both groups still in name order:
// "an" turns Anna, Bob, Dan into Anna, Dan, Bob. An empty phrase matches everyone and changes
// nothing.
QList<qint64> CalleesPileWidget::calleeUserIds() const
{
    Engine *engine = m_viewContext->model()->engine();
    FlatSet<qint64> ids = engine->userToRoomRelationEngine()->userIdsByRoomId(m_roomId);
    ids.remove(m_viewContext->model()->myUserId());
    UserList users(engine->userEngine()->usersByUserIds(ids).list());
    users.sortByUserDisplayName();
    const auto matches = [this](const User &user) {
        return user.displayName().contains(m_searchPhrase, Qt::CaseInsensitive)
            || user.userName().contains(m_searchPhrase, Qt::CaseInsensitive);
    };
    std::stable_partition(users.begin(), users.end(), matches);
    return users.userIds();
}

void CalleesPileWidget::recreateAllItems()
{
    clear();
    const QList<qint64> ids = calleeUserIds();
    QList<PileWidgetItem *> rows;
    // The last row takes what is left: 7 ids in 3 columns give rows of 3, 3 and 1.
    for (qsizetype first = 0; first < ids.size(); first += m_columnCount)
        rows.append(new CalleeRowItem(m_roomId, ids.mid(first, m_columnCount), m_viewContext, this));
    appendItems(rows);
}

// The count must be above zero, as the loop over the rows steps by it.
void CalleesPileWidget::setColumnCount(int count)
{
    if (count == m_columnCount)
        return;
    m_columnCount = count;
    recreateAllItems();
}

void CalleesPileWidget::setSearchPhrase(const QString &phrase)
{
    if (phrase != m_searchPhrase) {
        // Taken before the phrase is stored, because calleeUserIds reads it. If the order stays
        // the same, the rows are kept and the signal below just renews their highlight.
        const QList<qint64> before = calleeUserIds();
        m_searchPhrase = phrase;
        if (calleeUserIds() != before)
            recreateAllItems();
    }
    emit searchPhraseChanged();
}

void CalleesPileWidget::setSelectedUserIds(const FlatSet<qint64> &userIds)
{
    if (userIds == m_selectedUserIds)
        return;
    // Stored before the signal, as the listeners read the new set back. The check for equal sets
    // above ends the round trip between pile and check boxes.
    m_selectedUserIds = userIds;
    emit selectedUserIdsChanged();
}

// Collects from the items and not from their widgets, so rows out of view count too. The cast
// relies on recreateAllItems adding CalleeRowItem objects.
FlatSet<qint64> CalleesPileWidget::allUserIds() const
{
    FlatSet<qint64> ids;
    for (PileWidgetItem *item : items())
        ids.unite(FlatSet<qint64>(static_cast<CalleeRowItem *>(item)->userIds()));
    return ids;
}

// Selecting all includes disabled callees and those that do not match the search phrase.
void CalleesPileWidget::setAllSelected(bool selected)
{
    setSelectedUserIds(selected ? allUserIds() : FlatSet<qint64>());
}

} // namespace call_wizard_impl
