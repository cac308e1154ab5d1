// The import users file: any bytes either fail with an error text or give records that
// are within the bound of one import and survive their byte form. Nothing may fault.
#include "impl/import_users/ImportUsersJsonFileReader.h"
#include "user/import_users/ImportUsersRequest.h"

#include <QtGlobal>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QtMessageHandler previous = qInstallMessageHandler(quiet);
    Q_UNUSED(previous);
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QList<UserToImport> users;
    QString error;
    if (!user_actions_impl::ImportUsersJsonFileReader::fromJson(bytes, &users, &error)) {
        check(!error.isEmpty() && users.isEmpty());
        return 0;
    }
    check(error.isEmpty());
    check(users.size() <= client_server_protocol::ImportUsersRequest::MaxUsersToImport);
    QList<UserToImport> again;
    check(UserToImport::fromByteArray(UserToImport::toByteArray(users), &again));
    check(again.size() == users.size());
    for (qsizetype i = 0; i < users.size(); ++i) {
        check(!users.at(i).isNull());
        check(!users.at(i).userName().trimmed().isEmpty());
    }
    return 0;
}
