#pragma once

#include "application_config/TypedConfigSection.h"
#include "config_sections/ViewMode.h"
#include "internationalization/Tr.h"

// The main window and the system tray, start-up, the view mode, the main menu and
// status bar, and the display language; common.
class GeneralConfig : public TypedConfigSection<GeneralConfig>
{
public:
    static const QString ClassName;

    GeneralConfig();

    Opts toOpts() const override;
    void fromOpts(const Opts &opts) override;

    bool operator==(const GeneralConfig &other) const;
    bool operator!=(const GeneralConfig &other) const { return !(*this == other); }

    bool m_isMinimizeToSystemTrayOnClose;
    bool m_isMinimizeToSystemTrayOnMinimize;
    ViewMode m_viewMode;
    bool m_isShowNumberOfUnreadMessagesOnSystemTrayIcon;
    bool m_isBlinkNumberOfUnreadMessagesOnSystemTrayIcon;
    bool m_isStartWhenOperatingSystemStarts;
    bool m_isMinimizeToSystemTrayOnStartup;
    bool m_isMainMenuVisible;
    bool m_isStatusBarVisible;
    // Stored as its language code.
    Tr::LanguageId m_languageCode;

private:
    static const auto &fields();
};
