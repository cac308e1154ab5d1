#pragma once

#include "OptionsPage.h"

class MCheckBox;
class MSpinBox;

namespace options_dialog_impl {

class LivePresenceSettingsWidget;

// When the user is shown as Away (idle time, screensaver, locked computer), and the
// Live Presence camera shots; the profile's presence section.
class MyPresenceStatusOptionsPage : public OptionsPage
{
    Q_OBJECT

public:
    explicit MyPresenceStatusOptionsPage(OptionsWidget *optionsWidget);

    void load(bool fromDefaults) override;
    void save() override;
    void adjustControls() override;

    MCheckBox *idleBox() const { return m_idleBox; }
    MSpinBox *minutesSpinBox() const { return m_minutesSpinBox; }
    MCheckBox *screensaverBox() const { return m_screensaverBox; }
    MCheckBox *lockedBox() const { return m_lockedBox; }
    LivePresenceSettingsWidget *livePresence() const { return m_livePresence; }

private:
    void buildControls() override;
    void createControls();
    void layoutControls();
    void connectControls();

    LivePresenceSettingsWidget *m_livePresence = nullptr;
    MCheckBox *m_idleBox = nullptr;
    MSpinBox *m_minutesSpinBox = nullptr;
    MCheckBox *m_screensaverBox = nullptr;
    MCheckBox *m_lockedBox = nullptr;
};

} // namespace options_dialog_impl
