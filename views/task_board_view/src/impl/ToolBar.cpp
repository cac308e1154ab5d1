/*
 * Lays out the board's controls in one row, sort controls first and then a table of factories for
 * the rest. The constructor walks that table, so the order of its entries is the order on screen,
 * and adding a control takes only a new entry.
 */
#include "impl/ToolBar.h"

#include "dpi/DpiInfo.h"
#include "impl/ExportToCsvButton.h"
#include "impl/ShowByIssueAssigneeFilterButton.h"
#include "impl/ShowByIssueReporterFilterButton.h"
#include "impl/ShowByIssueStatusFilterButton.h"
#include "impl/ShowByIssueTypeFilterButton.h"
#include "impl/ShowByPriorityFilterButton.h"
#include "impl/ShowByRoomFilterButton.h"
#include "impl/SortByWidget.h"
#include "widgets/misc/ToolBarSeparatorWidget.h"

#include <QHBoxLayout>

namespace task_board_view_impl {

namespace {

// C++ gives no pointer to a constructor, so each instantiation wraps one in a plain function,
// which lets the table hold controls of different classes.
template<typename Control>
QWidget *make(ViewContext *viewContext, QWidget *parent)
{
    return new Control(viewContext, parent);
}

// The controls after the stretch, in order; a separator goes between each two.
using ControlFactory = QWidget *(*)(ViewContext *, QWidget *);
const ControlFactory FilterControls[] = {
    &make<ShowByRoomFilterButton>,          &make<ShowByIssueStatusFilterButton>,
    &make<ShowByIssueTypeFilterButton>,     &make<ShowByPriorityFilterButton>,
    &make<ShowByIssueReporterFilterButton>, &make<ShowByIssueAssigneeFilterButton>,
    &make<ExportToCsvButton>,
};

} // namespace

ToolBar::ToolBar(ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_viewContext(viewContext)
{
    const DpiInfo dpi(this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(dpi.dipToLogicalX(4), dpi.dipToLogicalX(8), dpi.dipToLogicalX(4),
                               dpi.dipToLogicalX(8));
    layout->setSpacing(dpi.dipToLogicalX(4));
    layout->addWidget(new SortByWidget(viewContext, this), 0);
    // The widgets have stretch 0, so this gap takes the spare width and pushes what follows to the
    // right edge.
    layout->addStretch(1);
    bool first = true;
    for (const ControlFactory factory : FilterControls) {
        // The separator goes in front of every control but the first: seven controls get six
        // separators.
        if (!first)
            layout->addWidget(new ToolBarSeparatorWidget(Qt::Vertical, this), 0);
        first = false;
        layout->addWidget(factory(viewContext, this), 0);
    }
}

} // namespace task_board_view_impl
