#pragma once

#include "widgets/text_field/MTextField.h"

// The server host field of login forms: a host name or an IP address.
class OmbrixServerHostField : public MTextField
{
    Q_OBJECT

public:
    explicit OmbrixServerHostField(QWidget *parent);
};
