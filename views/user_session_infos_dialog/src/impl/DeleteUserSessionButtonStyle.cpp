/*
 * Supplies the one style object that delete buttons share, and picks its red by palette.
 */
#include "impl/DeleteUserSessionButtonStyle.h"

#include "palette/MPalette.h"
#include "widgets/button/MButton.h"

namespace user_session_infos_dialog_impl {

DeleteUserSessionButtonStyle *DeleteUserSessionButtonStyle::global()
{
    static auto *style = new DeleteUserSessionButtonStyle(nullptr);
    return style;
}

QColor DeleteUserSessionButtonStyle::textColor(const MButton *button) const
{
    // Dark palettes get the full red, others the deeper 208.
    return MPalette::instance(button)->isDark() ? QColor(255, 0, 0) : QColor(208, 0, 0);
}

} // namespace user_session_infos_dialog_impl
