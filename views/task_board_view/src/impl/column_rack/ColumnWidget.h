#pragma once

#include "IssueStatus.h"
#include "TextMessage.h"
#include "prime/FlatSet.h"

#include <QHash>
#include <QWidget>

#include <memory>

class MLabel;
class ViewContext;

namespace task_board_view_impl {

class StickyNotePile;

// One status column: its title with the number of notes above the pile of notes.
class ColumnWidget : public QWidget
{
    Q_OBJECT

public:
    ColumnWidget(IssueStatus issueStatus, ViewContext *viewContext, QWidget *parent);

    IssueStatus issueStatus() const { return m_issueStatus; }
    MLabel *titleLabel() const { return m_titleLabel; }
    StickyNotePile *pile() const { return m_pile; }

    // The title says the column is loading.
    void onBeforeLoad();
    void setStickyNotes(const FlatSet<qint64> &textMessageIds,
                        std::shared_ptr<const QHash<qint64, TextMessage>> textMessages = nullptr);

private:
    IssueStatus m_issueStatus;
    ViewContext *m_viewContext;
    MLabel *m_titleLabel;
    StickyNotePile *m_pile;
};

} // namespace task_board_view_impl
