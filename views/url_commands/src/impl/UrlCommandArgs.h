#pragma once

#include "IntercomSettings.h"
#include "UrlCommandType.h"
#include "UserLoginSettings.h"
#include "misc/ProxySettings.h"

#include <QString>
#include <QUrlQuery>

namespace url_commands_impl {

// Everything a command's query can carry: the common form all commands are read into
// and written from.
class UrlCommandArgs
{
public:
    UrlCommandArgs() = default;

    QUrlQuery toUrlQuery() const;
    static UrlCommandArgs fromUrlQuery(const QUrlQuery &urlQuery);

    UrlCommandType type;
    UserLoginSettings userLoginSettings;
    ProxySettings proxySettings;
    QString profileName;
    qint64 roomIdToOpen = -1;
    qint64 textMessageIdToOpen = -1;
    IntercomSettings intercomSettings;
};

// The query of a command: its keys, their order and the encoding of each value.
class UrlCommandArgsSerializer
{
public:
    UrlCommandArgsSerializer() = delete;

    static QUrlQuery toUrlQuery(const UrlCommandArgs &args);
    // Malformed or missing values leave their fields at the defaults.
    static UrlCommandArgs fromUrlQuery(const QUrlQuery &urlQuery);
};

} // namespace url_commands_impl
