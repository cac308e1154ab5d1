#pragma once

#include "PresenceStatus.h"
#include "core/MessageField.h"
#include "serializers/NetworkMessageUtil.h"

#include <QMap>
#include <QStringList>

namespace client_server_protocol {

// User id to presence status, with the debug text of the presence messages:
// "{5:Available, 9:Away}".
class PresenceStatusMap : public QMap<qint64, PresenceStatus>
{
public:
    PresenceStatusMap() = default;
    PresenceStatusMap(const QMap<qint64, PresenceStatus> &map) : QMap(map) {}

    QString toString() const
    {
        QStringList entries;
        for (auto it = cbegin(); it != cend(); ++it)
            entries.append(QString::number(it.key()) + QLatin1Char(':') + it.value().name());
        return QLatin1Char('{') + entries.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
};

// A presence map in one ByteArray element. The reader takes what it can: bytes that do
// not fill an entry are dropped, never a failure.
struct PresenceStatusMapElement
{
    using Type = PresenceStatusMap;
    static void write(::ArgList &args, const Type &value)
    {
        args.appendByteArray(client_server_protocol_impl::NetworkMessageUtil::toByteArray(value));
    }
    static bool read(::ArgReader &reader, Type *value)
    {
        const QByteArray bytes = reader.nextByteArray();
        if (reader.hasError())
            return false;
        client_server_protocol_impl::NetworkMessageUtil::fromByteArray(bytes, value);
        return true;
    }
};

} // namespace client_server_protocol
