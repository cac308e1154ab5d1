#pragma once

#include "widgets/text_field/MTextField.h"

namespace admin_actions_impl {

// The SMTP server's port, 1 to 65535.
class SmtpServerPortField : public MTextField
{
    Q_OBJECT

public:
    explicit SmtpServerPortField(QWidget *parent);
};

} // namespace admin_actions_impl
