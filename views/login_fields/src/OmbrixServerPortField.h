#pragma once

#include "widgets/text_field/MTextField.h"

// The server port field of login forms: a number from 1 to 65535.
class OmbrixServerPortField : public MTextField
{
    Q_OBJECT

public:
    explicit OmbrixServerPortField(QWidget *parent);
};
