/*
 * Describes an argument list by element types and lengths, so that a failed read can be logged
 * without the values.
 */
#include "core/Message.h"

#include <QStringList>

namespace client_server_protocol {

QString argTypesAndLengths(const ArgList &args)
{
    QStringList parts;
    for (qint64 i = 0; i < args.size(); ++i) {
        const ArgType type = args.argTypeAt(i);
        // -1 means no length: it stays for types without a case below and for a getter that fails.
        qsizetype length = -1;
        switch (type.value()) {
        case ArgType::String: {
            QString value;
            if (args.getString(i, &value))
                length = value.size();
            break;
        }
        case ArgType::ByteArray: {
            QByteArray value;
            if (args.getByteArray(i, &value))
                length = value.size();
            break;
        }
        case ArgType::StringList: {
            QList<QString> value;
            if (args.getStringList(i, &value))
                length = value.size();
            break;
        }
        case ArgType::Int64List: {
            QList<long long> value;
            if (args.getInt64List(i, &value))
                length = value.size();
            break;
        }
        default:
            break;
        }
        // Zero is a real length, so an empty string shows as String(0) and only -1 drops the
        // parentheses; an Int32 and a five-character string give [Int32, String(5)].
        parts.append(length < 0 ? type.name() : QStringLiteral("%1(%2)").arg(type.name()).arg(length));
    }
    return QStringLiteral("[") + parts.join(QStringLiteral(", ")) + QStringLiteral("]");
}

} // namespace client_server_protocol
