#pragma once

#include "widgets/text_field/MTextField.h"

namespace admin_actions_impl {

// The name the server's mail comes from.
class SenderDisplayNameField : public MTextField
{
    Q_OBJECT

public:
    explicit SenderDisplayNameField(QWidget *parent);
};

} // namespace admin_actions_impl
