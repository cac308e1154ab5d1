/*
 * Registers the compiled icon files and loads three of them into a single object on the first call
 * of global.
 */
#include "impl/Resources.h"

#include <QtGlobal>

// Stands outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
void text_message_editor_view_initResources()
{
    Q_INIT_RESOURCE(text_message_editor_view);
}

namespace text_message_editor_view_impl {

const Resources &Resources::global()
{
    static const Resources instance;
    return instance;
}

Resources::Resources()
{
    text_message_editor_view_initResources();
    m_sendButtonIcon = SvgIcon::fromFile(QStringLiteral(":/text_message_editor_view_impl/send-button.svg"));
    m_updateButtonIcon = SvgIcon::fromFile(QStringLiteral(":/text_message_editor_view_impl/update-button.svg"));
    m_emoticonsButtonIcon = SvgIcon::fromFile(QStringLiteral(":/text_message_editor_view_impl/emoticons-button.svg"));
}

} // namespace text_message_editor_view_impl
