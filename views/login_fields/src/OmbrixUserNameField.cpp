/*
 * Sets up the text field for a user name with its own validator, a translated caption and a help
 * text.
 */
#include "OmbrixUserNameField.h"

#include "LoginHelp.h"
#include "impl/Msg.h"
#include "input_validators/UserNameInputValidator.h"

using login_fields_impl::Msg;

OmbrixUserNameField::OmbrixUserNameField(QWidget *parent) : MTextField(parent)
{
    setInputValidator(new UserNameInputValidator(nullptr));
    setLabelText(Msg::username());
    setInfoText(LoginHelp::infoText(Msg::username_info()));
}
