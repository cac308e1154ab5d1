#include "MainWindow.h"

#include "AppContext.h"
#include "CentralTabWidget.h"
#include "dpi/DpiInfo.h"

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_appContext(new AppContext(this))
    , m_centralTabWidget(CentralTabWidget::createImpl(m_appContext, this))
{
    setWindowTitle(QStringLiteral("Ombrix Messenger"));
    setCentralWidget(m_centralTabWidget);
    resize(DpiInfo(this).dipToLogical(QSize(1100, 720)));
}

MainWindow::~MainWindow()
{
    // The pages go before the AppContext they use.
    delete m_centralTabWidget;
}
