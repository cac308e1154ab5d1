#pragma once

#include "OptionsPage.h"

class EnterKeyBehaviorWidget;

namespace options_dialog_impl {

// What the Enter key does in the composer; common to all profiles.
class TextMessageEditorOptionsPage : public OptionsPage
{
    Q_OBJECT

public:
    explicit TextMessageEditorOptionsPage(OptionsWidget *optionsWidget);

    void load(bool fromDefaults) override;
    void save() override;

    EnterKeyBehaviorWidget *enterKeyBehaviorWidget() const { return m_enterKeyBehavior; }

private:
    void buildControls() override;
    void layoutControls();
    void connectControls();

    EnterKeyBehaviorWidget *m_enterKeyBehavior = nullptr;
};

} // namespace options_dialog_impl
