/*
 * Packs a map of ids and timestamps into the item's byte array and unpacks it again. Both
 * directions depend on the same layout: argument 0 is the id list, argument 1 the timestamp list,
 * matched by position.
 */
#include "LocalDataItem.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"
#include "serialization/ArgList.h"

#include <QDebug>

LocalDataItem::LocalDataItem(long long localDataItemId, LocalDataItemDataType dataType, const QByteArray &data)
    : m_isNull(false)
    , m_localDataItemId(localDataItemId)
    , m_dataType(dataType)
    , m_data(data)
{
}

// Sets type and data together, so that the reader's type check passes; the item id and null flag
// stay. keys() and values() of a QMap run in the same order: {7: 100, 9: 250} gives [7, 9] and
// [100, 250].
void LocalDataItem::setDataAsTextMessagesReadTimestamps(const QMap<long long, long long> &textMessageIdToReadTimestamp)
{
    m_dataType = LocalDataItemDataType::TextMessagesReadTimestamps;
    ArgList args;
    args.appendInt64List(textMessageIdToReadTimestamp.keys());
    args.appendInt64List(textMessageIdToReadTimestamp.values());
    m_data = args.data();
}

QMap<long long, long long> LocalDataItem::dataAsTextMessagesReadTimestamps() const
{
    if (m_dataType != LocalDataItemDataType::TextMessagesReadTimestamps) {
        qCritical() << "Wrong data type:" << m_dataType.name();
        return {};
    }
    ArgList args;
    QList<long long> ids;
    QList<long long> timestamps;
    // The sizes must agree because the loop below uses one index for both lists.
    if (!ArgList::fromByteArray(m_data, &args) || !args.getInt64List(0, &ids)
        || !args.getInt64List(1, &timestamps) || ids.size() != timestamps.size()) {
        qCritical() << "Wrong args:" << args.toString();
        return {};
    }
    // With ids [4, 4] and timestamps [10, 20], 20 is inserted first and then overwritten by 10.
    QMap<long long, long long> result;
    // Backwards, so that an id given twice keeps its first timestamp.
    for (qsizetype i = ids.size() - 1; i >= 0; --i)
        result.insert(ids.at(i), timestamps.at(i));
    return result;
}

QString LocalDataItem::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append(QStringLiteral("m_dataType.name()"), m_dataType.name());
    // Only this type is decoded for the text; for other types just the type name is printed.
    if (m_dataType == LocalDataItemDataType::TextMessagesReadTimestamps) {
        const QMap<long long, long long> map = dataAsTextMessagesReadTimestamps();
        helper.append(QStringLiteral("textMessageIds"), map.keys());
        helper.append(QStringLiteral("readTimestamps"), map.values());
    }
    return helper.toString();
}
