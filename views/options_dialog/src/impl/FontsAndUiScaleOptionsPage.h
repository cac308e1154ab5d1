#pragma once

#include "OptionsPage.h"

class MGroupBox;
class ZoomAndFontWidget;

namespace options_dialog_impl {

class FontEngineTypeWidget;
class UiScaleWidget;

// The font family and zoom of text messages and of monospaced text. The UI scale and
// the font engine have hidden groups: they only travel through load and save, and a
// change of either asks for a restart.
class FontsAndUiScaleOptionsPage : public OptionsPage
{
    Q_OBJECT

public:
    explicit FontsAndUiScaleOptionsPage(OptionsWidget *optionsWidget);

    void load(bool fromDefaults) override;
    void save() override;

    ZoomAndFontWidget *textMessageFont() const { return m_textMessageFont; }
    ZoomAndFontWidget *monospacedFont() const { return m_monospacedFont; }
    UiScaleWidget *uiScale() const { return m_uiScale; }
    FontEngineTypeWidget *fontEngine() const { return m_fontEngine; }
    MGroupBox *textMessageFontGroup() const { return m_groups[0]; }
    MGroupBox *monospacedFontGroup() const { return m_groups[1]; }
    MGroupBox *uiScaleGroup() const { return m_groups[2]; }
    MGroupBox *fontEngineGroup() const { return m_groups[3]; }

private:
    void buildControls() override;
    void layoutControls();
    void connectControls();

    ZoomAndFontWidget *m_textMessageFont = nullptr;
    ZoomAndFontWidget *m_monospacedFont = nullptr;
    UiScaleWidget *m_uiScale = nullptr;
    FontEngineTypeWidget *m_fontEngine = nullptr;
    MGroupBox *m_groups[4] = {};
};

} // namespace options_dialog_impl
