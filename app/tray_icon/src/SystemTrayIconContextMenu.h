#pragma once

#include "widgets/mmenu/ContextMenuBase.h"

class SystemTrayIcon;

// Show / Hide, a separator and Quit; made anew for each right click.
class SystemTrayIconContextMenu : public ContextMenuBase
{
    Q_OBJECT

public:
    explicit SystemTrayIconContextMenu(SystemTrayIcon *trayIcon);
};
