#pragma once

#include <QMainWindow>

class AppContext;
class CentralTabWidget;
class UrlCommandProcessor;

// The one window of the client: one tab per active profile in its central tab widget.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    AppContext *appContext() const { return m_appContext; }
    CentralTabWidget *centralTabWidget() const { return m_centralTabWidget; }
    UrlCommandProcessor *urlCommandProcessor() const { return m_urlCommandProcessor; }

private:
    AppContext *m_appContext;
    CentralTabWidget *m_centralTabWidget;
    UrlCommandProcessor *m_urlCommandProcessor = nullptr;

    void connectUrlCommands();
};
