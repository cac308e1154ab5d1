#pragma once

#include <QString>

namespace media_device_view_kit_impl {

// The module's compiled-in files under ":/media_device_view_kit_impl/".
class Resources
{
public:
    static const Resources &global();
    // 16-bit mono PCM at 44,100 Hz, about 2.1 s: the notification speaker's test.
    static QString testSoundResourceName();

private:
    Resources();
};

} // namespace media_device_view_kit_impl
