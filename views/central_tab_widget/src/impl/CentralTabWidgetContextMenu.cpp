/*
 * Builds the context menu that fits the place clicked in the tab widget. The static popup maps the
 * event to a tab and picks a constructor by the type of its page, or the profiles menu for the
 * rest of the bar. The constructors share the helpers that add the title, the close action and the
 * closing section of profile actions. Closing only marks the profile inactive; the tab widget
 * removes the tab in answer to that change.
 */
#include "impl/CentralTabWidgetContextMenu.h"

#include "impl/ClearLocalCacheAction.h"
#include "impl/Msg.h"
#include "impl/OpenExistingApplicationProfileAction.h"

#include "AppContext.h"
#include "CentralTabWidget.h"
#include "GlobalActions.h"
#include "MainWidget.h"
#include "ProfileManager.h"
#include "ViewContext.h"
#include "WelcomeWidget.h"
#include "application_config/ApplicationConfig.h"
#include "application_config/Profile.h"
#include "glyphs/Glyphs.h"
#include "internationalization/TrCommon.h"
#include "widgets/button/MAction.h"

#include <QContextMenuEvent>
#include <QPointer>
#include <QTabBar>

namespace central_tab_widget_impl {

namespace {

// Null for a tab widget that is not a CentralTabWidget; the menu then goes without the create,
// rename, delete and show all actions.
AppContext *appContextOf(QTabWidget *tabWidget)
{
    auto *central = qobject_cast<CentralTabWidget *>(tabWidget);
    return central ? central->appContext() : nullptr;
}

} // namespace

CentralTabWidgetContextMenu::CentralTabWidgetContextMenu(MainWidget *mainWidget, QTabWidget *tabWidget)
    : MMenu(mainWidget)
    , m_tabWidget(tabWidget)
{
    Profile *profile = mainWidget->viewContext()->profile();
    addTitle(profile);
    addCloseProfileAction(profile);
    addAction(new ClearLocalCacheAction(mainWidget, this));
    addProfileActions(profile);
}

CentralTabWidgetContextMenu::CentralTabWidgetContextMenu(WelcomeWidget *welcomeWidget, QTabWidget *tabWidget)
    : MMenu(welcomeWidget)
    , m_tabWidget(tabWidget)
{
    Profile *profile = welcomeWidget->profile();
    addTitle(profile);
    addCloseProfileAction(profile);
    addProfileActions(profile);
}

CentralTabWidgetContextMenu::CentralTabWidgetContextMenu(QTabWidget *tabWidget)
    : MMenu(nullptr)
    , m_tabWidget(tabWidget)
{
    for (Profile *profile : ApplicationConfig::global()->profiles()) {
        // Active profiles already have a tab, so only the others are offered for opening.
        if (!profile->isActive())
            addAction(new OpenExistingApplicationProfileAction(profile->profileName(), tabWidget, this));
    }
    addProfileActions(nullptr);
}

CentralTabWidgetContextMenu *CentralTabWidgetContextMenu::popup(QTabWidget *tabWidget, QContextMenuEvent *event)
{
    QTabBar *bar = tabWidget->tabBar();
    const QPoint barPos = bar->mapFrom(tabWidget, event->pos());
    // A hidden bar counts as not hit, and the second condition below then yields no menu either.
    const int index = bar->isVisible() ? bar->tabAt(barPos) : -1;
    CentralTabWidgetContextMenu *menu = nullptr;
    if (index >= 0) {
        QWidget *page = tabWidget->widget(index);
        if (auto *mainWidget = qobject_cast<MainWidget *>(page))
            menu = new CentralTabWidgetContextMenu(mainWidget, tabWidget);
        else if (auto *welcomeWidget = qobject_cast<WelcomeWidget *>(page))
            menu = new CentralTabWidgetContextMenu(welcomeWidget, tabWidget);
    } else if (bar->isVisible() && barPos.y() >= 0 && barPos.y() <= bar->height() - 1) {
        // Beside the tabs but within the bar's height: a bar 30 high takes y from 0 to 29.
        menu = new CentralTabWidgetContextMenu(tabWidget);
    }
    if (!menu)
        return nullptr;
    menu->popupIn(tabWidget->window());
    return menu;
}

void CentralTabWidgetContextMenu::addTitle(Profile *profile)
{
    MMenu::addTitle(Msg::profile() + QStringLiteral(": ") + profile->profileName());
}

void CentralTabWidgetContextMenu::addCloseProfileAction(Profile *profile)
{
    auto *action = new MAction(Glyphs::windowClose(), TrCommon::close(), this);
    // The profile may be deleted while the menu is open; the guarded pointer is then null and the
    // action does nothing.
    QPointer<Profile> target(profile);
    // Deactivating makes the tab widget drop the page, which is this menu's parent. That is fine
    // inside the handler because the page is released with deleteLater and not at once.
    connect(action, &QAction::triggered, this, [target] {
        if (target)
            target->setActive(false);
    });
    addAction(action);
}

// A new section, then create; for a profile also rename and delete it; then show all.
void CentralTabWidgetContextMenu::addProfileActions(Profile *profile)
{
    beginSection();
    AppContext *appContext = appContextOf(m_tabWidget);
    if (ProfileManager *profileManager = appContext ? appContext->profileManager() : nullptr) {
        addAction(profileManager->createCreateProfileAction(this));
        if (profile) {
            addAction(profileManager->createRenameProfileAction(profile->profileName(), this));
            addAction(profileManager->createDeleteProfileAction(profile->profileName(), this));
        }
    }
    if (GlobalActions *globalActions = appContext ? appContext->globalActions() : nullptr)
        addAction(globalActions->showApplicationProfilesAction());
}

} // namespace central_tab_widget_impl
