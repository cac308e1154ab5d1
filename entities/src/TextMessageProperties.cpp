/*
 * Converts the property bag of a message to bytes and back by means of a table that ties each key
 * to a member and a codec. Writing and full reading both run through that table, so the two cannot
 * drift apart. Two further functions take a single field out of the bytes for callers that do not
 * need the whole bag.
 */
#include "TextMessageProperties.h"

#include "PropertyBagFields.h"
#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"
#include "serialization/ArgMap.h"

namespace {
// These two keys have names because the extract functions look them up as well as the table; the
// other keys occur in the table alone.
constexpr short kReadTimestampsKey = 3;
constexpr short kDateTimeDurationKey = 7;
} // namespace

using namespace property_bag;

// Being nested in the class, the table may name its private members. The keys belong to the byte
// form: renumbering one would make existing bytes lose that field or decode it as another. The
// defaults given to the enum codecs (Normal, Task, Backlog) repeat the member initializers in the
// class, and the two places have to be changed together.
struct TextMessageProperties::Fields
    : Table<Field<1, &TextMessageProperties::m_priority, Int8EnumCodec<TextMessagePriority, TextMessagePriority::Normal>>,
            Field<2, &TextMessageProperties::m_lastEditedUtcMillis, Int64Codec>,
            Field<kReadTimestampsKey, &TextMessageProperties::m_textMessageReadTimestamps,
                  ByteFormCodec<TextMessageReadTimestamps>>,
            Field<4, &TextMessageProperties::m_issueType, Int8EnumCodec<IssueType, IssueType::Task>>,
            Field<5, &TextMessageProperties::m_issueStatus, Int8EnumCodec<IssueStatus, IssueStatus::Backlog>>,
            Field<6, &TextMessageProperties::m_issueAssignees, Int64SetCodec>,
            Field<kDateTimeDurationKey, &TextMessageProperties::m_dateTimeDuration, ByteFormCodec<DateTimeDuration>>,
            Field<8, &TextMessageProperties::m_repliedToTextMessageId, Int64Codec>,
            Field<9, &TextMessageProperties::m_textMessageUserReactions, ByteFormCodec<TextMessageUserReactions>>>
{
};

QByteArray TextMessageProperties::toByteArray() const
{
    // Written for every message stored or sent: straight, without building the map.
    return Fields::toByteArray(*this);
}

TextMessageProperties TextMessageProperties::fromByteArray(const QByteArray &bytes)
{
    // Starts with the member defaults, which are returned unchanged, and without a log entry, when
    // the bytes are not a valid map.
    TextMessageProperties result;
    ArgMap map;
    if (!ArgMap::fromByteArray(bytes, &map))
        return result;
    Fields::read(map, &result);
    return result;
}

TextMessageReadTimestamps TextMessageProperties::extractTextMessageReadTimestamps(const QByteArray &bytes)
{
    ArgMap map;
    if (!ArgMap::fromByteArray(bytes, &map))
        return TextMessageReadTimestamps();
    // The whole map is parsed, but only this slot is decoded further. Without the slot the default
    // is empty bytes, which decode to no readers at all.
    return TextMessageReadTimestamps::fromByteArray(map.getByteArray(kReadTimestampsKey, QByteArray()));
}

DateTimeDuration TextMessageProperties::extractDateTimeDuration(const QByteArray &bytes)
{
    // Without the field (or with bytes that do not decode) the slot reads as empty bytes.
    QByteArray serialized;
    // The result of the search needs no check, because serialized stays usable as the "no field"
    // case. This avoids filling an ArgMap, as extractTextMessageReadTimestamps() does.
    ArgMap::findByteArray(bytes, kDateTimeDurationKey, &serialized);
    return DateTimeDuration::fromByteArray(serialized);
}

bool TextMessageProperties::operator==(const TextMessageProperties &other) const
{
    // Compares all nine members that the table serializes. A new field has to be added here too,
    // or bags that differ only in it would count as equal.
    return m_priority == other.m_priority && m_lastEditedUtcMillis == other.m_lastEditedUtcMillis
           && m_textMessageReadTimestamps == other.m_textMessageReadTimestamps && m_issueType == other.m_issueType
           && m_issueStatus == other.m_issueStatus && m_issueAssignees == other.m_issueAssignees
           && m_dateTimeDuration == other.m_dateTimeDuration
           && m_repliedToTextMessageId == other.m_repliedToTextMessageId
           && m_textMessageUserReactions == other.m_textMessageUserReactions;
}

QString TextMessageProperties::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append("m_priority.name()", m_priority.name());
    helper.append("m_lastEditedUtcMillis", QString::number(m_lastEditedUtcMillis));
    helper.append("m_textMessageReadTimestamps.toString()", m_textMessageReadTimestamps.toString());
    helper.append("m_issueType.name()", m_issueType.name());
    helper.append("m_issueStatus.name()", m_issueStatus.name());
    helper.append("m_issueAssignees", m_issueAssignees);
    helper.append("m_dateTimeDuration.toDebugString()", m_dateTimeDuration.toDebugString());
    helper.append("m_repliedToTextMessageId", QString::number(m_repliedToTextMessageId));
    return helper.toString();
}
