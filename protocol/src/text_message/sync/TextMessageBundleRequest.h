#pragma once

#include "core/Message.h"
#include "text_message/MessageElements.h"

namespace client_server_protocol {

// Asks for the next text messages of several rooms: per room id, the smallest text
// message id wanted.
class TextMessageBundleRequest : public Message<TextMessageBundleRequest, Request>
{
    OMBRIX_MESSAGE(TextMessageBundleRequest)

public:
    TextMessageBundleRequest() = default;
    TextMessageBundleRequest(int requestId, const QMap<qint64, qint64> &roomIdToMinTextMessageIdMap)
        : Message(requestId), m_roomIdToMinTextMessageIdMap(roomIdToMinTextMessageIdMap)
    {
    }

    const QMap<qint64, qint64> &roomIdToMinTextMessageIdMap() const { return m_roomIdToMinTextMessageIdMap; }

    // "[3=7, 5=100]"
    static QString mapText(const QMap<qint64, qint64> &map)
    {
        QStringList items;
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            items.append(QString::number(it.key()) + QLatin1Char('=') + QString::number(it.value()));
        return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    using RoomIdToMinTextMessageIdMap = WithText<QMap<qint64, qint64>, &mapText>;

    // The map flattened into one Int64List: room id, text message id, room id, ...
    // A list of odd length does not read; a later pair of a room replaces an earlier one.
    struct FlatPairsElement
    {
        using Type = RoomIdToMinTextMessageIdMap;
        static void write(ArgList &args, const Type &map)
        {
            QList<qint64> values;
            values.reserve(map.size() * 2);
            for (auto it = map.cbegin(); it != map.cend(); ++it)
                values << it.key() << it.value();
            args.appendInt64List(values);
        }
        static bool read(ArgReader &reader, Type *map)
        {
            const QList<qint64> values = reader.nextInt64List();
            if (reader.hasError() || values.size() % 2 != 0)
                return false;
            QMap<qint64, qint64> result;
            for (qsizetype i = 0; i + 1 < values.size(); i += 2)
                result.insert(values.at(i), values.at(i + 1));
            *map = result;
            return true;
        }
    };

    OMBRIX_MESSAGE_FIELDS(OMBRIX_FIELD(m_roomIdToMinTextMessageIdMap, FlatPairsElement))

private:
    RoomIdToMinTextMessageIdMap m_roomIdToMinTextMessageIdMap;
};

} // namespace client_server_protocol
