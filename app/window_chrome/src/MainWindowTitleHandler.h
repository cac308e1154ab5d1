#pragma once

#include <QObject>
#include <QPointer>

class CentralTabWidget;
class Profile;
class ProfileUpdatedEvent;
class QMainWindow;

// Writes the window title from the current tab's profile: name, user, server and the
// application name.
class MainWindowTitleHandler : public QObject
{
    Q_OBJECT

public:
    MainWindowTitleHandler(QMainWindow *mainWindow, CentralTabWidget *centralTabWidget);

    static QString titleText(const Profile *profile);

public slots:
    void updateMainWindowTitle();

private slots:
    void onCurrentTabChanged();
    void onProfileUpdated(const ProfileUpdatedEvent &event);

private:
    QMainWindow *m_mainWindow;
    CentralTabWidget *m_centralTabWidget;
    QPointer<Profile> m_followedProfile;
};
