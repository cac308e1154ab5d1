#pragma once

#include <QObject>

class QAction;
class ViewContext;

// The server administration actions of one view context: the maintenance actions and
// those that open the server option dialogs. One set per view context, made by the
// first caller and shared afterwards; the actions are shown to active administrators only.
class AdminActions : public QObject
{
    Q_OBJECT

public:
    static AdminActions *instance(ViewContext *viewContext);

    virtual QAction *showServerCrashReportsAction() const = 0;
    virtual QAction *simulateServerCrashAction() const = 0;
    virtual QAction *clearCacheInRamOnServerAction() const = 0;
    virtual QAction *showServerHealthAction() const = 0;
    virtual QAction *directoryServerOptionsAction() const = 0;
    virtual QAction *pushNotificationOptionsAction() const = 0;
    virtual QAction *smtpServerOptionsAction() const = 0;
    virtual QAction *userSelfRegistrationOptionsAction() const = 0;
    virtual QAction *webClientOptionsAction() const = 0;
    virtual QAction *resetServerIdAction() const = 0;

protected:
    explicit AdminActions(QObject *parent);
};
