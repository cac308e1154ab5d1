#include "impl/ProfileItemContextMenu.h"

#include "OptionsAction.h"
#include "ProfileManagerNeeds.h"
#include "impl/Msg.h"
#include "impl/ProfileActions.h"

#include "application_config/ApplicationConfig.h"
#include "application_config/Profile.h"
#include "dpi/DpiInfo.h"
#include "internationalization/TrCommon.h"
#include "widgets/button/MAction.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/label/MLabel.h"
#include "widgets/popup_box/PopupBoxSection.h"

#include <QBoxLayout>

namespace profile_manager_impl {

ProfileItemContextMenu::ProfileItemContextMenu(ProfileManagerNeeds *needs, const QString &profileName,
                                               QWidget *parent)
    : PopupBox(parent)
    , m_needs(needs)
    , m_profileName(profileName)
    , m_title(profileName + QStringLiteral(" - ") + TrCommon::profile())
{
    ApplicationConfig *config = ApplicationConfig::global();
    const Profile *profile = config->getOrCreateProfile(profileName);
    const bool isActive = profile && profile->isActive();
    const bool isOnlyActive = isActive && config->profiles().activeProfiles().size() < 2;

    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *first = new PopupBoxSection(this);
    auto *firstLayout = new QVBoxLayout(first);
    firstLayout->setContentsMargins(dpi.dipToLogicalMargins(8));
    auto *title = new MLabel(m_title, first);
    title->setTextElidingEnabled(true);
    firstLayout->addWidget(title);

    addRow(new OptionsAction(profileName, this), first);
    auto *toggle = new MAction(isActive ? TrCommon::close() : TrCommon::open(), this);
    toggle->setEnabled(!isOnlyActive);
    connect(toggle, &QAction::triggered, this, &ProfileItemContextMenu::onToggleActiveActionTriggered);
    addRow(toggle, first);
    auto *show = new MAction(Msg::show_profile_window(), this);
    show->setEnabled(isActive);
    connect(show, &QAction::triggered, this, &ProfileItemContextMenu::onShowMainWindowTriggered);
    addRow(show, first);

    auto *second = new PopupBoxSection(this);
    auto *secondLayout = new QVBoxLayout(second);
    secondLayout->setContentsMargins(dpi.dipToLogicalMargins(8));
    addRow(new RenameProfileAction(profileName, needs, this), second);
    // Parented to the menu's own parent, so that its confirmation box outlives the menu.
    addRow(new DeleteProfileAction(profileName, parent), second);

    layout->addWidget(first);
    layout->addWidget(second);
}

QString ProfileItemContextMenu::titleText() const
{
    return m_title;
}

void ProfileItemContextMenu::addRow(QAction *action, QWidget *section)
{
    m_actions.append(action);
    auto *button = new MButton(section);
    button->setStyle(MButtonStyleButtonBar::global());
    button->setAction(action, true);
    section->layout()->addWidget(button);
    connect(action, &QAction::triggered, this, [this] {
        hide();
        deleteLater();
    });
}

void ProfileItemContextMenu::onShowMainWindowTriggered()
{
    if (Profile *profile = ApplicationConfig::global()->getOrCreateProfile(m_profileName))
        m_needs->showMainWindow(profile);
}

void ProfileItemContextMenu::onToggleActiveActionTriggered()
{
    if (Profile *profile = ApplicationConfig::global()->getOrCreateProfile(m_profileName))
        profile->setActive(!profile->isActive());
}

} // namespace profile_manager_impl
