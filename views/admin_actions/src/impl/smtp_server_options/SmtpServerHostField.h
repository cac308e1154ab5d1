#pragma once

#include "widgets/text_field/MTextField.h"

namespace admin_actions_impl {

// The SMTP server's host name.
class SmtpServerHostField : public MTextField
{
    Q_OBJECT

public:
    explicit SmtpServerHostField(QWidget *parent);
};

} // namespace admin_actions_impl
