// The stored and carried byte forms of the entity values over arbitrary bytes: every
// reader refuses or accepts without faults, and what it accepts writes back into bytes
// that read to the same value.
#include "AttachmentProperties.h"
#include "DateTimeDuration.h"
#include "DiscussionChart.h"
#include "DiscussionChartSerializer.h"
#include "GlobalPermissions.h"
#include "LocalDataItem.h"
#include "RoomPermissions.h"
#include "RoomProperties.h"
#include "TelemetrySnapshot.h"
#include "UserSessionDiagnosticSettings.h"

#include <QtGlobal>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void silentMessageHandler(QtMsgType, const QMessageLogContext &, const QString &) {}

// Compares values and not bytes, since the input may be written differently from what
// toByteArray() produces. T needs a fromByteArray that takes only the bytes and returns the value.
template <typename T>
void checkRoundTrip(const T &value)
{
    check(T::fromByteArray(value.toByteArray()) == value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The static initializer runs once per process, so the handler is installed with the first
    // input only.
    static const QtMessageHandler previous = qInstallMessageHandler(silentMessageHandler);
    Q_UNUSED(previous);
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    // Starts from a known value, so the else branch can prove that a refused input leaves the
    // target untouched.
    RoomPermissions roomPermissions = RoomPermissions::allGranted();
    if (RoomPermissions::fromByteArray(bytes, &roomPermissions))
        checkRoundTrip(roomPermissions);
    else
        check(roomPermissions == RoomPermissions::allGranted());

    GlobalPermissions globalPermissions = GlobalPermissions::allDenied();
    if (GlobalPermissions::fromByteArray(bytes, &globalPermissions))
        checkRoundTrip(globalPermissions);
    else
        check(globalPermissions == GlobalPermissions::allDenied());

    // These four readers return a value for refused input too, so whatever they fall back to must
    // also survive the round trip.
    checkRoundTrip(RoomProperties::fromByteArray(bytes));
    checkRoundTrip(AttachmentProperties::fromByteArray(bytes));
    checkRoundTrip(DateTimeDuration::fromByteArray(bytes));
    checkRoundTrip(TelemetrySnapshot::fromByteArray(bytes));

    const UserSessionDiagnosticSettings settings = UserSessionDiagnosticSettings::fromByteArray(bytes);
    // Null stands for refused input here and is left out of the round trip.
    if (!settings.isNull())
        checkRoundTrip(settings);

    const DiscussionChart chart = DiscussionChart::fromByteArray(bytes);
    checkRoundTrip(chart);
    (void)chart.allTextMessageIdsSortedInTreeOrder();
    (void)chart.toString();

    // The entry with -1 is a marker: if a failing reader cleared or partly filled the map, the
    // comparison would notice.
    DiscussionChart::ChildrenMap children{{-1, {-1}}};
    if (!DiscussionChartSerializer::fromByteArray(bytes, &children))
        check(children == DiscussionChart::ChildrenMap{{-1, {-1}}});

    // The item takes the bytes unchecked, and they are decoded only when the timestamps are asked
    // for.
    const LocalDataItem item(1, LocalDataItemDataType::TextMessagesReadTimestamps, bytes);
    const QMap<long long, long long> timestamps = item.dataAsTextMessagesReadTimestamps();
    LocalDataItem rewritten;
    rewritten.setDataAsTextMessagesReadTimestamps(timestamps);
    // Whatever was decoded, even an empty map, must come back unchanged after being written into a
    // fresh item.
    check(rewritten.dataAsTextMessagesReadTimestamps() == timestamps);
    (void)item.toString();
    return 0;
}
