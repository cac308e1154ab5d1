#pragma once

#include <QObject>

class AppContext;
class QAction;

// Checks once an hour for a newer published version of the client and offers it in the
// update dialog; one per main window, a child of the window's context.
class UpdateChecker : public QObject
{
    Q_OBJECT

public:
    // The checker of the context, created on first use.
    static UpdateChecker *instance(AppContext *appContext);

    // The "Check for Updates" menu action.
    virtual QAction *checkForUpdatesAction() = 0;
    // Starts the hourly background check, or restarts its hour.
    virtual void startBackgroundCheck() = 0;
    virtual bool isBackgroundCheckActive() const = 0;

protected:
    explicit UpdateChecker(QObject *parent);
};
