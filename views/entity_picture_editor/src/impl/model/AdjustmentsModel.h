#pragma once

#include "impl/common/AdjustmentType.h"
#include "impl/common/AdjustmentsSnapshot.h"

#include <QHash>
#include <QObject>

namespace entity_picture_editor_impl {

class AdjustmentModel;
class Model;

// One AdjustmentModel per adjustment type.
class AdjustmentsModel : public QObject
{
    Q_OBJECT

public:
    AdjustmentsModel(Model *model, QObject *parent);

    // Null for a type the model does not hold.
    AdjustmentModel *getAdjustmentModel(AdjustmentType type) const;
    AdjustmentsSnapshot adjustmentsSnapshot() const;
    bool isModified() const;

    // Back to the defaults with one event, when anything was modified.
    void reset();

private:
    int valueOf(AdjustmentType type) const;

    Model *m_model;
    QHash<AdjustmentType, AdjustmentModel *> m_adjustmentModels;
};

} // namespace entity_picture_editor_impl
