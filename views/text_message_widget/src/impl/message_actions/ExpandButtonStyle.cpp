/*
 * Pads the button's icon evenly on opposite sides to fill a 40 dip square.
 */
#include "impl/message_actions/ExpandButtonStyle.h"

#include <cmath>

namespace text_message_widget_impl {

QMargins ExpandButtonStyle::paddingInDip() const
{
    const QSize icon = iconSizeInDip();
    // A 24 dip icon gets (40 - 24) / 2 = 8 on each side.
    const int horizontal = static_cast<int>(std::round((40 - icon.width()) / 2.0));
    const int vertical = static_cast<int>(std::round((40 - icon.height()) / 2.0));
    return QMargins(horizontal, vertical, horizontal, vertical);
}

} // namespace text_message_widget_impl
