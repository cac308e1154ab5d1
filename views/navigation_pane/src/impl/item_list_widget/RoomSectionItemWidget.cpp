/*
 * Ties the check state of a section header to one flag in the navigation pane config. A toggle
 * writes the flag to the profile and touches no room items; RoomsPileWidget listens for profile
 * updates and changes the visibility of the rooms.
 */
#include "impl/item_list_widget/RoomSectionItemWidget.h"

#include "ViewContext.h"
#include "impl/NavigationPaneConfig.h"
#include "impl/item_list_widget/RoomsPileWidget.h"
#include "widgets/label/MLabel.h"

namespace navigation_pane_impl {

namespace {

// The result points into the caller's config object, so it can be used to read or write the flag
// but must not outlive that object. A section without a flag gives null, which both callers check.
bool *expandedFlag(NavigationPaneConfig &config, RoomSection section)
{
    switch (section.value()) {
    case RoomSection::Pinned:
        return &config.m_isPinnedSectionExpanded;
    case RoomSection::Private:
        return &config.m_isPrivateSectionExpanded;
    case RoomSection::Group:
        return &config.m_isGroupSectionExpanded;
    case RoomSection::Archived:
        return &config.m_isArchivedSectionExpanded;
    }
    return nullptr;
}

} // namespace

RoomSectionItemWidget::RoomSectionItemWidget(RoomSection section, const QString &title,
                                             RoomsPileWidget *roomsPileWidget)
    : MCheckBox(MCheckBox::RotarySwitch, roomsPileWidget->viewport())
    , m_section(section)
    , m_roomsPileWidget(roomsPileWidget)
{
    setText(title);
    // The stored state is loaded before the signal is connected, so setting it does not write it
    // straight back to the profile.
    loadConfig();
    connect(this, &MCheckBox::toggled, this, &RoomSectionItemWidget::onToggled);
    if (auto *label = qobject_cast<MLabel *>(buddy()))
        label->setTextContrastLevel(1);
}

void RoomSectionItemWidget::loadConfig()
{
    NavigationPaneConfig config = NavigationPaneConfig::getFrom(m_roomsPileWidget->viewContext()->profile());
    const bool *flag = expandedFlag(config, m_section);
    setChecked(flag && *flag);
}

void RoomSectionItemWidget::saveConfig()
{
    Profile *profile = m_roomsPileWidget->viewContext()->profile();
    // The config is read afresh and written back with one flag changed, so the other settings keep
    // their current values.
    NavigationPaneConfig config = NavigationPaneConfig::getFrom(profile);
    if (bool *flag = expandedFlag(config, m_section)) {
        *flag = isChecked();
        config.saveTo(profile);
    }
}

void RoomSectionItemWidget::onToggled(bool)
{
    saveConfig();
}

} // namespace navigation_pane_impl
