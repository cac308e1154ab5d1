#pragma once

#include "widgets/text_field/MTextField.h"

class ProfileManagerNeeds;

namespace profile_manager_impl {

// The single-line profile name field of the create and rename dialogs. It validates the
// name on every change; the information button explains the name: the host's
// description when creating, the name rule when renaming.
class ProfileNameField : public MTextField
{
    Q_OBJECT

public:
    enum Mode : int {
        Create = 0,
        Rename = 1,
    };

    ProfileNameField(Mode mode, ProfileManagerNeeds *needs, QWidget *parent);
};

} // namespace profile_manager_impl
