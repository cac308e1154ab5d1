/*
 * Creates the drawers over one base style and finds the one responsible for an element. Each
 * lookup walks the list and asks the drawers' duties, which they filled in their constructors. The
 * style pointer is handed on to the drawers and not kept here.
 */
#include "mstyle/impl/StyleDrawers.h"

#include "mstyle/impl/CheckBoxDrawer.h"
#include "mstyle/impl/ComboBoxDrawer.h"
#include "mstyle/impl/FrameDrawer.h"
#include "mstyle/impl/GroupBoxDrawer.h"
#include "mstyle/impl/HeaderDrawer.h"
#include "mstyle/impl/LineEditDrawer.h"
#include "mstyle/impl/MenuBarDrawer.h"
#include "mstyle/impl/MenuDrawer.h"
#include "mstyle/impl/PushButtonDrawer.h"
#include "mstyle/impl/RadioButtonDrawer.h"
#include "mstyle/impl/ScrollBarDrawer.h"
#include "mstyle/impl/SliderDrawer.h"
#include "mstyle/impl/SpinBoxDrawer.h"
#include "mstyle/impl/TabBarDrawer.h"
#include "mstyle/impl/TabWidgetDrawer.h"
#include "mstyle/impl/ViewItemDrawer.h"

namespace mstyle_impl {

StyleDrawers::StyleDrawers(QStyle *baseStyle)
{
    // The order is part of the behaviour: if two drawers declare the same element, the earlier one
    // paints it and the later one is not asked.
    m_drawers = {
        new ComboBoxDrawer(baseStyle),   new GroupBoxDrawer(baseStyle), new SpinBoxDrawer(baseStyle),
        new RadioButtonDrawer(baseStyle), new LineEditDrawer(baseStyle), new PushButtonDrawer(baseStyle),
        new CheckBoxDrawer(baseStyle),   new HeaderDrawer(baseStyle),   new MenuBarDrawer(baseStyle),
        new MenuDrawer(baseStyle),       new ScrollBarDrawer(baseStyle), new SliderDrawer(baseStyle),
        new ViewItemDrawer(baseStyle),   new FrameDrawer(baseStyle),    new TabBarDrawer(baseStyle),
        new TabWidgetDrawer(baseStyle),
    };
}

StyleDrawers::~StyleDrawers()
{
    // Deletes through the base pointer, which is why StyleDrawer needs its virtual destructor.
    qDeleteAll(m_drawers);
}

// The result still belongs to the list and must not be deleted by the caller. Null means that no
// drawer declares the control, so it has to be checked before use.
StyleDrawer *StyleDrawers::findWhoCanDrawComplexControl(QStyle::ComplexControl control) const
{
    for (StyleDrawer *drawer : m_drawers) {
        if (drawer->duty().canDrawComplexControl(control))
            return drawer;
    }
    return nullptr;
}

StyleDrawer *StyleDrawers::findWhoCanDrawControl(QStyle::ControlElement element) const
{
    for (StyleDrawer *drawer : m_drawers) {
        if (drawer->duty().canDrawControl(element))
            return drawer;
    }
    return nullptr;
}

StyleDrawer *StyleDrawers::findWhoCanDrawPrimitive(QStyle::PrimitiveElement element) const
{
    for (StyleDrawer *drawer : m_drawers) {
        if (drawer->duty().canDrawPrimitive(element))
            return drawer;
    }
    return nullptr;
}

} // namespace mstyle_impl
