/*
 * Registers the module's compiled-in files with Qt on first use, before the path of the test sound
 * is handed out.
 */
#include "impl/Resources.h"

#include <QtGlobal>

// Stands outside the namespace because Q_INIT_RESOURCE can't be used inside one.
static void initMediaDeviceViewKitResources()
{
    Q_INIT_RESOURCE(media_device_view_kit_impl);
}

namespace media_device_view_kit_impl {

Resources::Resources()
{
    initMediaDeviceViewKitResources();
}

const Resources &Resources::global()
{
    // A function-local static is built once, on the first call, even with several threads.
    static const Resources instance;
    return instance;
}

QString Resources::testSoundResourceName()
{
    // Called for its effect: the path below can be opened only after the registration.
    global();
    return QStringLiteral(":/media_device_view_kit_impl/test.wav");
}

} // namespace media_device_view_kit_impl
