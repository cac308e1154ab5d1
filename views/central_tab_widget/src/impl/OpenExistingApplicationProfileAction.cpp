#include "impl/OpenExistingApplicationProfileAction.h"

#include "CentralTabWidget.h"
#include "application_config/ApplicationConfig.h"
#include "application_config/Profile.h"

namespace central_tab_widget_impl {

OpenExistingApplicationProfileAction::OpenExistingApplicationProfileAction(const QString &profileName,
                                                                           QTabWidget *tabWidget, QObject *parent)
    : MAction(profileName, parent)
    , m_profileName(profileName)
    , m_tabWidget(tabWidget)
{
    connect(this, &QAction::triggered, this, &OpenExistingApplicationProfileAction::onTriggered);
}

void OpenExistingApplicationProfileAction::onTriggered()
{
    Profile *profile = ApplicationConfig::global()->getOrCreateProfile(m_profileName);
    if (!profile)
        return;
    profile->setActive(true);
    if (auto *central = qobject_cast<CentralTabWidget *>(m_tabWidget.data()))
        central->setCurrentTabByProfileName(m_profileName);
}

} // namespace central_tab_widget_impl
