/*
 * Keeps one tab per active profile in step with the application's configuration. Changes to the
 * set of profiles end in updateFromConfig, which removes, adds and reorders tabs until they match;
 * moving or choosing a tab goes the other way, through saveToConfig. A page is a main widget if
 * the profile's database can be used and a welcome widget otherwise, and each kind can ask to be
 * replaced by the other. Pages are found through their profile, not by index, since indexes change
 * with every move.
 */
#include "impl/CentralTabWidgetImpl.h"

#include "impl/AppContextSignalHandler.h"
#include "impl/CentralTabWidgetContextMenu.h"
#include "impl/MainWindowTabBar.h"
#include "impl/NativeCallServiceNeedsImpl.h"

#include "MainWidget.h"
#include "NativeCallService.h"
#include "Network.h"
#include "NetworkFactory.h"
#include "ViewContext.h"
#include "WelcomeWidget.h"
#include "application_config/ApplicationConfig.h"
#include "application_config/Profile.h"
#include "application_config/ProfileList.h"
#include "application_config/ProfileNameChangedEvent.h"
#include "config_sections/MainWindowUiConfig.h"

#include <QTabBar>

namespace central_tab_widget_impl {

CentralTabWidgetImpl::CentralTabWidgetImpl(AppContext *appContext, QWidget *parent)
    : CentralTabWidget(parent)
    , m_appContext(appContext)
{
    // Qt requires the tab bar to be set before the first tab is added, and updateFromConfig adds
    // tabs.
    setTabBar(new MainWindowTabBar(this));
    updateFromConfig();
    // Made after the first build, so that building the initial tabs stores nothing.
    connect(tabBar(), &QTabBar::tabMoved, this, &CentralTabWidgetImpl::saveToConfig, Qt::QueuedConnection);
    // Queued, so that saving runs after a rebuild has finished. A direct call would store the
    // half-built order and a current tab that Qt chose while pages were being removed.
    connect(tabBar(), &QTabBar::currentChanged, this, &CentralTabWidgetImpl::saveToConfig, Qt::QueuedConnection);
    ApplicationConfig *config = ApplicationConfig::global();
    connect(config, &ApplicationConfig::profileCreated, this, &CentralTabWidgetImpl::onProfileCreated);
    connect(config, &ApplicationConfig::profileDeleted, this, &CentralTabWidgetImpl::updateFromConfig);
    connect(config, &ApplicationConfig::profileActiveChanged, this, &CentralTabWidgetImpl::updateFromConfig);
    connect(config, &ApplicationConfig::profileNameChanged, this, &CentralTabWidgetImpl::onProfileNameChanged);
    new AppContextSignalHandler(this);
    NativeCallService::global()->setNeeds(new NativeCallServiceNeedsImpl(this));
}

CentralTabWidgetImpl::~CentralTabWidgetImpl()
{
    // The call service outlives the window; it never keeps needs that are gone.
    NativeCallService::global()->setNeeds(nullptr);
}

void CentralTabWidgetImpl::contextMenuEvent(QContextMenuEvent *event)
{
    CentralTabWidgetContextMenu::popup(this, event);
}

QList<MainWidget *> CentralTabWidgetImpl::mainWidgets() const
{
    QList<MainWidget *> result;
    for (int i = 0; i < count(); ++i) {
        if (auto *mainWidget = qobject_cast<MainWidget *>(widget(i)))
            result.append(mainWidget);
    }
    return result;
}

void CentralTabWidgetImpl::setCurrentTabByProfile(Profile *profile)
{
    if (!profile)
        return;
    if (QWidget *page = findWidgetByProfile(profile))
        setCurrentWidget(page);
}

void CentralTabWidgetImpl::setCurrentTabByProfileName(const QString &profileName)
{
    setCurrentTabByProfile(ApplicationConfig::global()->findProfile(profileName));
}

// Null if the profile has no tab, as when it is inactive.
QWidget *CentralTabWidgetImpl::findWidgetByProfile(const Profile *profile) const
{
    for (int i = 0; i < count(); ++i) {
        if (findProfileByWidget(widget(i)) == profile)
            return widget(i);
    }
    return nullptr;
}

Profile *CentralTabWidgetImpl::findProfileByWidget(QWidget *widget) const
{
    if (auto *mainWidget = qobject_cast<MainWidget *>(widget))
        return mainWidget->viewContext()->profile();
    if (auto *welcomeWidget = qobject_cast<WelcomeWidget *>(widget))
        return welcomeWidget->profile();
    return nullptr;
}

// Empty for a null widget too, which is what currentWidget returns when there are no tabs.
QString CentralTabWidgetImpl::findProfileNameByWidget(QWidget *widget) const
{
    const Profile *profile = findProfileByWidget(widget);
    return profile ? profile->profileName() : QString();
}

// Can be run at any time: pages that still fit are kept, not rebuilt. With tabs A, B and the
// active profiles C, B, it removes A, appends C to get B, C and then moves C to the front.
void CentralTabWidgetImpl::updateFromConfig()
{
    ApplicationConfig *config = ApplicationConfig::global();
    const MainWindowUiConfig &uiConfig = MainWindowUiConfig::getFrom(config);
    const ProfileList ordered = config->profiles().sortedByProfileName(uiConfig.m_profileTabOrder);
    ProfileList active;
    for (Profile *profile : ordered) {
        if (profile->isActive())
            active.append(profile);
    }
    // There is a tab as long as there is a profile: closing the last one activates the first in
    // the stored order.
    if (active.isEmpty() && !ordered.isEmpty()) {
        // Once connected, profileActiveChanged runs this again from within; during
        // construction it is not yet, so the rebuild goes on here either way (a second
        // pass finds the page in place).
        ordered.first()->setActive(true);
        active.append(ordered.first());
    }

    // Backwards, because removing a tab shifts the indexes of those after it.
    for (int i = count() - 1; i >= 0; --i) {
        Profile *profile = findProfileByWidget(widget(i));
        if (profile && !active.contains(profile))
            removeWidget(widget(i));
    }

    for (Profile *profile : active) {
        if (findWidgetByProfile(profile))
            continue;
        MainWidget *mainWidget = nullptr;
        if (MainWidget::isDatabaseDirExistsAndUnlocked(profile)) {
            Network *network = NetworkFactory::createNetwork(profile, nullptr);
            mainWidget = createMainWidget(profile, network);
            // The network was created without a parent and no main widget took it over, so it is
            // released here.
            if (!mainWidget)
                delete network;
        }
        if (!mainWidget)
            createWelcomeWidget(profile);
    }

    // Goes from left to right: after step i the places 0 to i are final, and later moves only take
    // tabs from further right.
    for (int i = 0; i < active.size(); ++i) {
        const int current = indexOf(findWidgetByProfile(active.at(i)));
        if (current >= 0 && current != i)
            tabBar()->moveTab(current, i);
    }
    // If no profile or tab fits the stored name, the current tab stays as it is.
    setCurrentTabByProfileName(uiConfig.m_currentProfileTab);
}

void CentralTabWidgetImpl::saveToConfig()
{
    // Starts from a copy of the stored section, so that its other settings survive the save.
    MainWindowUiConfig uiConfig = MainWindowUiConfig::getFrom(ApplicationConfig::global());
    QStringList order;
    for (int i = 0; i < count(); ++i)
        order.append(findProfileNameByWidget(widget(i)));
    uiConfig.m_profileTabOrder = order;
    uiConfig.m_currentProfileTab = findProfileNameByWidget(currentWidget());
    uiConfig.saveTo(ApplicationConfig::global());
}

// Returns null on failure and adds no tab; the network then remains the caller's to delete.
MainWidget *CentralTabWidgetImpl::createMainWidget(Profile *profile, Network *network)
{
    MainWidget *mainWidget = MainWidget::createImpl(profile, network, m_appContext, this);
    if (!mainWidget)
        return nullptr;
    addTab(mainWidget, profile->profileName());
    connectMainWidget(mainWidget);
    // Emitted once the tab is in place and connected, so a receiver already finds the widget in
    // mainWidgets.
    emit mainWidgetCreated(mainWidget);
    return mainWidget;
}

void CentralTabWidgetImpl::connectMainWidget(MainWidget *mainWidget)
{
    connect(mainWidget, &MainWidget::recreateRequested, this, &CentralTabWidgetImpl::onMainWidgetRecreateRequested);
    connect(mainWidget, &MainWidget::setAsCurrentWidgetInCentralTabWidgetRequested, this,
            [this](MainWidget *widget) { setCurrentWidget(widget); });
    connect(mainWidget, &MainWidget::replaceWithWelcomeWidgetRequested, this,
            &CentralTabWidgetImpl::onReplaceMainWidgetWithWelcomeWidgetRequested);
}

WelcomeWidget *CentralTabWidgetImpl::createWelcomeWidget(Profile *profile)
{
    auto *welcomeWidget = new WelcomeWidget(profile, m_appContext, this);
    addTab(welcomeWidget, profile->profileName());
    connect(welcomeWidget, &WelcomeWidget::replaceWithMainWidgetRequested, this,
            &CentralTabWidgetImpl::onReplaceWelcomeWidgetWithMainWidgetRequested);
    return welcomeWidget;
}

void CentralTabWidgetImpl::removeWidget(QWidget *widget)
{
    // Deferred because the page may be the sender of the signal being handled. removeTab only
    // takes the page out of the tabs and doesn't delete it.
    widget->deleteLater();
    removeTab(indexOf(widget));
}

void CentralTabWidgetImpl::onProfileCreated(Profile *profile)
{
    // The tab has to exist before it can be made current.
    updateFromConfig();
    setCurrentTabByProfile(profile);
}

// The page is rebuilt under the new name. The stored order is patched first, so that the profile
// keeps its place: with A renamed to C, the order A, B becomes C, B.
void CentralTabWidgetImpl::onProfileNameChanged(const ProfileNameChangedEvent &event)
{
    MainWindowUiConfig uiConfig = MainWindowUiConfig::getFrom(ApplicationConfig::global());
    Profile *profile = const_cast<Profile *>(event.profile());
    for (QString &name : uiConfig.m_profileTabOrder) {
        if (name == event.oldProfileName())
            name = profile->profileName();
    }
    uiConfig.saveTo(ApplicationConfig::global());
    // Read before the page is removed, since Qt then makes another tab current. The stored current
    // tab may still have the old name, so this one is applied after the rebuild.
    const QString currentName = findProfileNameByWidget(currentWidget());
    if (QWidget *page = findWidgetByProfile(profile))
        removeWidget(page);
    updateFromConfig();
    setCurrentTabByProfileName(currentName);
}

void CentralTabWidgetImpl::onMainWidgetRecreateRequested(MainWidget *mainWidget)
{
    // This and the profile are taken before the removal, which changes the current tab. The
    // rebuild then finds an active profile without a page and makes a new one.
    const bool wasCurrent = currentWidget() == mainWidget;
    Profile *profile = findProfileByWidget(mainWidget);
    removeWidget(mainWidget);
    updateFromConfig();
    if (wasCurrent)
        setCurrentTabByProfile(profile);
}

void CentralTabWidgetImpl::onReplaceWelcomeWidgetWithMainWidgetRequested(WelcomeWidget *welcomeWidget)
{
    Profile *profile = welcomeWidget->profile();
    Network *network = welcomeWidget->network();
    const bool wasCurrent = currentWidget() == welcomeWidget;
    // Created before the tabs are touched, so a failure changes nothing. The welcome widget's
    // network is passed on instead of creating a second one.
    MainWidget *mainWidget = MainWidget::createImpl(profile, network, m_appContext, this);
    if (!mainWidget)
        return; // the profile keeps its welcome widget and network; the failure was logged
    replaceTab(welcomeWidget, mainWidget, profile->profileName());
    connectMainWidget(mainWidget);
    if (wasCurrent)
        setCurrentWidget(mainWidget);
    // The welcome widget sent the request and is still running its own code, so it must outlive
    // this call.
    welcomeWidget->deleteLater();
    emit mainWidgetCreated(mainWidget);
}

// Swaps the page in place, without updateFromConfig, so the tab keeps its position and the
// database is not checked again.
void CentralTabWidgetImpl::onReplaceMainWidgetWithWelcomeWidgetRequested(MainWidget *mainWidget)
{
    Profile *profile = findProfileByWidget(mainWidget);
    const bool wasCurrent = currentWidget() == mainWidget;
    auto *welcomeWidget = new WelcomeWidget(profile, m_appContext, this);
    connect(welcomeWidget, &WelcomeWidget::replaceWithMainWidgetRequested, this,
            &CentralTabWidgetImpl::onReplaceWelcomeWidgetWithMainWidgetRequested);
    replaceTab(mainWidget, welcomeWidget, profile->profileName());
    if (wasCurrent)
        setCurrentWidget(welcomeWidget);
    mainWidget->deleteLater();
}

} // namespace central_tab_widget_impl
