#pragma once

#include "GlobalActionsNeeds.h"

#include <QMainWindow>

#include <optional>

class AppContext;
class CentralTabWidget;
class ClientApplicationIconBadge;
class ConfigUpdatedEvent;
class GlobalActionsImpl;
class MainWidgetsSummaryInfo;
class MainWindowUiPrefsKeeper;
class Profile;
class ProfileManager;
class SystemTrayIcon;
class UrlCommandProcessor;

// The one window of the client: one tab per active profile in its central tab widget.
class MainWindow : public QMainWindow, public GlobalActionsNeeds
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    AppContext *appContext() const { return m_appContext; }
    GlobalActionsImpl *globalActions() const { return m_globalActions; }
    CentralTabWidget *centralTabWidget() const { return m_centralTabWidget; }
    MainWidgetsSummaryInfo *summaryInfo() const { return m_summaryInfo; }
    ClientApplicationIconBadge *iconBadge() const { return m_iconBadge; }
    // Null where the desktop has no system tray.
    SystemTrayIcon *trayIcon() const { return m_trayIcon; }
    UrlCommandProcessor *urlCommandProcessor() const { return m_urlCommandProcessor; }
    ProfileManager *profileManager() const { return m_profileManager; }
    MainWindowUiPrefsKeeper *uiPrefsKeeper() const { return m_uiPrefsKeeper; }

    // Shows a status bar for the current tab's profile when the settings ask for one
    // and that tab holds a main widget; otherwise the window has none.
    void refreshStatusBar();
    static void setupDefaultScrollerProperties();

    // Whether the desktop has a system tray; a set override answers instead of the desktop.
    static bool isSystemTrayAvailable();
    static void overrideSystemTrayAvailable(std::optional<bool> isAvailable);

    void setDisplayLanguage(Tr::LanguageId languageId) override;
    void doSelfRestart(const QStringList &arguments) override;
    void clearStorageCaches() override;

signals:
    // The current tab changed; the status bar is already rebuilt.
    void currentMainWidgetChanged();

public slots:
    void onCurrentMainWidgetChanged();
    void onConfigUpdated(const ConfigUpdatedEvent &event);
    void onShowOptionsWidgetRequested(Profile *profile, const QString &pageName);
    void onSystemThemeChanged(bool isDarkTheme);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Back (on devices that have the key) goes back in the page under the window's centre
    // or, with nothing to go back to, closes the window.
    void keyPressEvent(QKeyEvent *event) override;

private:
    AppContext *m_appContext;
    GlobalActionsImpl *m_globalActions;
    CentralTabWidget *m_centralTabWidget;
    SystemTrayIcon *m_trayIcon = nullptr;
    MainWidgetsSummaryInfo *m_summaryInfo = nullptr;
    ClientApplicationIconBadge *m_iconBadge = nullptr;
    UrlCommandProcessor *m_urlCommandProcessor = nullptr;
    ProfileManager *m_profileManager = nullptr;
    MainWindowUiPrefsKeeper *m_uiPrefsKeeper = nullptr;
    bool m_isForwardingBackKey = false;

    void connectUrlCommands();
};
