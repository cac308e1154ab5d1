#pragma once

#include "core/Message.h"
#include "user/import_users/UserToImport.h"

#include <QList>

namespace client_server_protocol {

namespace wire {

// The records of an import as one ByteArray in the list form of UserToImport.
struct UsersToImportBytes
{
    using Type = QList<UserToImport>;
    static void write(::ArgList &args, const Type &usersToImport)
    {
        args.appendByteArray(UserToImport::toByteArray(usersToImport));
    }
    static bool read(::ArgReader &reader, Type *usersToImport)
    {
        const QByteArray bytes = reader.nextByteArray();
        return !reader.hasError() && UserToImport::fromByteArray(bytes, usersToImport);
    }
};

} // namespace wire

// Creates the accounts of an import file in one go.
class ImportUsersRequest : public Message<ImportUsersRequest, Request>
{
    OMBRIX_MESSAGE(ImportUsersRequest)

public:
    // The most records one import may hold; the server refuses longer lists.
    static constexpr int MaxUsersToImport = 1000;

    ImportUsersRequest() = default;
    ImportUsersRequest(int requestId, const QList<UserToImport> &usersToImport)
        : Message(requestId), m_usersToImport(usersToImport)
    {
    }

    const QList<UserToImport> &usersToImport() const { return m_usersToImport; }

    ArgList toArgs() const override
    {
        ArgList args;
        args.appendInt32(m_requestId);
        wire::UsersToImportBytes::write(args, m_usersToImport);
        return args;
    }

    // The records hold initial passwords: a failed read logs no element values.
    static ImportUsersRequest fromArgs(const ArgList &args)
    {
        ArgReader reader(args);
        const int requestId = reader.nextInt32();
        QList<UserToImport> usersToImport;
        if (reader.hasError() || !wire::UsersToImportBytes::read(reader, &usersToImport)) {
            logReadFailureWithoutValues(args);
            return ImportUsersRequest();
        }
        return ImportUsersRequest(requestId, usersToImport);
    }

    // The records by their number only.
    QString toString() const override
    {
        ToStringHelper helper(NetworkMessageType(kType).name(), QString());
        helper.append("m_isNull", m_isNull);
        helper.append("m_usersToImport.size()", QString::number(m_usersToImport.size()));
        return helper.toString();
    }

private:
    QList<UserToImport> m_usersToImport;
};

} // namespace client_server_protocol
