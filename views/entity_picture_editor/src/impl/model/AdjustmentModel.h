#pragma once

#include "impl/common/AdjustmentType.h"

#include <QObject>

namespace entity_picture_editor_impl {

class Model;

// The value of one adjustment, held within the adjustment's range.
class AdjustmentModel : public QObject
{
    Q_OBJECT

public:
    AdjustmentModel(Model *model, AdjustmentType adjustmentType, QObject *parent);

    AdjustmentType adjustmentType() const { return m_adjustmentType; }
    int value() const { return m_value; }
    // The user changed the value since the last reset.
    bool isModified() const { return m_isModified; }

    // Stores the value without clamping and without touching the modified flag.
    void setValueAndEmitEvent(int value);

public slots:
    // Clamped to the range; an unchanged value changes nothing.
    void setValue(int value);
    void reset();

private:
    Model *m_model;
    AdjustmentType m_adjustmentType;
    int m_value;
    bool m_isModified = false;
};

} // namespace entity_picture_editor_impl
