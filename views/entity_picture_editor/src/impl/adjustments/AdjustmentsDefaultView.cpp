/*
 * Stacks one row for each adjustment type, in the order allTypes() gives them; the rows then
 * follow the model on their own.
 */
#include "impl/adjustments/AdjustmentsDefaultView.h"

#include "impl/adjustments/AdjustmentDefaultView.h"

#include "dpi/DpiInfo.h"

#include <QVBoxLayout>

namespace entity_picture_editor_impl {

AdjustmentsDefaultView::AdjustmentsDefaultView(Model *model, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setSpacing(DpiInfo(this).dipToLogicalY(24));
    // The style's margins are kept except on the right, where the rows run up to the edge.
    QMargins margins = column->contentsMargins();
    margins.setRight(0);
    column->setContentsMargins(margins);
    for (AdjustmentType type : AdjustmentType::allTypes())
        column->addWidget(new AdjustmentDefaultView(type, model, this));
    // Takes up spare height, so that the rows stay together at the top.
    column->addStretch();
}

} // namespace entity_picture_editor_impl
