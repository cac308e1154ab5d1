/*
 * Builds the menu of one profile from the state that profile has at construction, and carries out
 * two of the rows itself: opening or closing the profile and showing its window. The options,
 * rename and delete rows are separate action classes. The menu keeps the profile's name instead of
 * a pointer, so both slots look the profile up again when they are triggered.
 */
#include "impl/ProfileItemContextMenu.h"

#include "OptionsAction.h"
#include "ProfileManagerNeeds.h"
#include "impl/Msg.h"
#include "impl/ProfileActions.h"

#include "application_config/ApplicationConfig.h"
#include "application_config/Profile.h"
#include "internationalization/TrCommon.h"
#include "widgets/button/MAction.h"
#include "widgets/toast/Toast.h"

namespace profile_manager_impl {

ProfileItemContextMenu::ProfileItemContextMenu(ProfileManagerNeeds *needs, const QString &profileName,
                                               QWidget *parent)
    : MMenu(parent)
    , m_needs(needs)
    , m_profileName(profileName)
    , m_title(profileName + QStringLiteral(" - ") + TrCommon::profile())
{
    ApplicationConfig *config = ApplicationConfig::global();
    const Profile *profile = config->getOrCreateProfile(profileName);
    const bool isActive = profile && profile->isActive();
    // With one active profile the size is 1 and its close row is disabled; with two, 2 < 2 is
    // false and either can be closed. For an inactive profile this is false, so it can be opened.
    const bool isOnlyActive = isActive && config->profiles().activeProfiles().size() < 2;

    addTitle(m_title);
    addRow(new OptionsAction(profileName, this));
    auto *toggle = new MAction(isActive ? TrCommon::close() : TrCommon::open(), this);
    toggle->setEnabled(!isOnlyActive);
    connect(toggle, &QAction::triggered, this, &ProfileItemContextMenu::onToggleActiveActionTriggered);
    addRow(toggle);
    auto *show = new MAction(Msg::show_profile_window(), this);
    show->setEnabled(isActive);
    connect(show, &QAction::triggered, this, &ProfileItemContextMenu::onShowMainWindowTriggered);
    addRow(show);
    beginSection();
    addRow(new RenameProfileAction(profileName, needs, this));
    // Parented to the item, so that its confirmation box outlives the menu.
    addRow(new DeleteProfileAction(profileName, parent));
}

void ProfileItemContextMenu::addRow(QAction *action)
{
    // Kept in menu order, without the title: 0 options, 1 open or close, 2 show window, 3 rename,
    // 4 delete.
    m_actions.append(action);
    addAction(action);
}

void ProfileItemContextMenu::onShowMainWindowTriggered()
{
    if (Profile *profile = ApplicationConfig::global()->getOrCreateProfile(m_profileName))
        m_needs->showMainWindow(profile);
}

void ProfileItemContextMenu::onToggleActiveActionTriggered()
{
    Profile *profile = ApplicationConfig::global()->getOrCreateProfile(m_profileName);
    // The new state is derived from the profile at the time of the click, not from the label
    // chosen at construction. A false result from setActive() is reported in a toast on the menu's
    // parent.
    if (profile && !profile->setActive(!profile->isActive()))
        Toast::popup(Msg::profile_not_saved(), parentWidget(), 3000);
}

} // namespace profile_manager_impl
