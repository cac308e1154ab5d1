#pragma once

#include "widgets/text_field/MTextField.h"

// A labelled field that accepts one e-mail address.
class EmailAddressField : public MTextField
{
    Q_OBJECT

public:
    explicit EmailAddressField(QWidget *parent);
};
