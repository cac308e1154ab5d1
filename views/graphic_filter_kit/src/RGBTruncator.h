#pragma once

#include <QtGlobal>

namespace graphic_filter_kit {

class RGBTruncator
{
public:
    RGBTruncator() = delete;

    // The value held to one 8-bit channel: 0 below, 255 above.
    static quint8 truncateRGB(int value) { return value < 0 ? 0 : (value > 255 ? 255 : quint8(value)); }
};

} // namespace graphic_filter_kit
