/*
 * Sets up a text field for profile names with a label, a validator parented to the field and, in
 * Create mode with a non-null needs, the host's description.
 */
#include "impl/ProfileNameField.h"

#include "ProfileManagerNeeds.h"
#include "impl/Msg.h"
#include "impl/ProfileNameInputValidator.h"

namespace profile_manager_impl {

ProfileNameField::ProfileNameField(Mode mode, ProfileManagerNeeds *needs, QWidget *parent)
    : MTextField(SingleLineEditor, parent)
{
    setLabelText(Msg::profile_name());
    setInputValidator(new ProfileNameInputValidator(this));
    if (mode == Create && needs)
        setInfoText(needs->createProfileDescription());
}

} // namespace profile_manager_impl
