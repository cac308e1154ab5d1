#pragma once

#include "widgets/mmenu/MMenu.h"

class MAction;

namespace options_widget_impl {

// The centred notice that a saved setting takes effect after a restart. "Got it" closes
// it; whenever it goes, the configuration's restart flag is cleared.
class AppRestartRequiredBox : public MMenu
{
public:
    explicit AppRestartRequiredBox(QWidget *parent);
    ~AppRestartRequiredBox() override;

    MAction *gotItAction() const { return m_gotItAction; }

private:
    MAction *m_gotItAction;
};

} // namespace options_widget_impl
