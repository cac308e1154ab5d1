/*
 * Turns engine events and profile changes into status columns filled with notes. Events first
 * bring the kept issues up to date and then, if the board may look different, start the refresh
 * timer. Its timeout runs refresh(), which settles the set of columns; a queued second step asks
 * the engine for the issue ids by status and queues one fill per column. The kept issues and the
 * set of rooms they were read for belong together: a room in the set counts as completely read.
 */
#include "impl/column_rack/ColumnRack.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "IssueFilter.h"
#include "Model.h"
#include "TextMessageEngine.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "application_config/ProfileUpdatedEvent.h"
#include "dpi/DpiInfo.h"
#include "impl/TaskBoardConfig.h"
#include "impl/column_rack/ColumnWidget.h"
#include "time_util/RefreshTimer.h"

#include <QHBoxLayout>
#include <QTimer>

#include <algorithm>

namespace task_board_view_impl {

ColumnRack::ColumnRack(ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_viewContext(viewContext)
    , m_refreshTimer(new RefreshTimer(this))
{
    connect(viewContext->model()->engine(), &Engine::engineEvent, this, &ColumnRack::onEngineEvent);
    connect(viewContext->profile(), &Profile::profileUpdated, this, &ColumnRack::onProfileUpdated);
    connect(m_refreshTimer, &RefreshTimer::timeout, this, &ColumnRack::refresh);
    // The first fill takes the same path through the timer as the later ones.
    m_refreshTimer->start();
}

FlatSet<IssueStatus> ColumnRack::issueStatusesToShow() const
{
    const TaskBoardConfig &config = TaskBoardConfig::getFrom(m_viewContext->profile());
    return config.m_selectedIssueStatuses.isEmpty() ? IssueStatus::all() : config.m_selectedIssueStatuses;
}

QList<ColumnWidget *> ColumnRack::columnWidgets() const
{
    // Direct children only, in no promised status order; getOrCreateColumnWidget sorts them
    // itself.
    return findChildren<ColumnWidget *>(QString(), Qt::FindDirectChildrenOnly);
}

ColumnWidget *ColumnRack::findColumnWidget(IssueStatus issueStatus) const
{
    for (ColumnWidget *column : columnWidgets()) {
        if (column->issueStatus() == issueStatus)
            return column;
    }
    return nullptr;
}

void ColumnRack::onEngineEvent(const EngineEvent &event)
{
    switch (event.type()) {
    case EngineEventType::ChatHistoryCleared:
        // Both are emptied together. If the room ids stayed, issuesOfRooms would take those rooms
        // as read and never fetch their issues again.
        m_issues.clear();
        m_issueRoomIds = FlatSet<qint64>();
        m_refreshTimer->start();
        break;
    case EngineEventType::TextMessagesCreated:
        handle(static_cast<const TextMessagesCreatedEngineEvent &>(event));
        break;
    case EngineEventType::TextMessagesUpdated:
        handle(static_cast<const TextMessagesUpdatedEngineEvent &>(event));
        break;
    case EngineEventType::TextMessageDeleted:
        handle(static_cast<const TextMessageDeletedEngineEvent &>(event));
        break;
    default:
        break;
    }
}

void ColumnRack::keepIssue(const TextMessage &textMessage)
{
    // A message that is not an issue must not linger from a time when it was one. An issue of a
    // room not read yet is passed over, because issuesOfRooms will fetch that room's issues as a
    // whole.
    if (textMessage.textMessageType() != TextMessageType::Issue)
        m_issues.remove(textMessage.textMessageId());
    else if (m_issueRoomIds.contains(textMessage.roomId()))
        m_issues.insert(textMessage.textMessageId(), textMessage);
}

QHash<qint64, TextMessage> ColumnRack::issuesOfRooms(const FlatSet<qint64> &roomIds)
{
    // This is roomIds minus the rooms already read. With {1, 2, 3} wanted and {2, 3, 4} held, the
    // symmetric difference is {1, 4}, and the intersection with the wanted rooms leaves {1}.
    const FlatSet<qint64> missing = FlatSet<qint64>::intersect(
        FlatSet<qint64>::symmetricDifference(roomIds, m_issueRoomIds), roomIds);
    if (!missing.isEmpty()) {
        const TextMessageSet issues = m_viewContext->model()->engine()->textMessageEngine()
                                          ->textMessagesByRoomIdsAndTextMessageType(missing, TextMessageType::Issue);
        m_issues.reserve(m_issues.size() + issues.size());
        for (const TextMessage &issue : issues)
            m_issues.insert(issue.textMessageId(), issue);
        // From here on keepIssue accepts new and changed issues of these rooms, so they need no
        // second read.
        m_issueRoomIds.unite(missing);
    }
    // The result may also hold issues of rooms that were not asked for, which does no harm to
    // lookups by id. It is an implicitly shared copy, so later events do not change what a queued
    // fill sees.
    return m_issues;
}

void ColumnRack::handle(const TextMessagesCreatedEngineEvent &event)
{
    const auto &messages = event.textMessages();
    for (const TextMessage &message : messages)
        keepIssue(message);
    // One issue among the new messages is enough. The filter is not consulted here, so an issue it
    // rejects also leads to a refresh.
    if (std::any_of(messages.begin(), messages.end(),
                    [](const TextMessage &m) { return m.textMessageType() == TextMessageType::Issue; }))
        m_refreshTimer->start();
}

void ColumnRack::handle(const TextMessagesUpdatedEngineEvent &event)
{
    const IssueFilter filter = TaskBoardConfig::getFrom(m_viewContext->profile()).issueFilter();
    const auto &messages = event.textMessages();
    const auto &oldMessages = event.oldTextMessages();
    // Every message is kept before the comparison starts, since the loop below returns at the
    // first change it finds and would leave the rest out of date.
    for (const TextMessage &message : messages)
        keepIssue(message);
    // Old and new messages are paired by index; the smaller size keeps both lookups in range if
    // the lists differ in length.
    const qsizetype count = std::min(messages.size(), oldMessages.size());
    for (qsizetype i = 0; i < count; ++i) {
        const TextMessage &now = messages.at(i);
        const TextMessage &before = oldMessages.at(i);
        const bool passesNow = filter.matches(now);
        const bool passedBefore = filter.matches(before);
        // A note appears or vanishes when the filter's answer changes, and changes column when it
        // passes both times with another status. A status change of an issue that fails the filter
        // both times shows nowhere.
        if (passesNow != passedBefore
            || (passesNow && now.properties().issueStatus() != before.properties().issueStatus())) {
            m_refreshTimer->start();
            return;
        }
    }
}

void ColumnRack::handle(const TextMessageDeletedEngineEvent &event)
{
    // Removing an id that is not held does nothing, so the type matters only for the refresh.
    m_issues.remove(event.deletedTextMessage().textMessageId());
    if (event.deletedTextMessage().textMessageType() == TextMessageType::Issue)
        m_refreshTimer->start();
}

void ColumnRack::onProfileUpdated(const ProfileUpdatedEvent &event)
{
    // Only the board's own settings are compared, so changes in other parts of the profile cause
    // no refresh.
    if (TaskBoardConfig::findIn(event.oldConfigSections()) != TaskBoardConfig::findIn(event.newConfigSections()))
        m_refreshTimer->start();
}

void ColumnRack::refresh()
{
    const FlatSet<IssueStatus> statuses = issueStatusesToShow();
    // The loop runs over a list of its own, not over the live children, so columns can be deleted
    // on the way.
    for (ColumnWidget *column : columnWidgets()) {
        if (!statuses.contains(column->issueStatus()))
            delete column;
    }
    for (const IssueStatus status : statuses)
        getOrCreateColumnWidget(status)->onBeforeLoad();
    // Going back to the event loop first gives the loading titles a chance to be painted before
    // the chart is queried.
    QTimer::singleShot(0, this, &ColumnRack::setStickyNotesLater);
}

void ColumnRack::setStickyNotesLater()
{
    const IssueFilter filter = TaskBoardConfig::getFrom(m_viewContext->profile()).issueFilter();
    TextMessageEngine *textMessageEngine = m_viewContext->model()->engine()->textMessageEngine();
    const IssueChart chart = textMessageEngine->issueChart(filter);
    // The sort keys of every shown issue, shared by the columns' fills.
    const auto shared = std::make_shared<const QHash<qint64, TextMessage>>(issuesOfRooms(chart.roomIds()));
    for (const IssueStatus status : issueStatusesToShow()) {
        // Each column is filled in its own turn of the event loop, so the window can react in
        // between. The lambda holds the chart by value and a share of the messages, which outlive
        // this function until the last fill is done; with the rack as context, fills still queued
        // are dropped if it is destroyed.
        QTimer::singleShot(0, this, [this, chart, status, shared] {
            getOrCreateColumnWidget(status)->setStickyNotes(chart.textMessageIdsByIssueStatus(status), shared);
        });
    }
}

ColumnWidget *ColumnRack::getOrCreateColumnWidget(IssueStatus issueStatus)
{
    if (ColumnWidget *column = findColumnWidget(issueStatus))
        return column;
    // A widget takes a new layout only when it has none. Deleting the layout leaves the columns
    // alive, as they are children of the rack, and they are added again below.
    delete layout();
    new ColumnWidget(issueStatus, m_viewContext, this);
    const DpiInfo dpi(this);
    auto *rackLayout = new QHBoxLayout(this);
    rackLayout->setContentsMargins(dpi.dipToLogicalX(6), 0, dpi.dipToLogicalX(6), 0);
    rackLayout->setSpacing(dpi.dipToLogicalX(4));
    rackLayout->setAlignment(Qt::AlignLeft);
    // The new column is last among the children, so the sort puts it in its place: adding status 2
    // to columns 1 and 3 gives 1, 2, 3.
    QList<ColumnWidget *> columns = columnWidgets();
    std::sort(columns.begin(), columns.end(),
              [](const ColumnWidget *a, const ColumnWidget *b) { return a->issueStatus() < b->issueStatus(); });
    for (ColumnWidget *column : columns)
        rackLayout->addWidget(column, 1);
    return findColumnWidget(issueStatus);
}

} // namespace task_board_view_impl
