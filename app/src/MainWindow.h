#pragma once

#include "GlobalActionsNeeds.h"

#include <QMainWindow>

#include <optional>

class AppContext;
class CentralTabWidget;
class GlobalActionsImpl;
class MainWidgetsSummaryInfo;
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
    // Null where the desktop has no system tray.
    SystemTrayIcon *trayIcon() const { return m_trayIcon; }
    UrlCommandProcessor *urlCommandProcessor() const { return m_urlCommandProcessor; }

    // Whether the desktop has a system tray; a set override answers instead of the desktop.
    static bool isSystemTrayAvailable();
    static void overrideSystemTrayAvailable(std::optional<bool> isAvailable);

    void setDisplayLanguage(Tr::LanguageId languageId) override;
    void doSelfRestart(const QStringList &arguments) override;
    void clearStorageCaches() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    AppContext *m_appContext;
    GlobalActionsImpl *m_globalActions;
    CentralTabWidget *m_centralTabWidget;
    SystemTrayIcon *m_trayIcon = nullptr;
    MainWidgetsSummaryInfo *m_summaryInfo = nullptr;
    UrlCommandProcessor *m_urlCommandProcessor = nullptr;

    void connectUrlCommands();
};
