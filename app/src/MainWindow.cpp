#include "MainWindow.h"

#include "AppContext.h"
#include "CentralTabWidget.h"
#include "MainMenuHandler.h"
#include "MainWindowTitleHandler.h"
#include "dpi/DpiInfo.h"

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_appContext(new AppContext(this))
    , m_centralTabWidget(CentralTabWidget::createImpl(m_appContext, this))
{
    setCentralWidget(m_centralTabWidget);
    new MainMenuHandler(this, m_centralTabWidget);
    new MainWindowTitleHandler(this, m_centralTabWidget);
    resize(DpiInfo(this).dipToLogical(QSize(1100, 720)));
}

MainWindow::~MainWindow()
{
    // The pages go before the AppContext they use.
    delete m_centralTabWidget;
}
