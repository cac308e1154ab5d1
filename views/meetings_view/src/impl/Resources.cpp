/*
 * Registers the compiled-in icons and loads them into one shared object, built on the first call
 * of global().
 */
#include "impl/Resources.h"

#include <QString>

void meetings_view_impl_initResources()
{
    // Q_INIT_RESOURCE does not work inside a namespace, hence the global function.
    Q_INIT_RESOURCE(meetings_view_impl);
}

namespace meetings_view_impl {

const Resources &Resources::global()
{
    static const Resources resources;
    return resources;
}

Resources::Resources()
{
    // Must precede the loads, whose paths lie in these resources.
    meetings_view_impl_initResources();
    const QString root = QStringLiteral(":/meetings_view_impl/");
    m_scrollOneDayForward.load(root + QStringLiteral("scroll-one-day-forward.svg"));
    m_scrollOneDayBackward.load(root + QStringLiteral("scroll-one-day-backward.svg"));
    m_scrollToBeginning.load(root + QStringLiteral("scroll-to-beginning.svg"));
    m_scrollToEnd.load(root + QStringLiteral("scroll-to-end.svg"));
}

} // namespace meetings_view_impl
