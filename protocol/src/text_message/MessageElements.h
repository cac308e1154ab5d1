#pragma once

// Element codecs shared by the text message and attachment messages.

#include "AttachmentSet.h"
#include "EntityIdRange.h"
#include "EntityIdToLastModifiedMap.h"
#include "EntityPageList.h"
#include "TextMessageSet.h"
#include "core/MessageField.h"
#include "serializers/AttachmentSerializer.h"
#include "serializers/NetworkMessageUtil.h"
#include "serializers/TextMessageSerializer.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QtEndian>

#include <limits>

namespace client_server_protocol {

// A member type with the toString() that the field table needs of every member, also
// of members shown by their size only: the value itself, plus Text(value) as its text.
template <typename T, QString (*Text)(const T &)>
class WithText : public T
{
public:
    WithText() = default;
    WithText(const T &value) : T(value) {}
    QString toString() const { return Text(*this); }
};

template <typename T>
QString sizeText(const T &value)
{
    return QString::number(value.size());
}

// "{1:a1b2, 7:c3d4}": ids with their checksums in lowercase hex.
inline QString idToChecksumMapText(const QMap<qint64, QByteArray> &map)
{
    QStringList items;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        items.append(QString::number(it.key()) + QLatin1Char(':') + QString::fromLatin1(it.value().toHex()));
    return QLatin1Char('{') + items.join(QStringLiteral(", ")) + QLatin1Char('}');
}

using AttachmentSetMember = WithText<AttachmentSet, &sizeText<AttachmentSet>>;
using IdToChecksumMap = WithText<QMap<qint64, QByteArray>, &idToChecksumMapText>;

using TextMessageElement = wire::Serialized<TextMessage, TextMessageSerializer>;
using AttachmentElement = wire::Serialized<Attachment, AttachmentSerializer>;
using AttachmentSetElement = wire::Serialized<AttachmentSetMember, AttachmentSerializer>;
using EntityPageListElement = wire::Serialized<EntityPageList, client_server_protocol_impl::NetworkMessageUtil>;
// 16 raw bytes per entry: id and last-modified time.
using IdToLastModifiedElement =
    wire::Serialized<EntityIdToLastModifiedMap, client_server_protocol_impl::NetworkMessageUtil>;
// An ArgList of Int64 id and ByteArray checksum pairs.
using IdToChecksumMapElement = wire::Serialized<IdToChecksumMap, client_server_protocol_impl::NetworkMessageUtil>;

// A whole text message set (the writer's budget is the largest int, which never cuts).
struct TextMessageSetElement
{
    using Type = TextMessageSet;
    static constexpr int Unlimited = std::numeric_limits<int>::max();

    static void write(ArgList &args, const Type &textMessages)
    {
        args.appendByteArray(TextMessageSerializer::toByteArray(textMessages, Unlimited, nullptr));
    }
    static bool read(ArgReader &reader, Type *textMessages)
    {
        const QByteArray bytes = reader.nextByteArray();
        return !reader.hasError() && TextMessageSerializer::fromByteArray(bytes, textMessages);
    }
};

// An id range as its two ends, Int64 each; the null flag does not travel (a null range
// goes as 0..0) and a range read back is never null.
struct IdRangeElements
{
    using Type = EntityIdRange;

    static void write(ArgList &args, const Type &range)
    {
        args.appendInt64(range.minEntityId());
        args.appendInt64(range.maxEntityId());
    }
    static bool read(ArgReader &reader, Type *range)
    {
        const qint64 minEntityId = reader.nextInt64();
        const qint64 maxEntityId = reader.nextInt64();
        if (reader.hasError())
            return false;
        *range = EntityIdRange(minEntityId, maxEntityId);
        return true;
    }
};

// A set of ids as one ByteArray of little-endian 64-bit values, no count. The reader
// takes the whole 8-byte values and ignores a shorter rest.
struct PackedIds
{
    using Type = FlatSet<qint64>;

    static void write(ArgList &args, const Type &ids)
    {
        QByteArray bytes(ids.size() * 8, Qt::Uninitialized);
        char *out = bytes.data();
        for (const qint64 id : ids.values()) {
            qToLittleEndian<qint64>(id, out);
            out += 8;
        }
        args.appendByteArray(bytes);
    }
    static bool read(ArgReader &reader, Type *ids)
    {
        const QByteArray bytes = reader.nextByteArray();
        if (reader.hasError())
            return false;
        const qsizetype count = bytes.size() / 8;
        QList<qint64> list;
        list.reserve(count);
        for (qsizetype i = 0; i < count; ++i)
            list.append(qFromLittleEndian<qint64>(bytes.constData() + i * 8));
        *ids = Type(list);
        return true;
    }
};

// A codec followed by one empty ByteArray that the reader does not look at.
template <typename Codec>
struct ThenEmptyElement
{
    using Type = typename Codec::Type;

    static void write(ArgList &args, const Type &value)
    {
        Codec::write(args, value);
        args.appendByteArray(QByteArray());
    }
    static bool read(ArgReader &reader, Type *value) { return Codec::read(reader, value); }
};

} // namespace client_server_protocol
