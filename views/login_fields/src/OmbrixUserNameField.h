#pragma once

#include "widgets/text_field/MTextField.h"

// The user name field of login and account forms: 1 to 128 printable ASCII characters.
class OmbrixUserNameField : public MTextField
{
    Q_OBJECT

public:
    explicit OmbrixUserNameField(QWidget *parent);
};
