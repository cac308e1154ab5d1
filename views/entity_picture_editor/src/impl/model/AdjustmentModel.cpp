/*
 * Keeps one adjustment's value and announces its changes on the owning model. User input and
 * resets decide whether anything changes and maintain the modified flag, then pass through one
 * store that snapshots all adjustments on both sides of the assignment.
 */
#include "impl/model/AdjustmentModel.h"

#include "impl/common/AdjustmentInfo.h"
#include "impl/model/AdjustmentsModel.h"
#include "impl/model/Model.h"

namespace entity_picture_editor_impl {

AdjustmentModel::AdjustmentModel(Model *model, AdjustmentType adjustmentType, QObject *parent)
    : QObject(parent)
    , m_model(model)
    , m_adjustmentType(adjustmentType)
    , m_value(AdjustmentInfo::getAdjustmentInfo(adjustmentType)->defaultValue)
{
}

void AdjustmentModel::setValue(int value)
{
    const AdjustmentInfo *info = AdjustmentInfo::getAdjustmentInfo(m_adjustmentType);
    // In a range of 100 to 250, 300 becomes 250; a second 300 then announces nothing.
    const int clamped = qMax(qMin(value, info->maximumValue), info->minimumValue);
    if (clamped == m_value)
        return;
    m_isModified = true;
    setValueAndEmitEvent(clamped);
}

void AdjustmentModel::setValueAndEmitEvent(int value)
{
    const AdjustmentsSnapshot before = m_model->adjustmentsModel()->adjustmentsSnapshot();
    m_value = value;
    const AdjustmentsSnapshot after = m_model->adjustmentsModel()->adjustmentsSnapshot();
    emit m_model->modelEvent(AdjustmentsChangedModelEvent(after, before));
}

void AdjustmentModel::reset()
{
    // Cleared before the comparison, so a value the user moved back to the default also loses its
    // mark.
    m_isModified = false;
    const int defaultValue = AdjustmentInfo::getAdjustmentInfo(m_adjustmentType)->defaultValue;
    if (m_value != defaultValue)
        setValueAndEmitEvent(defaultValue);
}

} // namespace entity_picture_editor_impl
