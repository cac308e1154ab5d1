/*
 * Creates one view per adjustment and arranges them as a row. When a view reports a new state, the
 * row is rebuilt and the views are shown or hidden: opening one leaves it alone in the row, and
 * closing it brings the others back.
 */
#include "impl/adjustments/AdjustmentsMinifiedViewWidget.h"

#include "impl/adjustments/AdjustmentMinifiedView.h"

#include "dpi/DpiInfo.h"

#include <QHBoxLayout>

namespace entity_picture_editor_impl {

AdjustmentsMinifiedViewWidget::AdjustmentsMinifiedViewWidget(Model *model, QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    for (AdjustmentType type : AdjustmentType::allTypes()) {
        auto *view = new AdjustmentMinifiedView(type, model, this);
        m_adjustmentViews.append(view);
        connect(view, &AdjustmentMinifiedView::stateChanged, this,
                &AdjustmentsMinifiedViewWidget::onAdjustmentViewStateChanged);
    }
    relayout(true);
}

void AdjustmentsMinifiedViewWidget::relayout(bool withStretches)
{
    // A widget accepts a new layout only once the old one is gone. Deleting a layout leaves its
    // widgets alive as children of this one; on the first call there is none and delete does
    // nothing.
    delete layout();
    auto *row = new QHBoxLayout(this);
    row->setSpacing(DpiInfo(this).dipToLogicalX(12));
    row->setContentsMargins(0, 0, 0, 0);
    // The two stretches centre the icons. Without them an opened view can grow over the full
    // width.
    if (withStretches)
        row->addStretch();
    for (AdjustmentMinifiedView *view : std::as_const(m_adjustmentViews))
        row->addWidget(view);
    if (withStretches)
        row->addStretch();
}

void AdjustmentsMinifiedViewWidget::onAdjustmentViewStateChanged(AdjustmentMinifiedViewState state)
{
    const bool collapsed = state == AdjustmentMinifiedViewState::Collapsed;
    relayout(collapsed);
    // Relies on one view being open at a time, which holds for clicks because the others are
    // hidden meanwhile. If the second of three opens, its state alone equals ControlsShown, so the
    // first and third disappear.
    for (AdjustmentMinifiedView *view : std::as_const(m_adjustmentViews))
        view->setVisible(collapsed || view->state() == state);
}

} // namespace entity_picture_editor_impl
