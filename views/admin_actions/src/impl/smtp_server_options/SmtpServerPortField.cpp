/*
 * Gives a text field its object name and label and attaches a port number validator;
 * SmtpServerOptionsForm::saveTo converts the text.
 */
#include "impl/smtp_server_options/SmtpServerPortField.h"

#include "impl/Msg.h"

#include "input_validators/PortNumberInputValidator.h"

namespace admin_actions_impl {

SmtpServerPortField::SmtpServerPortField(QWidget *parent) : MTextField(parent)
{
    setObjectName(QStringLiteral("smtpServerPortField"));
    setLabelText(Msg::smtpServerPort());
    setInputValidator(new PortNumberInputValidator());
}

} // namespace admin_actions_impl
