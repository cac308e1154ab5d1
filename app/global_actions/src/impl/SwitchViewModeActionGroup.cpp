/*
 * Links three exclusive entries with the stored view mode: loadFromConfig() sets the check mark
 * during construction, and saveToConfig() writes it back after a trigger. The group does not
 * listen for changes of the configuration, so another writer does not move the mark.
 */
#include "impl/SwitchViewModeActionGroup.h"

#include "application_config/ApplicationConfig.h"
#include "config_sections/GeneralConfig.h"
#include "impl/Msg.h"

#include <QDebug>

namespace global_actions_impl {

SwitchViewModeActionGroup::SwitchViewModeActionGroup(QObject *parent)
    : QActionGroup(parent)
    , m_single(addAction(Msg::single_view_mode()))
    , m_split(addAction(Msg::split_view_mode()))
    , m_mobile(addAction(Msg::mobile_view_mode()))
{
    // Hidden but still in the group, so a stored Mobile mode can be checked.
    m_mobile->setVisible(false);
    for (QAction *action : {m_single, m_split, m_mobile})
        action->setCheckable(true);
    loadFromConfig();
    // Queued, so the save runs in a later turn of the event loop, once the trigger has been
    // handled.
    connect(this, &QActionGroup::triggered, this, &SwitchViewModeActionGroup::saveToConfig, Qt::QueuedConnection);
}

void SwitchViewModeActionGroup::loadFromConfig()
{
    switch (GeneralConfig::getFrom(ApplicationConfig::global()).m_viewMode.value()) {
    case ViewMode::Split:
        m_split->setChecked(true);
        break;
    case ViewMode::Mobile:
        m_mobile->setChecked(true);
        break;
    // Single and unknown values end here, so loading always leaves an entry checked.
    default:
        m_single->setChecked(true);
        break;
    }
}

void SwitchViewModeActionGroup::saveToConfig()
{
    // Starts from the stored section, so its other settings are written back unchanged.
    GeneralConfig general = GeneralConfig::getFrom(ApplicationConfig::global());
    if (m_single->isChecked()) {
        general.m_viewMode = ViewMode::Single;
    } else if (m_split->isChecked()) {
        general.m_viewMode = ViewMode::Split;
    } else if (m_mobile->isChecked()) {
        general.m_viewMode = ViewMode::Mobile;
    } else {
        qCritical() << "Unhandled action";
        return;
    }
    general.saveTo(ApplicationConfig::global());
}

} // namespace global_actions_impl
