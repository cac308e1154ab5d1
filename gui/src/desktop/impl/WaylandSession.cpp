/*
 * Matches the session type in any letter case; a non-empty display suffices.
 */
#include "desktop/impl/WaylandSession.h"

bool isWaylandSessionEnvironment(const QString &xdgSessionType, const QString &waylandDisplay)
{
    return xdgSessionType.toLower().contains(QLatin1String("wayland")) || !waylandDisplay.isEmpty();
}
