/*
 * Sets up a text field with the label, the hint and the validator for a group chat's name. Only
 * the length is limited here: an empty name fails, a single blank passes.
 */
#include "impl/RoomNameTextField.h"

#include "impl/Msg.h"

#include "input_validators/AbstractInputValidator.h"

#include <limits>

namespace user_creation_wizard_impl {

namespace {

// At least one character, whatever the characters; blanks count.
class RoomNameInputValidator : public AbstractInputValidator
{
public:
    // The largest int as maximum means no upper limit in practice.
    explicit RoomNameInputValidator(QObject *parent)
        : AbstractInputValidator(1, std::numeric_limits<int>::max(), parent)
    {
    }
};

} // namespace

RoomNameTextField::RoomNameTextField(QWidget *parent)
    : MTextField(parent)
{
    setLabelText(Msg::groupChatName());
    setInfoText(Msg::groupChatInfo());
    setInputValidator(new RoomNameInputValidator(nullptr));
}

} // namespace user_creation_wizard_impl
