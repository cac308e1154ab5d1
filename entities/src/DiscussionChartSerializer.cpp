/*
 * Translates a chart to nested argument lists and back. The outer list holds the room id, the
 * top-level ids and two byte arrays, each of which is a complete list of its own for one map.
 * Reading goes the same way in reverse: the outer reader hands each byte array to the matching
 * overload, and a chart is built only once all levels have been read without error.
 */
#include "DiscussionChartSerializer.h"

#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>

QByteArray DiscussionChartSerializer::toByteArray(const DiscussionChart &discussionChart)
{
    if (discussionChart.isNull())
        return QByteArray();
    ArgList args;
    args.appendInt64(discussionChart.roomId());
    args.appendInt64List(discussionChart.topLevelTextMessageIds());
    // Nesting gives each map its own end, so its reader can loop until the bytes run out and no
    // entry count is needed.
    args.appendByteArray(toByteArray(discussionChart.topLevelToChildrenMap()));
    args.appendByteArray(toByteArray(discussionChart.textMessageIdToCreatedUtcMillisMap()));
    return args.data();
}

QByteArray DiscussionChartSerializer::toByteArray(const DiscussionChart::ChildrenMap &topLevelToChildrenMap)
{
    ArgList args;
    // A QMap iterates in ascending key order, so equal maps are written in the same order.
    for (auto it = topLevelToChildrenMap.cbegin(); it != topLevelToChildrenMap.cend(); ++it) {
        args.appendInt64(it.key());
        args.appendInt64List(it.value());
    }
    return args.data();
}

QByteArray DiscussionChartSerializer::toByteArray(
    const DiscussionChart::CreatedUtcMillisMap &textMessageIdToCreatedUtcMillisMap)
{
    ArgList args;
    for (auto it = textMessageIdToCreatedUtcMillisMap.cbegin(); it != textMessageIdToCreatedUtcMillisMap.cend(); ++it) {
        args.appendInt64(it.key());
        args.appendInt64(it.value());
    }
    return args.data();
}

DiscussionChart DiscussionChartSerializer::fromByteArray(const QByteArray &serializedForm)
{
    if (serializedForm.isEmpty())
        return DiscussionChart();
    ArgReader reader(serializedForm);
    const long long roomId = reader.nextInt64();
    // The reads must follow the order of toByteArray(): room id, top-level ids, children, created
    // times.
    const FlatSet<long long> topLevelTextMessageIds(reader.nextInt64List());
    DiscussionChart::ChildrenMap children;
    // No message here, since the overload has already logged the inner error.
    if (!fromByteArray(reader.nextByteArray(), &children))
        return DiscussionChart();
    DiscussionChart::CreatedUtcMillisMap createdTimes;
    if (!fromByteArray(reader.nextByteArray(), &createdTimes))
        return DiscussionChart();
    // Catches errors of the outer list itself, which the map overloads can't see because they use
    // readers of their own.
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return DiscussionChart();
    }
    return DiscussionChart(roomId, topLevelTextMessageIds, children, createdTimes);
}

bool DiscussionChartSerializer::fromByteArray(const QByteArray &serializedForm,
                                              DiscussionChart::ChildrenMap *topLevelToChildrenMap)
{
    ArgReader reader(serializedForm);
    // Filled locally and copied to the caller's map only after the final check, so a failure
    // half-way leaves that map as it was.
    DiscussionChart::ChildrenMap result;
    while (reader.hasNext()) {
        const long long topLevelId = reader.nextInt64();
        const QList<long long> children = reader.nextInt64List();
        // Skips a pair whose id was read but whose list was not. If an id occurs twice, the later
        // list replaces the earlier one.
        if (!reader.hasError())
            result.insert(topLevelId, FlatSet<long long>(children));
    }
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return false;
    }
    *topLevelToChildrenMap = result;
    return true;
}

bool DiscussionChartSerializer::fromByteArray(const QByteArray &serializedForm,
                                              DiscussionChart::CreatedUtcMillisMap *textMessageIdToCreatedUtcMillisMap)
{
    ArgReader reader(serializedForm);
    DiscussionChart::CreatedUtcMillisMap result;
    while (reader.hasNext()) {
        const long long textMessageId = reader.nextInt64();
        const long long createdUtcMillis = reader.nextInt64();
        // Both numbers must have been read; otherwise an incomplete pair would enter the map.
        if (!reader.hasError())
            result.insert(textMessageId, createdUtcMillis);
    }
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return false;
    }
    *textMessageIdToCreatedUtcMillisMap = result;
    return true;
}
