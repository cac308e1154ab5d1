#pragma once

#include "impl/common/AdjustmentType.h"

#include <QWidget>

namespace entity_picture_editor_impl {

class AdjustmentModel;
class Model;
class ModelEvent;

// The common base of one adjustment's controls: disabled while there is no picture,
// refreshed from the model after every change of any adjustment.
class AdjustmentView : public QWidget
{
public:
    AdjustmentView(AdjustmentType adjustmentType, Model *model, QWidget *parent);

    // Brings the controls to the model's current value.
    virtual void refresh();

    AdjustmentType adjustmentType() const { return m_adjustmentType; }
    AdjustmentModel *adjustmentModel() const;
    void updateVisibility();
    void onModelEvent(const ModelEvent &event);

protected:
    AdjustmentType m_adjustmentType;
    Model *m_model;
};

} // namespace entity_picture_editor_impl
