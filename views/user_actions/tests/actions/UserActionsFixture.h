#pragma once

#include "testkit/ViewProfilesFixture.h"

#include "Engine.h"
#include "Model.h"
#include "Network.h"
#include "User.h"
#include "UserEngine.h"
#include "core/Request.h"

#include <QAction>
#include <QStringList>

// The demo organisation's administrator, "alice" and "bob" as view profiles of the
// in-process server, with helpers to read what the server and each client hold.
class UserActionsFixture : public testkit::ViewProfilesFixture
{
protected:
    User user(const QString &viewer, const QString &userName)
    {
        return profile(viewer)->engine()->userEngine()->findUserByUserName(userName);
    }

    qint64 userId(const QString &userName)
    {
        const auto rows = server->querySql(QStringLiteral("SELECT id FROM user WHERE name = '%1'").arg(userName));
        return rows.isEmpty() ? -1 : rows.first().first().toLongLong();
    }

    QVariant column(qint64 id, const char *name)
    {
        const auto rows =
            server->querySql(QStringLiteral("SELECT %1 FROM user WHERE id = %2").arg(QLatin1String(name)).arg(id));
        return rows.isEmpty() ? QVariant() : rows.first().first();
    }

    // Sends the request from the viewer's profile and waits until its answer was handled.
    void sendAs(const QString &viewer, const client_server_protocol::Request &request)
    {
        context(viewer)->network()->sendUserTriggeredRequest(request, context(viewer));
    }

    static QStringList visibleNames(const QList<QAction *> &actions)
    {
        QStringList names;
        for (const QAction *action : actions) {
            if (action->isVisible())
                names << action->objectName();
        }
        return names;
    }
};
