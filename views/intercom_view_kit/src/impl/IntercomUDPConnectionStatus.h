#pragma once

#include "svg_icon/SvgIcon.h"

#include <QColor>
#include <QString>

class MPalette;
class Network;

namespace intercom_view_kit_impl {

// What the intercom tool bar tells about the profile's UDP channel; an invalid colour
// means there is nothing to tell.
class IntercomUDPConnectionStatus
{
public:
    IntercomUDPConnectionStatus() = default;

    static bool needsAttention(const Network *network);
    static IntercomUDPConnectionStatus current(const Network *network, const MPalette *palette);
    static QString connectionTitle();

    QColor color;
    QString title;
    QString description;
    SvgIcon icon;
};

} // namespace intercom_view_kit_impl
