#pragma once

#include "widgets/button/MButton.h"

namespace call_wizard_impl {

// The red button that stops a dialing; the page connects its click.
class CancelDialingButton : public MButton
{
    Q_OBJECT

public:
    explicit CancelDialingButton(QWidget *parent);
};

} // namespace call_wizard_impl
