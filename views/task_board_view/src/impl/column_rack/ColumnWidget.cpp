/*
 * Stacks a title over a pile of notes and keeps the title in step with the loading of the pile.
 * The rack first calls onBeforeLoad and later setStickyNotes, which replaces the loading text with
 * the count and hands the ids on to the pile.
 */
#include "impl/column_rack/ColumnWidget.h"

#include "dpi/DpiInfo.h"
#include "impl/Msg.h"
#include "impl/column_rack/StickyNotePile.h"
#include "widgets/label/MLabel.h"

#include <QVBoxLayout>

namespace task_board_view_impl {

ColumnWidget::ColumnWidget(IssueStatus issueStatus, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_issueStatus(issueStatus)
    , m_viewContext(viewContext)
    , m_titleLabel(new MLabel(issueStatus.displayName(), this))
    , m_pile(new StickyNotePile(issueStatus, viewContext, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_titleLabel, 0, Qt::AlignCenter);
    layout->addWidget(m_pile, 1);
    const DpiInfo dpi(this);
    setMinimumWidth(dpi.dipToLogicalX(180));
    setMaximumWidth(dpi.dipToLogicalX(480));
}

void ColumnWidget::onBeforeLoad()
{
    // The two-argument arg() fills both places in one pass, so a percent sign in the status name
    // is not taken for a placeholder.
    m_titleLabel->setText(QStringLiteral("%1 - %2…").arg(m_issueStatus.displayName(), Msg::loading()));
}

void ColumnWidget::setStickyNotes(const FlatSet<qint64> &textMessageIds,
                                  std::shared_ptr<const QHash<qint64, TextMessage>> textMessages)
{
    // The count is that of the ids, whether or not their messages are among those handed over.
    m_titleLabel->setText(m_issueStatus.displayName() + QStringLiteral(" - ") +
                          QString::number(textMessageIds.size()));
    m_pile->setStickyNotes(textMessageIds, std::move(textMessages));
}

} // namespace task_board_view_impl
