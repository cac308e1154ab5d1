#pragma once

#include <QList>
#include <QStyle>

namespace mstyle_impl {

class StyleDrawer;

// The drawers of the application style in their fixed order; owns them.
class StyleDrawers
{
public:
    explicit StyleDrawers(QStyle *baseStyle);
    ~StyleDrawers();

    StyleDrawers(const StyleDrawers &) = delete;
    StyleDrawers &operator=(const StyleDrawers &) = delete;

    // The first drawer that declares the element, or null.
    StyleDrawer *findWhoCanDrawComplexControl(QStyle::ComplexControl control) const;
    StyleDrawer *findWhoCanDrawControl(QStyle::ControlElement element) const;
    StyleDrawer *findWhoCanDrawPrimitive(QStyle::PrimitiveElement element) const;

    const QList<StyleDrawer *> &drawers() const { return m_drawers; }

private:
    QList<StyleDrawer *> m_drawers;
};

} // namespace mstyle_impl
