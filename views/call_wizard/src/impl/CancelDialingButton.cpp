/*
 * Gives a button the on-hook phone icon, the large red style and its tool tip; it handles no click
 * itself.
 */
#include "impl/CancelDialingButton.h"

#include "IntercomButtonStyle.h"
#include "glyphs/Glyphs.h"
#include "impl/Msg.h"

namespace call_wizard_impl {

CancelDialingButton::CancelDialingButton(QWidget *parent)
    : MButton(Glyphs::phoneOnHookFilled(), parent)
{
    setStyle(IntercomButtonStyle::redLarge());
    setToolTip(Msg::cancel_dialing());
}

} // namespace call_wizard_impl
