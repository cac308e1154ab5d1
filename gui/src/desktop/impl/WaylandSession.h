#pragma once

#include <QString>

// The Wayland decision of DesktopUtil::isWayland from the two environment values.
bool isWaylandSessionEnvironment(const QString &xdgSessionType, const QString &waylandDisplay);
