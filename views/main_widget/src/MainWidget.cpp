/*
 * Holds the static entry points of the main widget and passes them to the implementation classes,
 * so callers need not include those. The type check uses qobject_cast, which gives false for null
 * as well.
 */
#include "MainWidget.h"

#include "impl/MainWidgetImpl.h"
#include "impl/cache_folder/CacheFolder.h"
#include "impl/cache_folder/DatabaseFileLocker.h"

MainWidget::MainWidget(QWidget *parent)
    : QWidget(parent)
{
}

MainWidget *MainWidget::createImpl(Profile *profile, Network *network, AppContext *appContext, QWidget *parent)
{
    return main_widget_impl::MainWidgetImpl::create(profile, network, appContext, parent);
}

bool MainWidget::isMainWidget(const QWidget *widget)
{
    return qobject_cast<const MainWidget *>(widget) != nullptr;
}

QString MainWidget::cacheFolderPath()
{
    return main_widget_impl::CacheFolder::composeCacheRootDirPath();
}

bool MainWidget::isDatabaseDirExistsAndUnlocked(const Profile *profile)
{
    using namespace main_widget_impl;
    // The search returns an empty path when no folder fits.
    return !DatabaseFileLocker::findFirstExistingUnlockedDatabaseDir(DatabaseKey::fromProfile(profile)).isEmpty();
}
