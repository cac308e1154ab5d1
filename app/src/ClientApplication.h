#pragma once

#include "CommandLineArgs.h"
#include "internationalization/Tr.h"

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QUrl>

class MainWindow;
class QOpenGLContext;
class UrlCommandReceiver;

// The application object: sets up style, font, icon, logging and display language, owns
// the one main window and makes it anew on request; a data layer failure that escapes an
// event handler is logged and shown instead of ending the process. The application ends
// when the main window is destroyed outside a rebuild.
class ClientApplication : public QApplication
{
    Q_OBJECT

public:
    ClientApplication(int &argc, char **argv);
    ~ClientApplication() override;

    static ClientApplication *global();

    bool notify(QObject *receiver, QEvent *event) override;

    const CommandLineArgs &args() const { return m_args; }
    // Null until the first main window exists, and while it is being rebuilt.
    MainWindow *mainWindow() const;
    bool isSecondaryInstance() const;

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
    // On a later turn: deletes the main window and every other top-level widget, then
    // makes a new main window on the turn after.
    void startRecreatingMainWindow();
    // The program started to restart itself, for tests: a function that starts the
    // process detached; the default starts the program's own file.
    using DetachedStarter = bool (*)(const QString &program, const QStringList &arguments);
    static void setDetachedStarter(DetachedStarter starter);

public slots:
    void quitLater();

    // What the first window does not need, run once after it was first painted (or, for a
    // window kept hidden, on the next turn): the shared OpenGL context when contexts share.
    // Tests may run it themselves.
    void runDeferredStartup();
    bool isDeferredStartupDone() const { return m_isDeferredStartupDone; }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ensureMainWindow();
    // Takes the commands that come while no main window exists into the queue.
    void createEarlyUrlCommandReceiver();
    void runDeferredStartupAfterFirstPaint(QWidget *window);
    // A restarted process waits until its predecessor left the primary role.
    static void waitUntilPredecessorHasGone();

    CommandLineArgs m_args;
    QPointer<MainWindow> m_mainWindow;
    QPointer<UrlCommandReceiver> m_earlyUrlCommandReceiver;
    QList<QByteArray> m_pendingUrlCommands;
    bool m_areCommandLineUrlCommandsTaken = false;
    QPointer<QWidget> m_firstPaintWatched;
    bool m_isDeferredStartupDone = false;
    // The global share context when the application made it.
    QOpenGLContext *m_openGLShareContext = nullptr;
};
