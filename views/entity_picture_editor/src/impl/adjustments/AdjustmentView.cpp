/*
 * Ties one adjustment's controls to the model's events. A change of the adjustments calls the
 * virtual refresh(), a change of the original picture re-evaluates whether the controls are
 * enabled, and other events are ignored.
 */
#include "impl/adjustments/AdjustmentView.h"

#include "impl/model/AdjustmentsModel.h"
#include "impl/model/Model.h"
#include "impl/model/PictureModel.h"

namespace entity_picture_editor_impl {

AdjustmentView::AdjustmentView(AdjustmentType adjustmentType, Model *model, QWidget *parent)
    : QWidget(parent)
    , m_adjustmentType(adjustmentType)
    , m_model(model)
{
    // refresh() is not called here, since a subclass's override cannot run before the subclass is
    // constructed; the subclasses read the first value themselves.
    updateVisibility();
    connect(m_model, &Model::modelEvent, this, &AdjustmentView::onModelEvent);
}

void AdjustmentView::refresh() {}

AdjustmentModel *AdjustmentView::adjustmentModel() const
{
    return m_model->adjustmentsModel()->getAdjustmentModel(m_adjustmentType);
}

void AdjustmentView::updateVisibility()
{
    // Only the enabled state changes; without a picture the controls still take their place on
    // screen.
    setEnabled(!m_model->pictureModel()->originalPicture().isNull());
}

void AdjustmentView::onModelEvent(const ModelEvent &event)
{
    if (event.type() == ModelEventType::AdjustmentsChanged)
        refresh();
    else if (event.type() == ModelEventType::OriginalPictureChanged)
        updateVisibility();
}

} // namespace entity_picture_editor_impl
