#pragma once

#include "widgets/text_field/MTextField.h"

namespace admin_actions_impl {

// The account the server logs in to the SMTP server with.
class SmtpUserNameField : public MTextField
{
    Q_OBJECT

public:
    explicit SmtpUserNameField(QWidget *parent);
};

} // namespace admin_actions_impl
