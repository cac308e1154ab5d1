/*
 * Declares an abstract set of accessors through which views reach shared actions without depending
 * on the class that creates them. A subclass can be instantiated once it overrides each pure
 * virtual accessor, so adding one here obliges every implementation to follow.
 */
#pragma once

#include <QObject>

class QAction;
class QActionGroup;

// The application-wide actions of the main window's menus and the tray. The application
// shell implements them and owns every action.
class GlobalActions : public QObject
{
    Q_OBJECT

public:
    explicit GlobalActions(QObject *parent);
    ~GlobalActions() override;

    virtual QAction *showHideMainWindowAction() const = 0;
    virtual QAction *quitAction() const = 0;
    virtual QAction *openUserManual() const = 0;
    virtual QAction *showLogAction() const = 0;
    virtual QAction *simulateClientCrashAction() const = 0;
    virtual QAction *showApplicationProfilesAction() const = 0;
    virtual QAction *clearLocalStorageAction() const = 0;
    virtual QAction *clearCacheInRamAction() const = 0;
    virtual QAction *toggleMainMenuVisibilityAction() const = 0;
    virtual QAction *toggleStatusBarVisibilityAction() const = 0;
    // Returns a group, not a single action, so a caller takes the individual actions from it.
    virtual QActionGroup *switchViewModeActionGroup() const = 0;
    virtual QAction *setDisplayLanguageAction() const = 0;
    virtual QAction *checkForUpdatesAction() const = 0;
    virtual QAction *openSendFeedbackURL() const = 0;
};
