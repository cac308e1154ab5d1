/*
 * Sets up a slider from the adjustment's limits and its current model value, then passes later
 * changes on to the model.
 */
#include "impl/adjustments/ValueSlider.h"

#include "impl/common/AdjustmentInfo.h"
#include "impl/model/AdjustmentModel.h"

namespace entity_picture_editor_impl {

ValueSlider::ValueSlider(AdjustmentModel *adjustmentModel, QWidget *parent)
    : QSlider(Qt::Horizontal, parent)
{
    const AdjustmentInfo *info = AdjustmentInfo::getAdjustmentInfo(adjustmentModel->adjustmentType());
    // Comes before setValue(), which clamps to the range in force, and the connection comes last
    // so that neither call writes into the model.
    setRange(info->minimumValue, info->maximumValue);
    setTickInterval(1);
    setValue(adjustmentModel->value());
    connect(this, &QSlider::valueChanged, adjustmentModel, &AdjustmentModel::setValue);
}

} // namespace entity_picture_editor_impl
