/*
 * Loads the module's icons once, on the first call of global().
 */
#include "impl/Resources.h"

// Stays outside the namespace, as Q_INIT_RESOURCE requires; it must run before an icon is read.
static void initNavigationPaneResources()
{
    Q_INIT_RESOURCE(navigation_pane_impl);
}

namespace navigation_pane_impl {

Resources::Resources()
{
    initNavigationPaneResources();
    optionsPageIcon = SvgIcon::fromFile(QStringLiteral(":/navigation_pane_impl/options-page-icon.svg"));
}

const Resources &Resources::global()
{
    static const Resources instance;
    return instance;
}

} // namespace navigation_pane_impl
