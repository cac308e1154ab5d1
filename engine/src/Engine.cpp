#include "Engine.h"

#include <QCoreApplication>

bool Engine::isClientSide()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application && application->inherits("QGuiApplication");
}
