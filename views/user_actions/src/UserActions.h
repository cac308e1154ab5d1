#pragma once

#include <QList>
#include <QObject>

class QAction;
class ViewContext;

// The actions on one user in one view context: one set per (view context, user), made on
// the first request and shared by every menu and view afterwards. It goes when the user
// is deleted or the view context ends.
class UserActions : public QObject
{
    Q_OBJECT

public:
    static UserActions *instance(qint64 userId, ViewContext *viewContext);
    // The view context's single actions of the whole user administration.
    static QAction *manageUsersAction(ViewContext *viewContext);
    static QAction *createUserAction(ViewContext *viewContext);
    static QAction *importUsersAction(ViewContext *viewContext);

    virtual QAction *openUserProfileAction() const = 0;
    virtual QAction *editUserPictureAction() const = 0;
    virtual QAction *copyUserLinkAction() const = 0;
    // In menu order: edit and save picture, user name, password, password reset, web API
    // token, suspend, resume, enable and disable the admin role, delete, cancel deletion.
    virtual QList<QAction *> userAccountSettingsActions() const = 0;

protected:
    explicit UserActions(QObject *parent);
};
