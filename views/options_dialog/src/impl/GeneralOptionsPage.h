#pragma once

#include "OptionsPage.h"

#include <QString>

#include <optional>

class MCheckBox;
class MCheckBoxesGroup;
class MGroupBox;

namespace options_dialog_impl {

// The common "general" settings: tray behaviour, unread count on the tray icon, main
// menu, status bar and the view mode. The language code is kept as stored.
class GeneralOptionsPage : public OptionsPage
{
    Q_OBJECT

public:
    explicit GeneralOptionsPage(OptionsWidget *optionsWidget);

    // The localised name of the notification area, fixed at its first use.
    static const QString &systemTrayTerm();
    // Whether the desktop has a system tray; a set override answers instead of the desktop.
    static bool isSystemTrayAvailable();
    static void overrideSystemTrayAvailable(std::optional<bool> isAvailable);

    void load(bool fromDefaults) override;
    void save() override;
    void adjustControls() override;

    MCheckBox *closeToTrayBox() const { return m_closeToTray; }
    MCheckBox *minimizeToTrayBox() const { return m_minimizeToTray; }
    MCheckBox *unreadCountBox() const { return m_unreadCount; }
    MCheckBox *blinkBox() const { return m_blink; }
    MCheckBox *startWithSystemBox() const { return m_startWithSystem; }
    MCheckBox *minimizeOnStartupBox() const { return m_minimizeOnStartup; }
    MCheckBox *mainMenuBox() const { return m_mainMenu; }
    MCheckBox *statusBarBox() const { return m_statusBar; }
    MCheckBox *singleBox() const { return m_single; }
    MCheckBox *splitBox() const { return m_split; }
    MCheckBoxesGroup *viewModeGroup() const { return m_viewModeGroup; }
    MGroupBox *closeMinimizeGroup() const { return m_closeMinimizeGroup; }
    MGroupBox *trayIconGroup() const { return m_trayIconGroup; }
    MGroupBox *startupGroup() const { return m_startupGroup; }

private:
    void buildControls() override;
    void createControls();
    void layoutControls();
    void connectControls();

    MCheckBox *m_closeToTray = nullptr;
    MCheckBox *m_minimizeToTray = nullptr;
    MCheckBox *m_unreadCount = nullptr;
    MCheckBox *m_blink = nullptr;
    MCheckBox *m_startWithSystem = nullptr;
    MCheckBox *m_minimizeOnStartup = nullptr;
    MCheckBox *m_mainMenu = nullptr;
    MCheckBox *m_statusBar = nullptr;
    MCheckBoxesGroup *m_viewModeGroup = nullptr;
    MCheckBox *m_single = nullptr;
    MCheckBox *m_split = nullptr;
    MGroupBox *m_closeMinimizeGroup = nullptr;
    MGroupBox *m_trayIconGroup = nullptr;
    MGroupBox *m_startupGroup = nullptr;
};

} // namespace options_dialog_impl
