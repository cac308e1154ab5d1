/*
 * Edits the general section of the application configuration with check boxes and a pair of view
 * mode buttons. Building runs in three steps that depend on each other: create the controls, place
 * them in groups, connect them. load() fills the controls from the stored or default section,
 * adjustControls() derives which dependent boxes are enabled, and save() writes the controls back
 * over the stored section. Whether the desktop has a system tray decides if the close and minimize
 * group is visible.
 */
#include "impl/GeneralOptionsPage.h"

#include "impl/Msg.h"
#include "impl/PageLayouts.h"

#include "application_config/ApplicationConfig.h"
#include "config_sections/GeneralConfig.h"
#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/check/MCheckBoxesGroup.h"
#include "widgets/check/MGroupBox.h"
#include "widgets/label/MLabel.h"
#include "widgets/layout/HorizontalFlowLayout.h"
#include "widgets/layout/MWidgetLayoutItem.h"

#include <QHBoxLayout>
#include <QSystemTrayIcon>
#include <QVBoxLayout>

namespace options_dialog_impl {

namespace {

// Empty means that the desktop is asked. It is shared by all pages of the process and read while a
// page is laid out, so an override must be set before the controls are built to affect them.
std::optional<bool> s_systemTrayAvailableOverride;

} // namespace

GeneralOptionsPage::GeneralOptionsPage(OptionsWidget *optionsWidget)
    : OptionsPage(optionsWidget)
{
    setTitle(Msg::general());
    setIcon(Glyphs::lightSwitch());
    buildNowOrWhenShown();
}

void GeneralOptionsPage::buildControls()
{
    createControls();
    layoutControls();
    connectControls();
}

const QString &GeneralOptionsPage::systemTrayTerm()
{
    // The translation must be in place before the first call, since this text is not looked up
    // again. The returned reference stays valid because the string is static.
    static const QString term = Msg::system_tray();
    return term;
}

bool GeneralOptionsPage::isSystemTrayAvailable()
{
    // The argument of value_or() is evaluated in any case, so the desktop is queried even when an
    // override supplies the answer.
    return s_systemTrayAvailableOverride.value_or(QSystemTrayIcon::isSystemTrayAvailable());
}

void GeneralOptionsPage::overrideSystemTrayAvailable(std::optional<bool> isAvailable)
{
    s_systemTrayAvailableOverride = isAvailable;
}

void GeneralOptionsPage::createControls()
{
    const QString &tray = systemTrayTerm();
    // arg() puts the tray term in place of the text's marker, so these captions and the title of
    // the tray icon group use the same word.
    m_closeToTray = new MCheckBox(Msg::minimize_the_main_window_to_1_when_i_close_it().arg(tray), this);
    m_minimizeToTray = new MCheckBox(Msg::minimize_the_main_window_to_1_when_i_minimize_it().arg(tray), this);
    m_unreadCount = new MCheckBox(Msg::show_number_of_unread_messages_on_1_icon().arg(tray), this);
    m_blink = new MCheckBox(Msg::blink_number_of_unread_messages_on_1_icon().arg(tray), this);
    m_startWithSystem = new MCheckBox(Msg::start_this_program_automatically(), this);
    m_minimizeOnStartup = new MCheckBox(Msg::minimize_to_system_tray_on_startup(), this);
    m_mainMenu = new MCheckBox(Msg::show_main_menu(), this);
    m_statusBar = new MCheckBox(Msg::show_status_bar(), this);
    m_viewModeGroup = new MCheckBoxesGroup(this);
    m_single = new MCheckBox(MCheckBox::RadioButton, Msg::single(), this);
    m_split = new MCheckBox(MCheckBox::RadioButton, Msg::split(), this);
    // The group reports toggles for both buttons through one signal. load() checks one button and
    // does not uncheck the other, so it relies on the buttons excluding each other.
    m_viewModeGroup->addCheckBox(m_single);
    m_viewModeGroup->addCheckBox(m_split);
}

void GeneralOptionsPage::layoutControls()
{
    const DpiInfo dpi(this);
    QVBoxLayout *page = createPageLayout(this, 20);

    auto *viewGroup = new MGroupBox(Msg::view_options(), this);
    QVBoxLayout *view = createGroupLayout(viewGroup);
    view->addWidget(m_mainMenu);
    view->addWidget(m_statusBar);
    MWidgetLayoutItem::addToLayout(view, new MLabel(Msg::view_mode(), viewGroup),
                                   QMargins(dpi.dipToLogicalX(5), 0, 0, 0));
    auto *modes = new HorizontalFlowLayout;
    modes->setContentMarginsInDip(10, 0, 0, 0);
    modes->setHorizontalSpacingInDip(10);
    modes->addWidget(m_single);
    modes->addWidget(m_split);
    view->addLayout(modes);
    page->addWidget(viewGroup);

    m_closeMinimizeGroup = new MGroupBox(Msg::close_minimize_behavior(), this);
    QVBoxLayout *closeMinimize = createGroupLayout(m_closeMinimizeGroup);
    closeMinimize->addWidget(m_closeToTray);
    closeMinimize->addWidget(m_minimizeToTray);
    page->addWidget(m_closeMinimizeGroup);
    // Decided once, during layout; nothing here shows the group again if a tray appears later. The
    // boxes inside are still loaded and saved, so the stored choices survive a session on a
    // desktop without a tray.
    m_closeMinimizeGroup->setVisible(isSystemTrayAvailable());

    m_trayIconGroup = new MGroupBox(systemTrayTerm() + QLatin1Char(' ') + Msg::icon(), this);
    QVBoxLayout *trayIcon = createGroupLayout(m_trayIconGroup);
    trayIcon->addWidget(m_unreadCount);
    trayIcon->addWidget(m_blink);
    page->addWidget(m_trayIconGroup);

    m_startupGroup = new MGroupBox(Msg::startup_options(), this);
    QVBoxLayout *startup = createGroupLayout(m_startupGroup);
    startup->addWidget(m_startWithSystem);
    // The indent marks this box as dependent on the one above, which is the relation that
    // adjustControls() enforces.
    auto *indented = new QHBoxLayout;
    indented->setContentsMargins(0, 0, 0, 0);
    indented->setSpacing(0);
    indented->addSpacing(dpi.dipToLogicalX(20));
    indented->addWidget(m_minimizeOnStartup);
    startup->addLayout(indented);
    page->addWidget(m_startupGroup);
    page->addStretch(1);
    // Not offered on this platform; its two settings are still loaded and saved.
    m_startupGroup->hide();
}

void GeneralOptionsPage::connectControls()
{
    // The two view mode buttons are left out of this list because their group reports for them
    // below.
    watchForChange({m_mainMenu, m_statusBar, m_closeToTray, m_minimizeToTray, m_unreadCount, m_blink,
                    m_startWithSystem, m_minimizeOnStartup});
    connect(m_viewModeGroup, &MCheckBoxesGroup::checkBoxToggled, this, &OptionsPage::onOptionChanged);
}

void GeneralOptionsPage::load(bool fromDefaults)
{
    const GeneralConfig &config =
        fromDefaults ? GeneralConfig::getDefault() : GeneralConfig::getFrom(ApplicationConfig::global());
    m_closeToTray->setChecked(config.m_isMinimizeToSystemTrayOnClose);
    m_minimizeToTray->setChecked(config.m_isMinimizeToSystemTrayOnMinimize);
    m_unreadCount->setChecked(config.m_isShowNumberOfUnreadMessagesOnSystemTrayIcon);
    m_blink->setChecked(config.m_isBlinkNumberOfUnreadMessagesOnSystemTrayIcon);
    m_startWithSystem->setChecked(config.m_isStartWhenOperatingSystemStarts);
    m_minimizeOnStartup->setChecked(config.m_isMinimizeToSystemTrayOnStartup);
    m_mainMenu->setChecked(config.m_isMainMenuVisible);
    m_statusBar->setChecked(config.m_isStatusBarVisible);
    // Any mode other than Single selects Split, so one of the two buttons gets checked whatever
    // was stored. save() follows the same rule and writes Split unless Single is checked.
    if (config.m_viewMode == ViewMode::Single)
        m_single->setChecked(true);
    else
        m_split->setChecked(true);
}

// Enables each dependent box by the check of the box it depends on. A disabled box keeps its own
// check: with the unread count off and blinking on, blinking is greyed out but still saved as
// true, and it returns unchanged when the count is switched on again.
void GeneralOptionsPage::adjustControls()
{
    m_blink->setEnabled(m_unreadCount->isChecked());
    m_minimizeOnStartup->setEnabled(m_startWithSystem->isChecked());
}

void GeneralOptionsPage::save()
{
    // Begins with the stored section, because a fresh one would lose the settings that have no
    // control on this page.
    GeneralConfig config = GeneralConfig::getFrom(ApplicationConfig::global());
    config.m_isMinimizeToSystemTrayOnClose = m_closeToTray->isChecked();
    config.m_isMinimizeToSystemTrayOnMinimize = m_minimizeToTray->isChecked();
    config.m_isShowNumberOfUnreadMessagesOnSystemTrayIcon = m_unreadCount->isChecked();
    config.m_isBlinkNumberOfUnreadMessagesOnSystemTrayIcon = m_blink->isChecked();
    config.m_isStartWhenOperatingSystemStarts = m_startWithSystem->isChecked();
    config.m_isMinimizeToSystemTrayOnStartup = m_minimizeOnStartup->isChecked();
    config.m_isMainMenuVisible = m_mainMenu->isChecked();
    config.m_isStatusBarVisible = m_statusBar->isChecked();
    config.m_viewMode = m_single->isChecked() ? ViewMode::Single : ViewMode::Split;
    config.saveTo(ApplicationConfig::global());
}

} // namespace options_dialog_impl
