/*
 * Gives a text field its object name and label and attaches an e-mail address validator, so the
 * input is checked as an address.
 */
#include "impl/smtp_server_options/SenderEmailAddressField.h"

#include "impl/Msg.h"

#include "input_validators/EmailAddressInputValidator.h"

namespace admin_actions_impl {

SenderEmailAddressField::SenderEmailAddressField(QWidget *parent) : MTextField(parent)
{
    setObjectName(QStringLiteral("senderEmailAddressField"));
    setLabelText(Msg::senderEmailAddress());
    setInputValidator(new EmailAddressInputValidator());
}

} // namespace admin_actions_impl
