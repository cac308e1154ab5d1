/*
 * Makes the registration text look and act like a link: clickable, elided when narrow, with a hand
 * cursor.
 */
#include "impl/UserSelfRegistrationLabel.h"

#include "impl/Msg.h"

namespace user_login_dialog_impl {

UserSelfRegistrationLabel::UserSelfRegistrationLabel(QWidget *parent) : MLabel(Msg::register_label(), parent)
{
    setClickable(true);
    setTextElidingEnabled(true);
    setCursor(Qt::PointingHandCursor);
}

} // namespace user_login_dialog_impl
