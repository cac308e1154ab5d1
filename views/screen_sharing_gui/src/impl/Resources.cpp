/*
 * Builds the module's icon holder once, on the first globalInstance() call, registering the
 * resources before loading from them.
 */
#include "impl/Resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE doesn't work inside a namespace, hence this global function.
static void registerScreenSharingGuiResources()
{
    Q_INIT_RESOURCE(screen_sharing_gui);
}

namespace screen_sharing_gui_impl {

Resources::Resources()
{
    registerScreenSharingGuiResources();
    m_mousePointerIcon = SvgIcon::fromFile(QStringLiteral(":/screen_sharing_gui_impl/mouse_pointer.svg"));
}

Resources *Resources::globalInstance()
{
    static Resources resources;
    return &resources;
}

} // namespace screen_sharing_gui_impl
