#include "MainWindow.h"

#include "AppContext.h"
#include "CentralTabWidget.h"
#include "ClientApplication.h"
#include "MainMenuHandler.h"
#include "MainWindowTitleHandler.h"
#include "UrlCommandProcessor.h"
#include "UrlCommandReceiver.h"
#include "widgets/window/WidgetUtil.h"
#include "dpi/DpiInfo.h"

#include <QTimer>

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_appContext(new AppContext(this))
    , m_centralTabWidget(CentralTabWidget::createImpl(m_appContext, this))
{
    setCentralWidget(m_centralTabWidget);
    new MainMenuHandler(this, m_centralTabWidget);
    new MainWindowTitleHandler(this, m_centralTabWidget);
    resize(DpiInfo(this).dipToLogical(QSize(1100, 720)));
    connectUrlCommands();
}

void MainWindow::connectUrlCommands()
{
    if (ClientApplication *app = ClientApplication::global())
        app->setMainWindow(this);
    m_urlCommandProcessor = new UrlCommandProcessor(m_appContext);
    auto *receiver = new UrlCommandReceiver(this);
    const auto run = [this](const QByteArray &command) {
        WidgetUtil::showRaiseActivate(this);
        m_urlCommandProcessor->process(command);
    };
    connect(receiver, &UrlCommandReceiver::commandReceived, this, run);
    connect(m_appContext, &AppContext::processUrlCommandRequested, this, run);
    QTimer::singleShot(0, this, [this, receiver] {
        const QList<QByteArray> commands = receiver->startupCommands();
        if (commands.isEmpty())
            return;
        WidgetUtil::showRaiseActivate(this);
        QTimer::singleShot(0, this, [this, commands] {
            for (const QByteArray &command : commands)
                m_urlCommandProcessor->process(command);
        });
    });
}

MainWindow::~MainWindow()
{
    // The pages go before the AppContext they use.
    delete m_centralTabWidget;
}
