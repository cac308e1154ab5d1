#pragma once

#include "widgets/text_field/MTextField.h"

namespace admin_actions_impl {

// The address the server's mail comes from.
class SenderEmailAddressField : public MTextField
{
    Q_OBJECT

public:
    explicit SenderEmailAddressField(QWidget *parent);
};

} // namespace admin_actions_impl
