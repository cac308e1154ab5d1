#pragma once

#include "CommandLineArgs.h"
#include "internationalization/Tr.h"

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QUrl>

class MainWindow;
class UrlCommandReceiver;

// The application object: a data layer failure that escapes an event handler is logged
// and shown instead of ending the process.
class ClientApplication : public QApplication
{
    Q_OBJECT

public:
    ClientApplication(int &argc, char **argv);

    static ClientApplication *global();

    bool notify(QObject *receiver, QEvent *event) override;

    const CommandLineArgs &args() const { return m_args; }

    // URL commands: handed to the main window's processor, or queued until one exists.
    void setMainWindow(MainWindow *mainWindow);
    void processOrQueueUrlCommand(const QUrl &url);
    QList<QByteArray> takePendingUrlCommands();
    // The command line's commands, once: a rebuilt main window does not run them again.
    QStringList takeCommandLineUrlCommands();
    void sendCommandToPrimaryInstance(const QByteArray &command);

    // Sets and stores the display language, then asks for the main window to be rebuilt.
    void setDisplayLanguage(Tr::LanguageId languageId);
    // Starts the own program detached with the arguments and "--is-self-restart", and quits.
    void doSelfRestart(const QStringList &arguments);

signals:
    // Emitted on a later turn of the event loop: the main window is to be made anew.
    void mainWindowRecreationRequested();

protected:
    bool event(QEvent *event) override;

private:
    CommandLineArgs m_args;
    QPointer<MainWindow> m_mainWindow;
    QPointer<UrlCommandReceiver> m_earlyUrlCommandReceiver;
    QList<QByteArray> m_pendingUrlCommands;
    bool m_areCommandLineUrlCommandsTaken = false;
};
