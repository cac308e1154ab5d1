/*
 * Gives a text field its object name and label and attaches a host name validator, so the input is
 * checked as a host.
 */
#include "impl/smtp_server_options/SmtpServerHostField.h"

#include "impl/Msg.h"

#include "input_validators/HostNameInputValidator.h"

namespace admin_actions_impl {

SmtpServerHostField::SmtpServerHostField(QWidget *parent) : MTextField(parent)
{
    setObjectName(QStringLiteral("smtpServerHostField"));
    setLabelText(Msg::smtpServerHost());
    setInputValidator(new HostNameInputValidator());
}

} // namespace admin_actions_impl
