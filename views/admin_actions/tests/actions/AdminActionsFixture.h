#pragma once

#include "testkit/ViewProfilesFixture.h"

#include "Model.h"
#include "Network.h"
#include "RequestWatcher.h"
#include "core/Request.h"
#include "server_property/smtp_server_options/SmtpServerOptionsRequest.h"
#include "user/update/SetUserAdminRoleRequest.h"
#include "widgets/toast/Toast.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QAction>
#include <QMainWindow>
#include <QPointer>

// The demo organisation's administrator and plain members as view profiles of the
// in-process server, with helpers for the administration windows.
class AdminActionsFixture : public testkit::ViewProfilesFixture
{
protected:
    qint64 userId(const QString &userName)
    {
        const auto rows = server->querySql(QStringLiteral("SELECT id FROM user WHERE name = '%1'").arg(userName));
        return rows.isEmpty() ? -1 : rows.first().first().toLongLong();
    }

    void setAdmin(const QString &userName, bool isAdmin)
    {
        context(QStringLiteral("admin"))
            ->network()
            ->sendUserTriggeredRequest(client_server_protocol::SetUserAdminRoleRequest(
                                           client_server_protocol::Request::nextRequestId(), userId(userName), isAdmin),
                                       context(QStringLiteral("admin")));
    }

    // Every answer the user's profile was sent before now has been handled, the answer to
    // a window's first question among them: a request of the program's own goes after it
    // on the one connection, and its answer is handled after it.
    bool earlierAnswersHandled(const QString &userName)
    {
        bool answered = false;
        QPointer<RequestWatcher> watcher = context(userName)->network()->sendSystemTriggeredRequest(
            client_server_protocol::SmtpServerOptionsRequest(client_server_protocol::Request::nextRequestId()));
        if (!watcher)
            return false;
        QObject guard;
        QObject::connect(watcher, &RequestWatcher::response, &guard,
                         [&](const client_server_protocol::Response &) { answered = true; });
        return eventually([&] { return answered; });
    }
    // The content of the open window of that name in the user's profile, or null.
    template<typename Widget>
    Widget *window(const QString &userName, const QString &name)
    {
        ToolWidget *toolWidget = driver(userName).toolWidget(name);
        return toolWidget ? dynamic_cast<Widget *>(toolWidget->dialogWidget()) : nullptr;
    }

    template<typename Widget>
    Widget *waitForWindow(const QString &userName, const QString &name)
    {
        Widget *found = nullptr;
        eventually([&] { return (found = window<Widget>(userName, name)) != nullptr; });
        return found;
    }

    static int toastCount(QWidget *widget) { return int(widget->window()->findChildren<Toast *>().size()); }

    int received(client_server_protocol::NetworkMessageType::Value type)
    {
        return server->receivedMessageCount(client_server_protocol::NetworkMessageType(type));
    }

    // The stored record of a server property, as the server's database holds it.
    QByteArray serverProperty(const char *name)
    {
        server->dropIdleConnections();
        const auto rows = server->querySql(
            QStringLiteral("SELECT value FROM server_property WHERE name = '%1'").arg(QLatin1String(name)));
        return rows.isEmpty() ? QByteArray() : rows.first().first().toByteArray();
    }
};
