#pragma once

#include "widgets/button/MButton.h"

class MButtonStyleBase;

namespace screen_sharing_gui_impl {

// A tool-bar button bound to an action, icon only; one that does not toggle on click
// keeps whatever check state its action has.
class ToolBarButton : public MButton
{
    Q_OBJECT

public:
    ToolBarButton(QAction *action, MButtonStyleBase *style, QWidget *parent);

    void setTogglesOnClick(bool toggles) { m_togglesOnClick = toggles; }
    bool togglesOnClick() const { return m_togglesOnClick; }

protected:
    void nextCheckState() override;

private:
    bool m_togglesOnClick = true;
};

} // namespace screen_sharing_gui_impl
