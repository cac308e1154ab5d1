#pragma once

#include "OptionsPage.h"

class MCheckBox;

namespace navigation_pane_impl {

// How the room list shows its rooms: a normal or a compact list.
class NavigationPaneOptionsPage : public OptionsPage
{
    Q_OBJECT

public:
    explicit NavigationPaneOptionsPage(OptionsWidget *optionsWidget);

    MCheckBox *normalListButton() const { return m_normalList; }
    MCheckBox *compactListButton() const { return m_compactList; }

    void load(bool fromDefaults) override;
    void save() override;

private:
    void buildControls() override;
    void layoutControls();
    void connectControls();

    MCheckBox *m_normalList = nullptr;
    MCheckBox *m_compactList = nullptr;
};

} // namespace navigation_pane_impl
