#pragma once

#include "widgets/button/MButtonStyle.h"

namespace user_session_infos_dialog_impl {

// The light button style with a red text and icon.
class DeleteUserSessionButtonStyle : public MButtonStyleLight
{
    Q_OBJECT

public:
    using MButtonStyleLight::MButtonStyleLight;
    // Shared by every delete button; lives until the process ends.
    static DeleteUserSessionButtonStyle *global();

    QColor textColor(const MButton *button) const override;
};

} // namespace user_session_infos_dialog_impl
