/*
 * Builds the program's configuration by handing default-constructed sections to the base class,
 * which then loads the stored settings. A new kind of section has to be added to one of the two
 * lists in the constructor before it can be saved.
 */
#include "application_config/Config.h"

#include "config_sections/AudioDevicesConfig.h"
#include "config_sections/AudioProcessingConfig.h"
#include "config_sections/AudioStreamingConfig.h"
#include "config_sections/CameraConfig.h"
#include "config_sections/DiagnosticsConfig.h"
#include "config_sections/FoldersConfig.h"
#include "config_sections/FontsAndUiScaleConfig.h"
#include "config_sections/GeneralConfig.h"
#include "config_sections/LoginConfig.h"
#include "config_sections/MainWidgetUiConfig.h"
#include "config_sections/MainWindowUiConfig.h"
#include "config_sections/MyPresenceStatusConfig.h"
#include "config_sections/NetworkProxyConfig.h"
#include "config_sections/PaletteConfig.h"
#include "config_sections/PushNotificationsConfig.h"
#include "config_sections/TextMessageEditorConfig.h"
#include "config_sections/VoipStreamingConfig.h"

#include "misc/ApplicationOwnedInstance.h"

namespace {

template <typename... Sections>
ConfigSections defaultSections()
{
    // The pack expands to one new object per listed type, in the order of the list.
    return ConfigSections(QList<ConfigSection *>{new Sections...});
}

} // namespace

Config::Config(QObject *parent)
    : ApplicationConfig(parent)
{
    registerCommonConfigSections(defaultSections<GeneralConfig, FontsAndUiScaleConfig, TextMessageEditorConfig,
                                                 PaletteConfig, MainWindowUiConfig, DiagnosticsConfig>());
    // Registered in a single call because each call that adds a kind reloads the profiles from the
    // settings file.
    registerProfileConfigSections(defaultSections<MyPresenceStatusConfig, PushNotificationsConfig, LoginConfig,
                                                  AudioDevicesConfig, AudioProcessingConfig, VoipStreamingConfig,
                                                  AudioStreamingConfig, CameraConfig, FoldersConfig,
                                                  MainWidgetUiConfig, NetworkProxyConfig>());
}

Config *Config::global()
{
    // Hides ApplicationConfig::global(), which ends the process when no instance exists instead of
    // creating one.
    return applicationOwnedInstance<Config>();
}
