/*
 * Lays out the sort label, the criterion button and the order button in a row and passes the view
 * context on to both buttons.
 */
#include "impl/SortByWidget.h"

#include "impl/Msg.h"
#include "impl/SelectSortCriterionButton.h"
#include "impl/ToggleSortOrderButton.h"
#include "widgets/label/MLabel.h"

#include <QHBoxLayout>

namespace task_board_view_impl {

SortByWidget::SortByWidget(ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_criterionButton(nullptr)
    , m_orderButton(nullptr)
{
    auto *label = new MLabel(Msg::sort() + QStringLiteral(": "), this);
    m_criterionButton = new SelectSortCriterionButton(viewContext, this);
    m_orderButton = new ToggleSortOrderButton(viewContext, this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The parts follow one another without a gap; the space after the colon is what sets the label
    // off.
    layout->setSpacing(0);
    layout->addWidget(label, 0, Qt::AlignVCenter);
    layout->addWidget(m_criterionButton, 0, Qt::AlignVCenter);
    layout->addWidget(m_orderButton, 0, Qt::AlignVCenter);
}

} // namespace task_board_view_impl
