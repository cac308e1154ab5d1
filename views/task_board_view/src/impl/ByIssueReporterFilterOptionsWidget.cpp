/*
 * Lets the user pick reporters and stores the choice in the profile's task board section. The
 * stored ids fill the picker and the title on opening; later each change of the selection runs one
 * slot, which renews the title and then saves. An empty selection stands for no filter in the
 * title.
 */
#include "impl/ByIssueReporterFilterOptionsWidget.h"

#include "SelectUsersWidget.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "impl/EnumFilterOptionsWidget.h"
#include "impl/Msg.h"
#include "impl/TaskBoardConfig.h"

#include <QVBoxLayout>

namespace task_board_view_impl {

ByIssueReporterFilterOptionsWidget::ByIssueReporterFilterOptionsWidget(ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_viewContext(viewContext)
    , m_selectUsersWidget(SelectUsersWidget::createImpl(viewContext, this))
{
    const FlatSet<qint64> &stored = TaskBoardConfig::getFrom(viewContext->profile()).m_selectedReportersUserIds;
    m_selectUsersWidget->setSelectedUserIds(stored);
    setWindowTitle(makeTitleForSelectedUsersCount(stored.size()));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_selectUsersWidget);
    // After the picker was filled: opening saves nothing.
    connect(m_selectUsersWidget, &SelectUsersWidget::selectedUsersIdsChanged, this,
            &ByIssueReporterFilterOptionsWidget::onSelectedUsersIdsChanged);
}

QString ByIssueReporterFilterOptionsWidget::makeTitleForSelectedUsersCount(qint64 count)
{
    // The count alone decides the text: 0 gives the no-filter text, 1 the singular word and 2 or
    // more the plural.
    return filterTitle(count, Msg::no_filter_by_reporter(), Msg::reporter_word(), Msg::reporters_word());
}

void ByIssueReporterFilterOptionsWidget::onSelectedUsersIdsChanged(const FlatSet<qint64> &userIds)
{
    setWindowTitle(makeTitleForSelectedUsersCount(userIds.size()));
    save(userIds);
}

void ByIssueReporterFilterOptionsWidget::save(const FlatSet<qint64> &userIds)
{
    // Reads the section afresh and replaces one field, so choices saved by other filters while
    // this popup is open are kept.
    TaskBoardConfig config = TaskBoardConfig::getFrom(m_viewContext->profile());
    config.m_selectedReportersUserIds = userIds;
    config.saveTo(m_viewContext->profile());
}

} // namespace task_board_view_impl
