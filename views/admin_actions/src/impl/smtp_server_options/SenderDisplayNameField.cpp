/*
 * Gives a text field its object name and translated label; it sets no input validator of its own.
 */
#include "impl/smtp_server_options/SenderDisplayNameField.h"

#include "impl/Msg.h"

namespace admin_actions_impl {

SenderDisplayNameField::SenderDisplayNameField(QWidget *parent) : MTextField(parent)
{
    setObjectName(QStringLiteral("senderDisplayNameField"));
    setLabelText(Msg::senderDisplayName());
}

} // namespace admin_actions_impl
