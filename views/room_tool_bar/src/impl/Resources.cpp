#include "impl/Resources.h"

#include <QString>
#include <QtGlobal>

// At global scope: the bundle's registration function is a global one.
static void initResources()
{
    Q_INIT_RESOURCE(room_tool_bar_impl);
}

namespace {

// Registered at start-up like every module's resources; global() registers again on first
// use, which Qt ignores for a registered bundle.
const bool resourcesRegistered = (initResources(), true);

SvgIcon icon(const char *fileName)
{
    return SvgIcon::fromFile(QStringLiteral(":/room_tool_bar_impl/") + QLatin1String(fileName));
}

} // namespace

namespace room_tool_bar_impl {

Resources::Resources()
{
    initResources();
    showRoomSidebar = icon("show-room-sidebar-icon.svg");
    hideRoomSidebar = icon("hide-room-sidebar-icon.svg");
}

const Resources *Resources::global()
{
    static const Resources resources;
    return &resources;
}

} // namespace room_tool_bar_impl
