#pragma once

#include "svg_icon/SvgIcon.h"

// Registers the module's compiled resources (":/text_message_editor_view_impl/").
void text_message_editor_view_initResources();

namespace text_message_editor_view_impl {

// The composer's own icons, loaded once.
class Resources
{
public:
    static const Resources &global();

    SvgIcon m_sendButtonIcon;
    SvgIcon m_updateButtonIcon;
    SvgIcon m_emoticonsButtonIcon;

private:
    Resources();
};

} // namespace text_message_editor_view_impl
