/*
 * Connects the AppContext's signals to the tab widget, so that emitters can switch tabs and get
 * view contexts back through out pointers.
 */
#include "impl/AppContextSignalHandler.h"

#include "impl/CentralTabWidgetImpl.h"

#include "AppContext.h"
#include "MainWidget.h"
#include "application_config/Profile.h"

namespace central_tab_widget_impl {

AppContextSignalHandler::AppContextSignalHandler(CentralTabWidgetImpl *tabWidget)
    : QObject(tabWidget)
    , m_tabWidget(tabWidget)
{
    AppContext *appContext = tabWidget->appContext();
    connect(appContext, &AppContext::setCurrentProfileRequested, this,
            [this](const QString &profileName) { m_tabWidget->setCurrentTabByProfileName(profileName); });
    connect(appContext, &AppContext::findViewContextByProfileRequested, this, [this](Profile *profile, ViewContext **out) {
        // With a welcome widget or no tab for the profile, *out keeps the value the emitter put
        // there.
        if (auto *mainWidget = qobject_cast<MainWidget *>(m_tabWidget->findWidgetByProfile(profile)))
            *out = mainWidget->viewContext();
    });
    connect(appContext, &AppContext::viewContextsRequested, this, [this](QList<ViewContext *> *out) {
        // Cleared first, so the list holds just this tab widget's contexts, in tab order.
        out->clear();
        for (MainWidget *mainWidget : m_tabWidget->mainWidgets())
            out->append(mainWidget->viewContext());
    });
}

} // namespace central_tab_widget_impl
