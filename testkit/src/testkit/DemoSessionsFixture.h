#pragma once

#include "core/Request.h"
#include "testkit/ServerFixture.h"

#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace testkit {

// The in-process server with the demo organisation, and before each test a session of
// each demo user the test names, its login and what the server sent it up to then done
// with; the ids of the demo rooms "General", "Design" and "Operations".
class DemoSessionsFixture : public ::testing::Test
{
protected:
    // Any of ServerFixture::AdministratorName, UserAlice, UserBob and UserCarol.
    explicit DemoSessionsFixture(const QStringList &userNames);

    void SetUp() override;

    static int nextId() { return client_server_protocol::Request::nextRequestId(); }

    // Every session's round trip, dropping whatever it was sent until then.
    void settle();

    // The first column of the first row of a query of the server's database (invalid
    // when there is no row), the same as an id (-1 when there is no row), and a room's id.
    QVariant queryValue(const QString &sql);
    qint64 queryId(const QString &sql);
    qint64 roomId(const QString &name);

    // The response of the request, answering its id, never a server error event.
    template<typename Response>
    std::optional<Response> ask(ProtocolClient *client, const client_server_protocol::Request &request)
    {
        client->send(request);
        auto response = client->waitFor<Response>();
        EXPECT_TRUE(response) << request.toString().toStdString();
        if (response) {
            EXPECT_EQ(response->requestId(), request.requestId());
        }
        EXPECT_FALSE(client->hasQueued(client_server_protocol::NetworkMessageType::ServerErrorEvent));
        return response;
    }

    // The error text of the response; "no response" when none came.
    template<typename Response>
    QString errorOf(ProtocolClient *client, const client_server_protocol::Request &request)
    {
        const auto response = ask<Response>(client, request);
        return response ? response->error().errorText() : QStringLiteral("no response");
    }

    // After a round trip: whether the server told the session to sync since the last ask.
    bool toldToSync(ProtocolClient *client);

    ServerFixture server;
    // Each session with its user's id; null and -1 for the users the test did not name.
    std::unique_ptr<ProtocolClient> admin;
    qint64 adminId = -1;
    std::unique_ptr<ProtocolClient> alice;
    qint64 aliceId = -1;
    std::unique_ptr<ProtocolClient> bob;
    qint64 bobId = -1;
    std::unique_ptr<ProtocolClient> carol;
    qint64 carolId = -1;

    qint64 generalId = -1;
    qint64 designId = -1;
    qint64 operationsId = -1;

private:
    QList<ProtocolClient *> sessions() const;

    QStringList m_userNames;
};

} // namespace testkit
