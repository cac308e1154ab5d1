/*
 * Keeps the row's controls at hand, so that refresh() can update the slider and the value field
 * while the icon and the unit stay as built.
 */
#pragma once

#include "impl/adjustments/AdjustmentView.h"

class QLabel;
class SvgIconWidget;

namespace entity_picture_editor_impl {

class ValueSlider;
class ValueView;

// One row of the full-size presentation: icon, slider, editable value, unit.
class AdjustmentDefaultView : public AdjustmentView
{
public:
    AdjustmentDefaultView(AdjustmentType adjustmentType, Model *model, QWidget *parent);

    void refresh() override;

    ValueSlider *valueSlider() const { return m_valueSlider; }
    ValueView *valueView() const { return m_valueView; }
    QLabel *suffixLabel() const { return m_suffixLabel; }

private:
    // The controls are created with this widget as their parent, so Qt deletes them with the row.
    SvgIconWidget *m_iconWidget;
    ValueSlider *m_valueSlider;
    ValueView *m_valueView;
    QLabel *m_suffixLabel;
};

} // namespace entity_picture_editor_impl
