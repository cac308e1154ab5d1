#pragma once

#include "widgets/text_field/MTextField.h"

namespace user_creation_wizard_impl {

// The name of the group chat to create: any text of at least one character.
class RoomNameTextField : public MTextField
{
    Q_OBJECT

public:
    explicit RoomNameTextField(QWidget *parent);
};

} // namespace user_creation_wizard_impl
