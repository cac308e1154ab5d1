/*
 * Records which elements a drawer has declared and answers whether one is among them. Complex
 * controls, controls and primitives need separate sets because their enum values overlap:
 * CC_SpinBox and PE_Frame are both 0.
 */
#pragma once

#include <QSet>
#include <QStyle>

namespace mstyle_impl {

// The style elements one drawer draws. Copies share their sets.
class StyleDrawerDuty
{
public:
    bool canDrawComplexControl(QStyle::ComplexControl control) const { return m_complexControls.contains(control); }
    bool canDrawControl(QStyle::ControlElement element) const { return m_controls.contains(element); }
    bool canDrawPrimitive(QStyle::PrimitiveElement element) const { return m_primitives.contains(element); }

    // Declaring an element twice has no further effect, and there is no way to withdraw one.
    void setCanDrawComplexControl(QStyle::ComplexControl control) { m_complexControls.insert(control); }
    void setCanDrawControl(QStyle::ControlElement element) { m_controls.insert(element); }
    void setCanDrawPrimitive(QStyle::PrimitiveElement element) { m_primitives.insert(element); }

private:
    QSet<QStyle::ComplexControl> m_complexControls;
    QSet<QStyle::ControlElement> m_controls;
    QSet<QStyle::PrimitiveElement> m_primitives;
};

} // namespace mstyle_impl
