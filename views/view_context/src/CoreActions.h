#pragma once

#include <QObject>

class QAction;

// The per-profile actions that menus, tool bars and the tray offer. The application
// shell implements them; each action is owned by the implementation and lives as long as
// the profile's view context.
class CoreActions : public QObject
{
    Q_OBJECT

public:
    explicit CoreActions(QObject *parent);
    ~CoreActions() override;

    virtual QAction *optionsAction() const = 0;
    virtual QAction *userLoginLogoutAction() const = 0;
    virtual QAction *synchronizeAction() const = 0;
    virtual QAction *showMeetingsAction() const = 0;
    virtual QAction *showTaskBoardAction() const = 0;
    virtual QAction *toggleCameraShotsAction() const = 0;
    virtual QAction *openMainMenuAction() const = 0;
    virtual QAction *toggleDarkModeAction() const = 0;
    virtual QAction *showMyUserSessionsAction() const = 0;
    virtual QAction *showAboutDialogAction() const = 0;
    virtual QAction *showTestSuitePanelAction() const = 0;
};
