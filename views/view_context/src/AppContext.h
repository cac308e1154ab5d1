#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class GlobalActions;
class Profile;
class ProfileManager;
class QMainWindow;
class ViewContext;

// The window-wide hub of the views: every operation is a request signal, and every
// question a signal with an out-parameter that the main window or its tab widget answers
// synchronously on the GUI thread; with nobody answering a question gets its default.
class AppContext : public QObject
{
    Q_OBJECT

public:
    // The main window becomes the parent.
    explicit AppContext(QMainWindow *mainWindow);
    ~AppContext() override;

    QMainWindow *mainWindow() const { return m_mainWindow; }
    GlobalActions *globalActions() const { return m_globalActions; }
    // True once the application emitted aboutToQuit.
    bool isAboutToQuit() const { return m_isAboutToQuit; }

    void init(GlobalActions *globalActions);

    void setCurrentProfile(const QString &profileName);
    void login(const QString &profileName);
    void selfRegistration(const QString &profileName);
    // A URL command in its fully encoded form, passed on unparsed.
    void processUrlCommand(const QByteArray &command);

    // Null while the profile's tab shows no main widget.
    ViewContext *findViewContextByProfile(Profile *profile);
    QList<ViewContext *> viewContexts();
    ProfileManager *profileManager();

signals:
    void mainWidgetInitialized(ViewContext *viewContext);
    void setCurrentProfileRequested(const QString &profileName);
    void loginRequested(const QString &profileName);
    void selfRegistrationRequested(const QString &profileName);
    void processUrlCommandRequested(const QByteArray &command);
    void findViewContextByProfileRequested(Profile *profile, ViewContext **out);
    // The receiver clears the list and fills it.
    void viewContextsRequested(QList<ViewContext *> *out);
    void profileManagerRequested(ProfileManager **out);

private:
    QMainWindow *m_mainWindow;
    GlobalActions *m_globalActions = nullptr;
    bool m_isAboutToQuit = false;
};
