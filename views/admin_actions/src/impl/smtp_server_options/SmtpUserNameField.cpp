/*
 * Gives a text field its object name and label and attaches a user name validator for the SMTP
 * account.
 */
#include "impl/smtp_server_options/SmtpUserNameField.h"

#include "impl/Msg.h"

#include "input_validators/UserNameInputValidator.h"

namespace admin_actions_impl {

SmtpUserNameField::SmtpUserNameField(QWidget *parent) : MTextField(parent)
{
    setObjectName(QStringLiteral("smtpUserNameField"));
    setLabelText(Msg::smtpUsername());
    setInputValidator(new UserNameInputValidator());
}

} // namespace admin_actions_impl
