/*
 * Sets up the text field for a server port with a port number validator, a translated caption and
 * a help text.
 */
#include "OmbrixServerPortField.h"

#include "LoginHelp.h"
#include "impl/Msg.h"
#include "input_validators/PortNumberInputValidator.h"

using login_fields_impl::Msg;

OmbrixServerPortField::OmbrixServerPortField(QWidget *parent) : MTextField(parent)
{
    setInputValidator(new PortNumberInputValidator(nullptr));
    setLabelText(Msg::server_port());
    setInfoText(LoginHelp::infoText(Msg::server_port_info()));
}
