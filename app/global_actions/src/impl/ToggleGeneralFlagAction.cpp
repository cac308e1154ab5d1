/*
 * Flips one boolean of the general section and shows a text that depends on it. A trigger only
 * saves the inverted flag; the text changes when configUpdated leads through onConfigUpdated() to
 * refresh(), so it follows other writers in the same way. The subclasses only choose the flag and
 * the two texts.
 */
#include "impl/ToggleGeneralFlagAction.h"

#include "application_config/ApplicationConfig.h"
#include "application_config/ConfigUpdatedEvent.h"
#include "impl/Msg.h"

namespace global_actions_impl {

ToggleGeneralFlagAction::ToggleGeneralFlagAction(bool GeneralConfig::*flag, Texts texts, QObject *parent)
    : QAction(parent)
    , m_flag(flag)
    , m_texts(texts)
{
    connect(this, &QAction::triggered, this, &ToggleGeneralFlagAction::onTriggered);
    connect(ApplicationConfig::global(), &ApplicationConfig::configUpdated, this,
            &ToggleGeneralFlagAction::onConfigUpdated);
    // Gives the action its first text, since the base constructor gets none.
    refresh();
}

void ToggleGeneralFlagAction::refresh()
{
    const bool isOn = GeneralConfig::getFrom(ApplicationConfig::global()).*m_flag;
    // While the main menu is visible, for example, the text is "Hide Main Menu".
    setText(isOn ? m_texts.whenOn() : m_texts.whenOff());
}

void ToggleGeneralFlagAction::onConfigUpdated(const ConfigUpdatedEvent &event)
{
    // A change of other settings leaves the text alone.
    if (GeneralConfig::getFrom(event.oldConfigSections()).*m_flag !=
        GeneralConfig::getFrom(event.newConfigSections()).*m_flag)
        refresh();
}

void ToggleGeneralFlagAction::onTriggered()
{
    GeneralConfig general = GeneralConfig::getFrom(ApplicationConfig::global());
    general.*m_flag = !(general.*m_flag);
    general.saveTo(ApplicationConfig::global());
}

ToggleMainMenuVisibilityAction::ToggleMainMenuVisibilityAction(QObject *parent)
    : ToggleGeneralFlagAction(&GeneralConfig::m_isMainMenuVisible, {&Msg::hide_main_menu, &Msg::show_main_menu}, parent)
{
}

ToggleStatusBarVisibilityAction::ToggleStatusBarVisibilityAction(QObject *parent)
    : ToggleGeneralFlagAction(&GeneralConfig::m_isStatusBarVisible, {&Msg::hide_status_bar, &Msg::show_status_bar},
                              parent)
{
}

} // namespace global_actions_impl
