/*
 * Turns a general text field into one for e-mail addresses by giving it a validator and a label.
 */
#include "EmailAddressField.h"

#include "impl/Msg.h"
#include "input_validators/EmailAddressInputValidator.h"

EmailAddressField::EmailAddressField(QWidget *parent)
    : MTextField(parent)
{
    setInputValidator(new EmailAddressInputValidator(nullptr));
    setLabelText(credential_fields_impl::Msg::email_address());
}
