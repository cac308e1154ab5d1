#pragma once

#include "IssueStatus.h"
#include "TextMessage.h"
#include "prime/FlatSet.h"

#include <QHash>
#include <QList>
#include <QWidget>

class EngineEvent;
class ProfileUpdatedEvent;
class RefreshTimer;
class TextMessageDeletedEngineEvent;
class TextMessagesCreatedEngineEvent;
class TextMessagesUpdatedEngineEvent;
class ViewContext;

namespace task_board_view_impl {

class ColumnWidget;

// The body of the board: one column per shown status, in status order, filled with the
// issues that pass the profile's filter. Engine events and settings changes that can
// move notes fold into one rate-limited refresh.
class ColumnRack : public QWidget
{
    Q_OBJECT

public:
    ColumnRack(ViewContext *viewContext, QWidget *parent);

    // The profile's selected statuses, or all six when none is selected; ascending.
    FlatSet<IssueStatus> issueStatusesToShow() const;
    QList<ColumnWidget *> columnWidgets() const;
    ColumnWidget *findColumnWidget(IssueStatus issueStatus) const;
    RefreshTimer *refreshTimer() const { return m_refreshTimer; }

    void refresh();

private:
    void onEngineEvent(const EngineEvent &event);
    void handle(const TextMessagesCreatedEngineEvent &event);
    void handle(const TextMessagesUpdatedEngineEvent &event);
    void handle(const TextMessageDeletedEngineEvent &event);
    void onProfileUpdated(const ProfileUpdatedEvent &event);
    void setStickyNotesLater();
    ColumnWidget *getOrCreateColumnWidget(IssueStatus issueStatus);
    // The issues of the rooms, read in one go the first time and kept current from the
    // engine's events afterwards: the sort keys of every fill.
    QHash<qint64, TextMessage> issuesOfRooms(const FlatSet<qint64> &roomIds);
    void keepIssue(const TextMessage &textMessage);

    ViewContext *m_viewContext;
    RefreshTimer *m_refreshTimer;
    QHash<qint64, TextMessage> m_issues;
    FlatSet<qint64> m_issueRoomIds;
};

} // namespace task_board_view_impl
