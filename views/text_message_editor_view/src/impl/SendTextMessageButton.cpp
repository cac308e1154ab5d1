/*
 * Gives the button one of three looks, picked by display mode from a constant table; until the
 * first valid setDisplayMode call the mode is -1 and no icon or tool tip is set here.
 */
#include "impl/SendTextMessageButton.h"

#include "impl/Msg.h"
#include "impl/Resources.h"
#include "widgets/button/MButtonStyle.h"

#include <array>

namespace text_message_editor_view_impl {

namespace {

struct ModeLook
{
    const SvgIcon Resources::*icon;
    QString (*toolTip)();
};

// Indexed by DisplayMode, so the rows must keep the enumeration's order: mode 1 gives the update
// icon. Member and function pointers put off loading the icons and texts until a mode is set.
const std::array<ModeLook, 3> modeLooks = {{
    {&Resources::m_sendButtonIcon, &Msg::send},
    {&Resources::m_updateButtonIcon, &Msg::update},
    {&Resources::m_sendButtonIcon, &Msg::reply},
}};

} // namespace

SendTextMessageButton::SendTextMessageButton(QWidget *parent) : MButton(parent)
{
    setStyle(MButtonStyleRound::global());
    setFocusPolicy(Qt::NoFocus);
    setObjectName(QStringLiteral("SendButton"));
}

void SendTextMessageButton::setDisplayMode(int displayMode)
{
    if (displayMode < 0 || displayMode >= int(modeLooks.size()))
        return;
    m_displayMode = displayMode;
    const ModeLook &look = modeLooks[size_t(displayMode)];
    setIcon(Resources::global().*look.icon);
    setToolTip(look.toolTip());
}

} // namespace text_message_editor_view_impl
