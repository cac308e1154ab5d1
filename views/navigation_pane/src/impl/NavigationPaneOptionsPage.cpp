/*
 * Edits one flag of NavigationPaneConfig through two radio buttons. load() fills them from the
 * profile or the defaults without storing anything, and save() writes the choice back.
 */
#include "impl/NavigationPaneOptionsPage.h"

#include "dpi/DpiInfo.h"
#include "impl/Msg.h"
#include "impl/NavigationPaneConfig.h"
#include "impl/Resources.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/check/MGroupBox.h"

#include <QBoxLayout>

namespace navigation_pane_impl {

NavigationPaneOptionsPage::NavigationPaneOptionsPage(OptionsWidget *optionsWidget)
    : OptionsPage(optionsWidget)
{
    setIcon(Resources::global().optionsPageIcon);
    setTitle(Msg::navigationPane());
    // Called here and not left to the base constructor, where a virtual call would not reach this
    // class's buildControls().
    buildNowOrWhenShown();
}

void NavigationPaneOptionsPage::buildControls()
{
    // Both buttons have to exist before the layout and connect steps, which use the pointers
    // without a null check.
    m_normalList = new MCheckBox(MCheckBox::RadioButton, QString(), this);
    m_compactList = new MCheckBox(MCheckBox::RadioButton, QString(), this);
    m_normalList->setText(Msg::normalList());
    m_compactList->setText(Msg::compactList());
    layoutControls();
    connectControls();
}

void NavigationPaneOptionsPage::layoutControls()
{
    const DpiInfo dpi(this);
    const QMargins margins(0, dpi.dipToLogicalY(4), 0, dpi.dipToLogicalY(4));
    auto *layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignTop);
    layout->setSpacing(dpi.dipToLogicalY(20));
    layout->setContentsMargins(margins);
    auto *group = new MGroupBox(Msg::roomListDisplayMode(), this);
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->setContentsMargins(margins);
    groupLayout->setSpacing(dpi.dipToLogicalY(10));
    groupLayout->addWidget(m_normalList);
    groupLayout->addWidget(m_compactList);
    layout->addWidget(group);
}

void NavigationPaneOptionsPage::connectControls()
{
    watchForChange({m_normalList, m_compactList});
}

void NavigationPaneOptionsPage::load(bool fromDefaults)
{
    const NavigationPaneConfig &config =
        fromDefaults ? NavigationPaneConfig::getDefault() : NavigationPaneConfig::getFrom(profile());
    // The buttons are set as opposites from the one flag: compact mode true gives normal unchecked
    // and compact checked.
    m_normalList->setChecked(!config.m_isRoomListInCompactMode);
    m_compactList->setChecked(config.m_isRoomListInCompactMode);
}

void NavigationPaneOptionsPage::save()
{
    // Starts from the profile's current section, so the expanded states and the scroll offset
    // survive; a fresh config would reset them to defaults.
    NavigationPaneConfig config = NavigationPaneConfig::getFrom(profile());
    config.m_isRoomListInCompactMode = m_compactList->isChecked();
    config.saveTo(profile());
}

} // namespace navigation_pane_impl
