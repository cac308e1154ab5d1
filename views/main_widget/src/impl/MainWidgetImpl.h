/*
 * Declares the main widget of one profile, which can only be obtained through the static create
 * function, since the constructor is private and expects a held lock and an opened storage. Parts
 * that live as long as the widget are plain pointers, while child widgets that can be replaced or
 * deleted earlier are guarded pointers, which turn null by themselves.
 */
#pragma once

#include "MainWidget.h"
#include "UiSchemeType.h"
#include "impl/StorageFailureNoticeWidget.h"
#include "UiSchemeWidget.h"

#include <QPointer>

#include <memory>

class AppContext;
class ConfigUpdatedEvent;
class Engine;
class GreenTimer;
class ProfileUpdatedEvent;
class RequestWatcher;
class Storage;
class StorageCache;

namespace main_widget_impl {

class DatabaseFileLocker;

class MainWidgetImpl : public MainWidget
{
    Q_OBJECT

public:
    // Null, after the lock's or the database's failure is logged, when the profile's
    // database cannot be locked or opened; the network is left to its owner then.
    static MainWidgetImpl *create(Profile *profile, Network *network, AppContext *appContext, QWidget *parent);
    ~MainWidgetImpl() override;

    ViewContext *viewContext() const override { return m_viewContext; }
    QMenuBar *createMenuBar(QWidget *parent) override;
    void closeAndCleanupLocalStorage() override;
    void clearStorageCache() override;

    const QString &databaseFilePathName() const { return m_databaseFilePathName; }
    // Null until the first delayed check has run, and a different object after a scheme change, so
    // callers should not keep it.
    UiSchemeWidget *uiSchemeWidget() const { return m_uiSchemeWidget; }
    QWidget *bannerWidget() const { return m_bannerWidget; }
    StorageFailureNoticeWidget *storageFailureNotice() const { return m_storageFailureNotice; }
    UiSchemeType suitableUiSchemeType() const;

public slots:
    // Takes ownership of the banner; null removes the current one.
    void setBannerWidget(QWidget *bannerWidget);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void onConfigUpdated(const ConfigUpdatedEvent &event);
    void onProfileUpdated(const ProfileUpdatedEvent &event);
    void onProfileActiveChanged();
    void ensureUiSchemeWidget();
    void onRequestWatcherCreated(RequestWatcher *requestWatcher);
    void onShowLoginDialogRequested();
    void onApplicationStateChanged(Qt::ApplicationState state);

private:
    MainWidgetImpl(Profile *profile, Network *network, AppContext *appContext, DatabaseFileLocker *locker,
                   Storage *storage, QWidget *parent);
    Engine *createEngine(Profile *profile, qint64 myUserId);
    void ensureUiSchemeWidgetLater();
    void relayout();

    // Held until everything that uses the database is gone.
    DatabaseFileLocker *m_locker = nullptr;
    QString m_databaseFilePathName;
    StorageCache *m_storage = nullptr;
    Engine *m_engine = nullptr;
    ViewContext *m_viewContext = nullptr;
    QPointer<StorageFailureNoticeWidget> m_storageFailureNotice;
    QPointer<QWidget> m_bannerWidget;
    QPointer<UiSchemeWidget> m_uiSchemeWidget;
    GreenTimer *m_ensureUiSchemeWidgetTimer = nullptr;
    // Acted on only in the destructor, once the database is closed.
    bool m_isLocalStorageCleanupRequested = false;
    // Turns true with the first scheme widget and stays so.
    bool m_isInitialized = false;
};

} // namespace main_widget_impl
