#pragma once

#include "DiscussionChart.h"

#include <QByteArray>

// The byte form of a discussion chart: an ArgList of the room id (Int64), the top-level
// ids (Int64List), the children map and the created-time map (each a ByteArray of an
// ArgList of key/value pairs).
class DiscussionChartSerializer
{
public:
    DiscussionChartSerializer() = delete;

    // Empty for a null chart.
    static QByteArray toByteArray(const DiscussionChart &discussionChart);
    static QByteArray toByteArray(const DiscussionChart::ChildrenMap &topLevelToChildrenMap);
    static QByteArray toByteArray(const DiscussionChart::CreatedUtcMillisMap &textMessageIdToCreatedUtcMillisMap);

    // A null chart, with a critical log line, for malformed bytes; empty bytes give a
    // null chart silently.
    static DiscussionChart fromByteArray(const QByteArray &serializedForm);
    // False, with the map untouched, for malformed bytes.
    static bool fromByteArray(const QByteArray &serializedForm, DiscussionChart::ChildrenMap *topLevelToChildrenMap);
    static bool fromByteArray(const QByteArray &serializedForm,
                              DiscussionChart::CreatedUtcMillisMap *textMessageIdToCreatedUtcMillisMap);
};
