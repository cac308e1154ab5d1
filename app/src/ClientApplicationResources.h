#pragma once

#include <QIcon>
#include <QImage>

// The application's own artwork, drawn in code.
class ClientApplicationResources
{
public:
    // The 32 by 32 logo the tray icon draws its state over.
    static QImage trayBaseImage();
    // The window icon: the logo at 32, 64, 128 and 256 pixels.
    static QIcon applicationIcon();
};
