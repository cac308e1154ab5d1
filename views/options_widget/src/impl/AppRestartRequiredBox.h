#pragma once

#include "widgets/popup_box/PopupBox.h"

class MButton;

namespace options_widget_impl {

// The centred notice that a saved setting takes effect after a restart. "Got it" closes
// it; whenever it goes, the configuration's restart flag is cleared.
class AppRestartRequiredBox : public PopupBox
{
    Q_OBJECT

public:
    explicit AppRestartRequiredBox(QWidget *parent);
    ~AppRestartRequiredBox() override;

    MButton *gotItButton() const { return m_gotItButton; }

private:
    MButton *m_gotItButton;
};

} // namespace options_widget_impl
