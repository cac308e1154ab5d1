/*
 * Owns the adjustments' value objects and combines them into snapshots and a joint reset. A single
 * change asks for a snapshot here before and after its store, while a joint reset mutes the shared
 * model and sends one event itself.
 */
#include "impl/model/AdjustmentsModel.h"

#include "impl/model/AdjustmentModel.h"
#include "impl/model/Model.h"

#include <QSignalBlocker>

namespace entity_picture_editor_impl {

AdjustmentsModel::AdjustmentsModel(Model *model, QObject *parent)
    : QObject(parent)
    , m_model(model)
{
    for (AdjustmentType type : AdjustmentType::allTypes())
        m_adjustmentModels.insert(type, new AdjustmentModel(model, type, this));
}

AdjustmentModel *AdjustmentsModel::getAdjustmentModel(AdjustmentType type) const
{
    return m_adjustmentModels.value(type, nullptr);
}

int AdjustmentsModel::valueOf(AdjustmentType type) const
{
    const AdjustmentModel *model = getAdjustmentModel(type);
    return model ? model->value() : 0;
}

AdjustmentsSnapshot AdjustmentsModel::adjustmentsSnapshot() const
{
    // The arguments are all plain integers, so a swapped pair would still compile; the order must
    // match the snapshot's constructor.
    return AdjustmentsSnapshot(valueOf(AdjustmentType::Brightness), valueOf(AdjustmentType::Contrast),
                               valueOf(AdjustmentType::Hue), valueOf(AdjustmentType::Saturation),
                               valueOf(AdjustmentType::Lightness), valueOf(AdjustmentType::Rotation),
                               valueOf(AdjustmentType::Zoom));
}

bool AdjustmentsModel::isModified() const
{
    for (const AdjustmentModel *model : m_adjustmentModels) {
        if (model->isModified())
            return true;
    }
    return false;
}

void AdjustmentsModel::reset()
{
    // Goes by the flags, so a value stored only through setValueAndEmitEvent does not trigger a
    // reset.
    if (!isModified())
        return;
    const AdjustmentsSnapshot before = adjustmentsSnapshot();
    {
        // The single resets announce nothing; one event follows for all of them.
        const QSignalBlocker blocker(m_model);
        for (AdjustmentType type : AdjustmentType::allTypes())
            m_adjustmentModels.value(type)->reset();
    }
    // Sent after the blocker's scope ends, or it would be muted too. A value changed and moved
    // back still counts as modified, so both snapshots may be equal.
    emit m_model->modelEvent(AdjustmentsChangedModelEvent(adjustmentsSnapshot(), before));
}

} // namespace entity_picture_editor_impl
