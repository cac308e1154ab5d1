/*
 * Sets up the text field for a server host with a host name validator, a translated caption and a
 * help text.
 */
#include "OmbrixServerHostField.h"

#include "LoginHelp.h"
#include "impl/Msg.h"
#include "input_validators/HostNameInputValidator.h"

using login_fields_impl::Msg;

OmbrixServerHostField::OmbrixServerHostField(QWidget *parent) : MTextField(parent)
{
    setInputValidator(new HostNameInputValidator(nullptr));
    setLabelText(Msg::server_host());
    setInfoText(LoginHelp::infoText(Msg::server_host_info()));
}
