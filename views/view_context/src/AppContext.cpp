/*
 * Turns calls from the views into signals, so a caller needs no link to whoever acts on them.
 * Commands just forward their argument, while questions pass the address of a preset local and
 * return what the receiver left there. globalActions() stays null until init has run.
 */
#include "AppContext.h"

#include <QCoreApplication>
#include <QMainWindow>

AppContext::AppContext(QMainWindow *mainWindow)
    : QObject(mainWindow)
    , m_mainWindow(mainWindow)
{
    // Without an application object nothing is connected and the flag stays false.
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { m_isAboutToQuit = true; });
}

AppContext::~AppContext() = default;

void AppContext::init(GlobalActions *globalActions)
{
    m_globalActions = globalActions;
}

void AppContext::setCurrentProfile(const QString &profileName)
{
    emit setCurrentProfileRequested(profileName);
}

void AppContext::login(const QString &profileName)
{
    emit loginRequested(profileName);
}

void AppContext::selfRegistration(const QString &profileName)
{
    emit selfRegistrationRequested(profileName);
}

void AppContext::processUrlCommand(const QByteArray &command)
{
    emit processUrlCommandRequested(command);
}

ViewContext *AppContext::findViewContextByProfile(Profile *profile)
{
    ViewContext *retVal = nullptr;
    // Receivers must be connected directly: a queued slot would run after the return and write to
    // a dead local.
    emit findViewContextByProfileRequested(profile, &retVal);
    return retVal;
}

QList<ViewContext *> AppContext::viewContexts()
{
    QList<ViewContext *> retVal;
    emit viewContextsRequested(&retVal);
    return retVal;
}

ProfileManager *AppContext::profileManager()
{
    ProfileManager *retVal = nullptr;
    emit profileManagerRequested(&retVal);
    return retVal;
}
