/*
 * Tests the meetings model from its sorted item list up to its filter, period, activation and
 * clock. The list and item tests work on plain values, while the model tests store messages
 * through the fixture, build a model on its context and compare what it files by date or signals.
 * Where the data is large, the expected result is computed separately in the test instead of being
 * written out. Messages stored before the model is built exercise its initial load; those stored,
 * updated or removed afterwards exercise its handling of changes.
 */
#include "../fixtures/MeetingsFixture.h"

#include "impl/MeetingsFilter.h"
#include "impl/MeetingsViewModel.h"
#include "impl/MeetingsViewModelItemList.h"

#include "opts/Opts.h"
#include "time_util/TimeRange.h"

#include "testkit/LogCapture.h"

#include <QRandomGenerator>
#include <QSettings>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <tuple>

using namespace meetings_test;
using meetings_view_impl::MeetingsClock;
using meetings_view_impl::MeetingsViewConfig;
using meetings_view_impl::MeetingsViewModel;
using meetings_view_impl::MeetingsViewModelItem;
using meetings_view_impl::MeetingsViewModelItemList;

namespace {

// Keeps the list's own order, so comparing the ids also checks the sorting.
QList<qint64> idsOf(const MeetingsViewModelItemList &list)
{
    QList<qint64> ids;
    for (const MeetingsViewModelItem &item : list.items())
        ids << item.meetingId();
    return ids;
}

// The list as a plain sort of the same items would give it, by start, longer first, id.
QList<MeetingsViewModelItem> rebuilt(QList<MeetingsViewModelItem> items)
{
    std::sort(items.begin(), items.end(), [](const MeetingsViewModelItem &a, const MeetingsViewModelItem &b) {
        if (a.start() != b.start())
            return a.start() < b.start();
        if (a.duration() != b.duration())
            return a.duration() > b.duration();
        // Ids are unique within a list, so this last key leaves no ties, and the unstable
        // std::sort can give only one result.
        return a.meetingId() < b.meetingId();
    });
    return items;
}

// Runs the list against a plain map of the same items and compares the two after every step. The
// map overwrites the item of a known id, so the list too must replace a meeting that is inserted
// again and not hold it twice.
TEST(MeetingsViewModelItemListTest, orderAndIndexStayTrueOverRandomInsertsAndRemovals)
{
    // A fixed seed makes each run take the same steps, so the step number in a failure message can
    // be reached again.
    QRandomGenerator random(77);
    MeetingsViewModelItemList list;
    QMap<qint64, MeetingsViewModelItem> held;
    for (int step = 0; step < 2000; ++step) {
        // The upper bound is exclusive: ids run from 1 to 59, few enough for 2000 steps to hit the
        // same id many times.
        const qint64 id = random.bounded(1, 60);
        // About one step in three removes, often an id that is not held, which must change
        // nothing.
        if (random.bounded(3) == 0) {
            list.removeMeting(id);
            held.remove(id);
        } else {
            // Few distinct starts and lengths, so that ties are frequent.
            const MeetingsViewModelItem item(id, 1'000'000 + random.bounded(0, 6) * Hour,
                                             qint32(random.bounded(1, 4) * 30 * Minute));
            // Six starts and three lengths give 18 different slots for up to 59 meetings, so the
            // id often has to decide the order.
            list.insertItem(item);
            held.insert(id, item);
        }
        const QList<MeetingsViewModelItem> expected = rebuilt(held.values());
        ASSERT_EQ(list.items(), expected) << "step " << step;
        // Positions shift with each insert and removal, so the lookup is checked for every held id
        // and not just for the one touched in this step.
        for (qsizetype i = 0; i < expected.size(); ++i)
            ASSERT_EQ(list.indexOfMeeting(expected.at(i).meetingId()), i) << "step " << step;
        ASSERT_EQ(list.index().size(), expected.size());
        // The first members of the index must fall strictly, which also rules out two entries for
        // one meeting.
        for (qsizetype i = 1; i < list.index().size(); ++i)
            ASSERT_GT(list.index().at(i - 1).first, list.index().at(i).first);
        // Id 1000 is beyond the range drawn above, so it is never held.
        ASSERT_EQ(list.indexOfMeeting(1000), -1);
    }
}

TEST(MeetingsViewModelItemListTest, tiesAreOrderedByLengthThenIdAndNullItemsIgnored)
{
    MeetingsViewModelItemList list;
    list.insertItem(MeetingsViewModelItem(5, 1000, 30 * Minute));
    list.insertItem(MeetingsViewModelItem(3, 1000, 30 * Minute));
    list.insertItem(MeetingsViewModelItem(9, 1000, 60 * Minute));
    list.insertItem(MeetingsViewModelItem(1, 999, 1));
    list.insertItem(MeetingsViewModelItem(2, 0, 30 * Minute));
    list.insertItem(MeetingsViewModelItem(4, 1000, 0));
    list.insertItem(MeetingsViewModelItem());
    // Id 1 leads with the earlier start 999. The other three start at 1000, where 9 is longest and
    // 3 goes before 5 by id. Ids 2 and 4 are missing because a start of 0 or a length of 0 makes
    // no meeting, as does a default item.
    EXPECT_EQ(idsOf(list), QList<qint64>({1, 9, 3, 5}));
    EXPECT_EQ(list.findByMeetingId(3), MeetingsViewModelItem(3, 1000, 30 * Minute));
    // An ignored item leaves no trace, and looking it up gives a null item.
    EXPECT_TRUE(list.findByMeetingId(2).isNull());
}

// Checks two different notions of a meeting's days. The affected range runs to the date of the end
// instant, even when that is exactly midnight, while intersects() needs some time shared with the
// day. A meeting from 22:00 to 24:00 on 10 March therefore affects the 10th and 11th but overlaps
// only the 10th.
TEST(MeetingsViewModelItemTest, datesAndDayOverlapInAZoneWithDaylightSaving)
{
    // The zone has to be set before the cases below turn wall clock times into instants.
    useZoneWithDaylightSaving();
    struct Case
    {
        const char *what;
        QDateTime start;
        qint64 duration;
        QDate firstAffected;
        QDate lastAffected;
        // May be shorter than the affected range, because a day touched only at its first instant
        // is left out.
        QList<QDate> overlappedDays;
    };
    const QDate mar10(2026, 3, 10), mar11(2026, 3, 11), mar28(2026, 3, 28), mar29(2026, 3, 29),
        oct24(2026, 10, 24), oct25(2026, 10, 25);
    const Case cases[] = {
        {"across midnight", local(2026, 3, 10, 23), 2 * Hour, mar10, mar11, {mar10, mar11}},
        {"ending at midnight", local(2026, 3, 10, 22), 2 * Hour, mar10, mar11, {mar10}},
        {"from midnight", local(2026, 3, 11, 0), Hour, mar11, mar11, {mar11}},
        // 01:30 to 03:30 by the wall clock is one real hour on the day the clocks go forward.
        {"over the spring gap", local(2026, 3, 29, 1, 30), Hour, mar29, mar29, {mar29}},
        // The spring day has 23 hours: 22:00 on the 28th plus 3 hours is 02:00 summer time... of the 29th.
        {"into the short day", local(2026, 3, 28, 22), 3 * Hour, mar28, mar29, {mar28, mar29}},
        // The autumn day has 25 hours: from 23:00 on the 24th, 26 hours end at midnight of the 25th/26th.
        {"over the long day", local(2026, 10, 24, 23), 26 * Hour, oct24, QDate(2026, 10, 26), {oct24, oct25}},
    };
    for (const Case &c : cases) {
        const MeetingsViewModelItem item(1, c.start.toMSecsSinceEpoch(), qint32(c.duration));
        EXPECT_EQ(item.affectedDatesRange(), qMakePair(c.firstAffected, c.lastAffected)) << c.what;
        // Starts a day early and ends a day late, so that the days next to the range are shown not
        // to overlap.
        for (QDate d = c.firstAffected.addDays(-1); d <= c.lastAffected.addDays(1); d = d.addDays(1))
            EXPECT_EQ(item.intersects(d), c.overlappedDays.contains(d)) << c.what << " " << d.toString().toStdString();
        EXPECT_FALSE(item.intersects(QDate())) << c.what;
    }
    // These cover 1000 to 2000, 2000 to 3000 and 1999 to 2001. The end is exclusive, so the first
    // two only touch, while the third shares 1999 with the first.
    const MeetingsViewModelItem a(1, 1000, 1000), b(2, 2000, 1000), c(3, 1999, 2);
    EXPECT_FALSE(a.intersects(b));
    EXPECT_TRUE(a.intersects(c));
    EXPECT_FALSE(a.intersects(MeetingsViewModelItem()));
    // A negative length ends before it starts: no place on the schedule.
    EXPECT_TRUE(MeetingsViewModelItem(1, 1000, -5).isNull());
}

// Leaves building the model to each test, since the moment matters: messages stored before it go
// through the initial load, later ones through the change handling.
class MeetingsViewModelTest : public MeetingsFixture
{
protected:
    // The caller owns the model and can destroy it and build another on the same context, which is
    // how tests check what outlives a window.
    std::unique_ptr<MeetingsViewModel> makeModel()
    {
        return std::make_unique<MeetingsViewModel>(context(), nullptr);
    }

    // A date without meetings has no entry in the map and gives an empty list here.
    static QList<qint64> idsOn(const MeetingsViewModel &model, const QDate &date)
    {
        return idsOf(model.meetingsByDate().value(date));
    }
};

// Files meetings that cross midnight, end on it or lie on days when the clock changes, next to two
// messages that must not be filed at all.
TEST_F(MeetingsViewModelTest, meetingsAreFiledUnderEveryLocalDateTheyTouch)
{
    addMessages({
        meeting(1, BoardRoom, QStringLiteral("Late"), local(2026, 3, 10, 23), 2 * Hour),
        meeting(2, DesignRoom, QStringLiteral("Until midnight"), local(2026, 3, 10, 22), 2 * Hour),
        meeting(3, OpsRoom, QStringLiteral("Morning"), local(2026, 3, 11, 9), Hour),
        meeting(4, BoardRoom, QStringLiteral("Spring"), local(2026, 3, 29, 1, 30), Hour),
        meeting(5, DesignRoom, QStringLiteral("Autumn"), local(2026, 10, 25, 2, 30), Hour),
        meeting(6, OpsRoom, QStringLiteral("Same start, shorter"), local(2026, 3, 11, 9), 30 * Minute),
        meeting(7, BoardRoom, QStringLiteral("No time"), QDateTime::fromMSecsSinceEpoch(0), 0),
        message(8, BoardRoom, AliceId, QStringLiteral("Regular"), 5000),
    });
    const auto model = makeModel();
    // Message 7 has no time and message 8 is not a meeting, so neither adds a date. The keys of a
    // QMap come in ascending order.
    EXPECT_EQ(model->meetingsByDate().keys(),
              QList<QDate>({QDate(2026, 3, 10), QDate(2026, 3, 11), QDate(2026, 3, 29), QDate(2026, 10, 25)}));
    // Meeting 2 starts at 22:00 and meeting 1 at 23:00, so the order is by start and not by id.
    EXPECT_EQ(idsOn(*model, QDate(2026, 3, 10)), QList<qint64>({2, 1}));
    // The meeting ending at midnight is filed under the next date too.
    EXPECT_EQ(idsOn(*model, QDate(2026, 3, 11)), QList<qint64>({2, 1, 3, 6}));
    EXPECT_EQ(model->earliestMeetingDate(), QDate(2026, 3, 10));
    EXPECT_EQ(model->latestMeetingDate(), QDate(2026, 10, 25));

    // Outside the period a date gives nothing.
    EXPECT_TRUE(model->meetingsForDate(QDate(2026, 3, 11)).isEmpty());
    // The period limits meetingsForDate() but not meetingsByDate(), which already held the 11th.
    // Once the period covers that date both give the same list.
    model->setPeriod(QDate(2026, 3, 10), QDate(2026, 3, 11));
    EXPECT_EQ(idsOf(model->meetingsForDate(QDate(2026, 3, 11))), QList<qint64>({2, 1, 3, 6}));
}

// The initial load files exactly the meetings the stored messages hold, each under every
// local date from its start to its end, in schedule order: comments count; messages without
// a slot, with no or an oversized length, and other types do not; the room selection
// leaves the other rooms out; a message changed after storing counts as changed.
TEST_F(MeetingsViewModelTest, theInitialLoadFilesWhatTheStoredMessagesHold)
{
    // Copies a message with all its fields but gives it a parent, which turns the meeting into a
    // comment with the same slot.
    const auto withParent = [](TextMessage message, qint64 parentId) {
        return TextMessage(message.textMessageId(), message.userId(), message.roomId(), parentId,
                           message.textMessageType(), message.textMarkupType(), message.text(), message.properties(),
                           message.createdUtcMillis(), message.lastModifiedUtcMillis());
    };
    // Read marks, priority and a reply reference have no bearing on the slot, so this meeting must
    // be filed like a bare one.
    TextMessage decorated = meeting(9, OpsRoom, QStringLiteral("Read and replied"), local(2026, 3, 12, 9), Hour);
    decorated.propertiesRef().textMessageReadTimestampsRef().insert(AliceId, 5000);
    decorated.propertiesRef().setPriority(TextMessagePriority::High);
    decorated.propertiesRef().setRepliedToTextMessageId(1);
    // Keeps its slot, so only the message type can keep it out.
    TextMessage regularWithSlot = meeting(10, BoardRoom, QStringLiteral("Regular"), local(2026, 3, 12, 9), Hour);
    regularWithSlot.setTextMessageType(TextMessageType::Regular);
    // The reverse case: still of the meeting type, but with no slot left in its properties.
    TextMessage withoutProperties = meeting(11, BoardRoom, QStringLiteral("Bare"), local(2026, 3, 12, 9), Hour);
    withoutProperties.propertiesRef() = TextMessageProperties();
    const QList<TextMessage> stored = {
        meeting(1, BoardRoom, QStringLiteral("Plan"), local(2026, 3, 12, 9), Hour),
        withParent(meeting(2, DesignRoom, QStringLiteral("Comment"), local(2026, 3, 12, 9), 2 * Hour), 1),
        meeting(3, OpsRoom, QStringLiteral("Same slot"), local(2026, 3, 12, 9), Hour),
        meeting(4, BoardRoom, QStringLiteral("Three days"), local(2026, 3, 12, 23), 26 * Hour),
        meeting(5, DesignRoom, QStringLiteral("No length"), local(2026, 3, 12, 9), 0),
        meeting(6, DesignRoom, QStringLiteral("Negative"), local(2026, 3, 12, 9), -Hour),
        meeting(7, OpsRoom, QStringLiteral("Too long"), local(2026, 3, 12, 9), qint64(std::numeric_limits<qint32>::max()) + 1),
        meeting(8, BoardRoom, QStringLiteral("Over the change"), local(2026, 3, 28, 22), 5 * Hour),
        decorated,
        regularWithSlot,
        withoutProperties,
        meeting(12, DesignRoom, QStringLiteral("Moved"), local(2026, 3, 12, 9), Hour),
    };
    addMessages(stored);
    const TextMessage moved = meeting(12, DesignRoom, QStringLiteral("Moved"), local(2026, 3, 11, 8), 90 * Minute);
    update(moved);
    QList<TextMessage> current = stored;
    // The expectation must follow the update above. This works only while meeting 12 is the last
    // entry of the stored list.
    current.last() = moved;

    // Filed independently: local dates from the start's to the end's, schedule order.
    const auto expectedFor = [&](const FlatSet<qint64> &rooms) {
        QMap<QDate, QList<MeetingsViewModelItem>> byDate;
        for (const TextMessage &m : current) {
            const DateTimeDuration slot = m.properties().dateTimeDuration();
            // An empty room set stands for all rooms. The upper limit on the length also keeps the
            // narrowing to qint32 below from changing the value.
            if (m.textMessageType() != TextMessageType::Meeting || (!rooms.isEmpty() && !rooms.contains(m.roomId()))
                || slot.isNull() || slot.dateTimeUtcMillis() == 0 || slot.durationMillis() <= 0
                || slot.durationMillis() > std::numeric_limits<qint32>::max())
                continue;
            const MeetingsViewModelItem item(m.textMessageId(), slot.dateTimeUtcMillis(), qint32(slot.durationMillis()));
            // The end date is included: meeting 4 runs 26 hours from 23:00 on the 12th to 01:00 on
            // the 14th and lands under three dates.
            const QDate last = QDateTime::fromMSecsSinceEpoch(slot.dateTimeUtcMillis() + slot.durationMillis()).date();
            for (QDate d = QDateTime::fromMSecsSinceEpoch(slot.dateTimeUtcMillis()).date(); d <= last; d = d.addDays(1))
                byDate[d].append(item);
        }
        for (auto &items : byDate)
            items = rebuilt(items);
        return byDate;
    };
    // Unpacks the model's lists into the same map type as the expectation, so that one comparison
    // covers dates, items and order, and a surplus date fails as well.
    const auto filed = [](const MeetingsViewModel &model) {
        QMap<QDate, QList<MeetingsViewModelItem>> byDate;
        for (auto it = model.meetingsByDate().cbegin(); it != model.meetingsByDate().cend(); ++it)
            byDate.insert(it.key(), it.value().items());
        return byDate;
    };

    auto model = makeModel();
    const auto all = expectedFor({});
    EXPECT_EQ(filed(*model), all);
    // A fixed count guards the computed expectation itself, since two maps that were wrong in the
    // same way would still compare equal.
    EXPECT_EQ(all.value(QDate(2026, 3, 12)).size(), 5) << "1, 2, 3, 4 and 9";
    // The 11th comes from the moved meeting 12, the 12th to 14th from meeting 4, and the two days
    // at the end of March from meeting 8, which passes midnight.
    EXPECT_EQ(all.keys(), QList<QDate>({QDate(2026, 3, 11), QDate(2026, 3, 12), QDate(2026, 3, 13), QDate(2026, 3, 14),
                                        QDate(2026, 3, 28), QDate(2026, 3, 29)}));

    // The filter is first changed on a live model, which has to reload. The same selection is then
    // met by a new model, which must apply it during its initial load.
    model->meetingsFilter()->setSelectedRoomsIds(FlatSet<qint64>({BoardRoom, OpsRoom}));
    EXPECT_EQ(filed(*model), expectedFor({BoardRoom, OpsRoom}));
    // Destroys the old model first, so the next one can know the selection only from what was
    // stored.
    model.reset();
    model = makeModel();
    EXPECT_EQ(filed(*model), expectedFor({BoardRoom, OpsRoom}));
    model->meetingsFilter()->setSelectedRoomsIds(FlatSet<qint64>({DesignRoom}));
    EXPECT_EQ(filed(*model), expectedFor({DesignRoom}));
}

// Many meetings a day, days skipped, starts and ends at and around midnight, over the
// changes of the clock, on those days and with those days left out: each meeting is filed
// under the local dates of its start and of its end.
TEST_F(MeetingsViewModelTest, theInitialLoadFilesDenseMeetingsUnderTheirLocalDatesAcrossClockChanges)
{
    // Clock changes on 29 March and 25 October 2026, and on 28 March and 31 October 2027.
    const QList<QDate> left = {QDate(2026, 3, 23), QDate(2026, 3, 24), QDate(2026, 4, 2), QDate(2026, 10, 25),
                               QDate(2027, 3, 27), QDate(2027, 3, 28), QDate(2027, 10, 27), QDate(2027, 10, 28)};
    // Four runs of 16 days less the 8 days left out make 56 days. With seven meetings each that is
    // 392 messages.
    QList<TextMessage> stored;
    qint64 id = 1;
    for (const QDate &from : {QDate(2026, 3, 20), QDate(2026, 10, 18), QDate(2027, 3, 21), QDate(2027, 10, 24)}) {
        for (QDate date = from; date < from.addDays(16); date = date.addDays(1)) {
            if (left.contains(date))
                continue;
            // The times at the edge are the point here: one starts at midnight, those at 22:00 and
            // 23:59 end on it, and the one at 23:45 crosses it. The last three are also filed
            // under the following date, so even a day left out can hold meetings from the evening
            // before.
            for (const auto &[hour, minute, length] : {std::tuple{0, 0, Hour}, std::tuple{0, 40, 2 * Hour},
                                                        std::tuple{2, 30, Hour}, std::tuple{9, 0, 15 * Minute},
                                                        std::tuple{22, 0, 2 * Hour}, std::tuple{23, 59, Minute},
                                                        std::tuple{23, 45, 30 * Minute}})
                stored << meeting(id++, BoardRoom, QStringLiteral("M"),
                                  local(date.year(), date.month(), date.day(), hour, minute), length);
        }
    }
    addMessages(stored);
    QMap<QDate, QList<qint64>> expected;
    for (const TextMessage &m : stored) {
        const DateTimeDuration slot = m.properties().dateTimeDuration();
        // Dates are derived from the stored instants and not from the hours above, so a time that
        // the clock skips counts under the date it really became.
        const QDate last = QDateTime::fromMSecsSinceEpoch(slot.dateTimeUtcMillis() + slot.durationMillis()).date();
        for (QDate d = QDateTime::fromMSecsSinceEpoch(slot.dateTimeUtcMillis()).date(); d <= last; d = d.addDays(1))
            expected[d].append(m.textMessageId());
    }
    const auto model = makeModel();
    QMap<QDate, QList<qint64>> filed;
    for (auto it = model->meetingsByDate().cbegin(); it != model->meetingsByDate().cend(); ++it) {
        QList<qint64> ids = idsOf(it.value());
        // Sorting by id drops the schedule order, as this test is only about which dates a meeting
        // is filed under.
        std::sort(ids.begin(), ids.end());
        filed.insert(it.key(), ids);
    }
    for (auto &ids : expected)
        std::sort(ids.begin(), ids.end());
    EXPECT_EQ(filed, expected);
    // Makes sure that the data really covers two days on which the clock changes. The comparison
    // above would pass without them.
    EXPECT_TRUE(expected.contains(QDate(2026, 3, 29)) && expected.contains(QDate(2027, 10, 31)));
}

// With nothing filed there are no dates to take a minimum or maximum from, so the limits for the
// period start and the period itself all fall back to the current date.
TEST_F(MeetingsViewModelTest, withoutMeetingsTheEarliestAndLatestDatesAreToday)
{
    const auto model = makeModel();
    const QDate today(2026, 3, 10);
    EXPECT_EQ(model->earliestMeetingDate(), today);
    EXPECT_EQ(model->latestMeetingDate(), today);
    EXPECT_EQ(model->minPeriodStartDate(), today);
    EXPECT_EQ(model->maxPeriodStartDate(), today);
    EXPECT_EQ(model->period(), qMakePair(today, today));
}

// Follows one meeting through the changes a message can undergo. The spies stay attached
// throughout, so their counts add up from step to step.
TEST_F(MeetingsViewModelTest, messageChangesCreateUpdateAndDeleteMeetings)
{
    const auto model = makeModel();
    QSignalSpy created(model.get(), &MeetingsViewModel::meetingCreated);
    QSignalSpy updated(model.get(), &MeetingsViewModel::meetingUpdated);
    QSignalSpy deleted(model.get(), &MeetingsViewModel::meetingDeleted);
    QSignalSpy minMax(model.get(), &MeetingsViewModel::minMaxMeetingDateMayHaveChanged);
    const QDate mar12(2026, 3, 12), mar13(2026, 3, 13);

    TextMessage m = meeting(1, BoardRoom, QStringLiteral("Plan"), local(2026, 3, 12, 9), Hour);
    store(m);
    // An assertion and not an expectation, because the next line reads the first recorded signal
    // and needs it to exist.
    ASSERT_EQ(created.size(), 1);
    EXPECT_EQ(created.at(0).at(0).value<MeetingsViewModelItem>().meetingId(), 1);
    EXPECT_EQ(minMax.size(), 1);
    // A plain chat message must raise neither the created signal nor the one about the date
    // limits, so both counts stay at 1.
    store(message(2, BoardRoom, AliceId, QStringLiteral("chat"), 5000));
    EXPECT_EQ(created.size(), 1);
    EXPECT_EQ(minMax.size(), 1);

    // A new time moves it to another date; the old item comes second.
    TextMessage moved = meeting(1, BoardRoom, QStringLiteral("Plan"), local(2026, 3, 13, 9), Hour);
    update(moved);
    ASSERT_EQ(updated.size(), 1);
    EXPECT_EQ(updated.at(0).at(0).value<MeetingsViewModelItem>().affectedDatesRange().first, mar13);
    EXPECT_EQ(updated.at(0).at(1).value<MeetingsViewModelItem>().affectedDatesRange().first, mar12);
    EXPECT_EQ(model->meetingsByDate().keys(), QList<QDate>({mar13}));

    // Turned into a regular message it leaves; turned back it enters.
    TextMessage regular = moved;
    // Only the type changes while the slot stays, yet the model has to report a deletion and not
    // an update. Restoring the type below is likewise a creation.
    regular.setTextMessageType(TextMessageType::Regular);
    update(regular);
    EXPECT_EQ(deleted.size(), 1);
    EXPECT_TRUE(model->meetingsByDate().isEmpty());
    update(moved);
    EXPECT_EQ(created.size(), 2);
    EXPECT_EQ(model->meetingsByDate().keys(), QList<QDate>({mar13}));

    // Moved into a room outside the filter it leaves the schedule.
    model->meetingsFilter()->setSelectedRoomsIds(FlatSet<qint64>({BoardRoom}));
    update(meeting(1, DesignRoom, QStringLiteral("Plan"), local(2026, 3, 13, 9), Hour));
    EXPECT_TRUE(model->meetingsByDate().isEmpty());
    // One deletion comes from the change of type and at least one more from the change of room.
    EXPECT_GE(deleted.size(), 2);

    // Deleting announces the meeting even when the model does not hold it.
    store(meeting(3, BoardRoom, QStringLiteral("Gone"), local(2026, 3, 14, 9), Hour));
    // Taken just before the removal, so that the check sees only the signal caused by it.
    const qsizetype before = deleted.size();
    remove(3);
    ASSERT_EQ(deleted.size(), before + 1);
    EXPECT_EQ(deleted.last().at(0).value<MeetingsViewModelItem>().meetingId(), 3);
    EXPECT_TRUE(model->meetingsByDate().isEmpty());
    // The schedule is empty again, so the earliest date returns to today.
    EXPECT_EQ(model->earliestMeetingDate(), QDate(2026, 3, 10));
}

// Clears one room over the whole time range and expects a single refresh signal for it. The
// meeting in the other room has to stay.
TEST_F(MeetingsViewModelTest, aClearedRoomHistoryTakesItsMeetingsAlong)
{
    addMessages({
        meeting(1, BoardRoom, QStringLiteral("B"), local(2026, 3, 12, 9), Hour),
        meeting(2, DesignRoom, QStringLiteral("D"), local(2026, 3, 20, 9), Hour),
    });
    const auto model = makeModel();
    QSignalSpy refreshed(model.get(), &MeetingsViewModel::meetingsRefreshed);
    engine()->roomEngine()->clearChatHistory(BoardRoom, TimeRange(0, std::numeric_limits<qint64>::max()));
    EXPECT_EQ(refreshed.size(), 1);
    EXPECT_EQ(model->meetingsByDate().keys(), QList<QDate>({QDate(2026, 3, 20)}));
}

TEST_F(MeetingsViewModelTest, roomFilterIsSavedReadBackAndReloadsTheMeetings)
{
    addMessages({
        meeting(1, BoardRoom, QStringLiteral("B"), local(2026, 3, 12, 9), Hour),
        meeting(2, DesignRoom, QStringLiteral("D"), local(2026, 3, 20, 9), Hour),
        meeting(3, OpsRoom, QStringLiteral("O"), local(2026, 4, 2, 9), Hour),
    });
    auto model = makeModel();
    QSignalSpy refreshed(model.get(), &MeetingsViewModel::meetingsRefreshed);
    QSignalSpy saved(profile(), &Profile::profileUpdated);
    // Seven days around the meeting of 2 April, which the filter below takes away.
    model->setPeriod(QDate(2026, 3, 30), QDate(2026, 4, 5));

    model->meetingsFilter()->setSelectedRoomsIds(FlatSet<qint64>({DesignRoom, BoardRoom}));
    EXPECT_EQ(refreshed.size(), 1);
    // The meeting of 2 April is in the room left out, so 20 March becomes the latest date. Seven
    // days ending there begin on 14 March.
    EXPECT_EQ(model->meetingsByDate().keys(), QList<QDate>({QDate(2026, 3, 12), QDate(2026, 3, 20)}));
    // The period keeps its length and moves back to end on the latest meeting date.
    EXPECT_EQ(model->period(), qMakePair(QDate(2026, 3, 14), QDate(2026, 3, 20)));
    EXPECT_EQ(MeetingsViewConfig::getFrom(profile()).m_selectedRoomIds, FlatSet<qint64>({BoardRoom, DesignRoom}));
    // The configuration can be read from the profile at once, but the save may be reported later,
    // so the test waits for it.
    ASSERT_TRUE(testkit::waitUntil([&] { return saved.size() == 1; }));
    {
        QSettings settings;
        const QString key = QStringLiteral("profile/") + profile()->profileName() + QStringLiteral("/MeetingsView/selectedRoomIds");
        // The ids are written in ascending order, although the selection above named the design
        // room first.
        EXPECT_EQ(settings.value(key).toString(), QStringLiteral("%1,%2").arg(BoardRoom).arg(DesignRoom));
    }

    // The same selection again neither saves nor reloads.
    model->meetingsFilter()->setSelectedRoomsIds(FlatSet<qint64>({BoardRoom, DesignRoom}));
    // That nothing happens cannot be waited for, so the event loop runs a short while to let a
    // wrongly scheduled save show itself.
    testkit::processEventsFor(50);
    EXPECT_EQ(refreshed.size(), 1);
    EXPECT_EQ(saved.size(), 1);

    // A new window reads the stored selection.
    model.reset();
    model = makeModel();
    EXPECT_EQ(model->meetingsFilter()->selectedRoomIds(), FlatSet<qint64>({BoardRoom, DesignRoom}));
    // The filter is in force from the first load: the meeting in the room left out never gets
    // filed.
    EXPECT_FALSE(model->meetingsByDate().contains(QDate(2026, 4, 2)));
}

// Reads each stored text into a configuration and writes it back. Repeated ids merge, spaces are
// dropped and the ids come out ascending, so "7,3,7" returns as "3,7".
TEST(MeetingsViewConfigTest, storedIdsAreReadAsASetAndBadTextMeansAllRooms)
{
    struct Case
    {
        const char *stored; // null: no key
        FlatSet<qint64> expected;
        // A null string here means that an empty text is expected, not that the key should be
        // absent.
        QString written;
        // True only for text that cannot be parsed. In "3,x" the bad part discards the valid 3 as
        // well, and the result is the empty set.
        bool logged;
    };
    const Case cases[] = {
        {"7,3,7", {3, 7}, QStringLiteral("3,7"), false},
        {" 12 , 4", {4, 12}, QStringLiteral("4,12"), false},
        {"", {}, QString(), false},
        {nullptr, {}, QString(), false},
        {"3,x", {}, QString(), true},
    };
    for (const Case &c : cases) {
        Opts opts;
        if (c.stored)
            opts.putString(QStringLiteral("selectedRoomIds"), QString::fromLatin1(c.stored));
        // Created anew for each case and before the reading, so that a message from one case
        // cannot count for the next.
        testkit::LogCapture log;
        MeetingsViewConfig config;
        config.fromOpts(opts);
        EXPECT_EQ(config.m_selectedRoomIds, c.expected) << (c.stored ? c.stored : "(none)");
        // The default "?" would show if the key were missing, so this proves that an empty
        // selection is written too.
        EXPECT_EQ(config.toOpts().getString(QStringLiteral("selectedRoomIds"), QStringLiteral("?")),
                  c.written.isNull() ? QString(QStringLiteral("")) : c.written);
        EXPECT_EQ(log.containsSubstring(QStringLiteral("Cannot deserialize")), c.logged) << (c.stored ? c.stored : "(none)");
    }
    EXPECT_EQ(MeetingsViewConfig().className(), QStringLiteral("meetings_view_impl::MeetingsViewConfig"));
    // This text is part of the settings key that the filter test above reads. Changing it would
    // cut users off from their stored selection.
    EXPECT_EQ(MeetingsViewConfig().subKey(), QStringLiteral("MeetingsView"));
}

TEST_F(MeetingsViewModelTest, periodChangesAndInvalidPeriodsAreRefused)
{
    const auto model = makeModel();
    QSignalSpy changed(model.get(), &MeetingsViewModel::periodChanged);
    // This is already the period of a new model, so setting it again must not be announced.
    model->setPeriod(QDate(2026, 3, 10), QDate(2026, 3, 10));
    EXPECT_EQ(changed.size(), 0);
    model->setPeriod(QDate(2026, 3, 9), QDate(2026, 3, 15));
    EXPECT_EQ(changed.size(), 1);
    // Both ends count: the 9th to the 15th is 7 days.
    EXPECT_EQ(model->daysCount(), 7);
    EXPECT_EQ(model->idealScheduleSizeInDip(), QSize(7 * 150, 26 * 60));
    // One override replaces one default width: 6 * 150 + 200 = 1100, with the height still 26 * 60
    // = 1560.
    model->setDateColumnPixelWidthInDip(QDate(2026, 3, 9), 200);
    EXPECT_EQ(model->idealScheduleSizeInDip(), QSize(6 * 150 + 200, 26 * 60));

    testkit::LogCapture log;
    model->setPeriod(QDate(2026, 3, 15), QDate(2026, 3, 9));
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Invalid period:")));
    // A reversed period is logged but still replaces the valid one and is announced. The model is
    // then without a valid period, with 0 days and an invalid size, and code that uses the period
    // has to check for that.
    EXPECT_EQ(changed.size(), 2);
    EXPECT_FALSE(model->isPeriodValid());
    EXPECT_EQ(model->daysCount(), 0);
    EXPECT_EQ(model->idealScheduleSizeInDip(), QSize(-1, -1));
}

TEST_F(MeetingsViewModelTest, columnWidthOverridesAnnounceOnlyChanges)
{
    const auto model = makeModel();
    QSignalSpy changed(model.get(), &MeetingsViewModel::dateColumnPixelWidthChanged);
    const QDate d(2026, 3, 10);
    // -1 stands for no override, so setting it where none exists changes nothing. An override for
    // an invalid date is ignored.
    model->setDateColumnPixelWidthInDip(d, -1);
    model->setDateColumnPixelWidthInDip(QDate(), 120);
    EXPECT_EQ(changed.size(), 0);
    model->setDateColumnPixelWidthInDip(d, 120);
    model->setDateColumnPixelWidthInDip(d, 120);
    // Of the two equal calls only the first counts as a change.
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(model->dateColumnPixelWidthInDip(d), 120);
    // Removing the override is a change as well and brings back the default of 150.
    model->setDateColumnPixelWidthInDip(d, -1);
    EXPECT_EQ(changed.size(), 2);
    EXPECT_EQ(model->dateColumnPixelWidthInDip(d), 150);
}

TEST_F(MeetingsViewModelTest, anActivatedMeetingLeavingThePeriodIsClearedWithItsSignal)
{
    store(meeting(1, BoardRoom, QStringLiteral("Plan"), local(2026, 3, 10, 9), Hour));
    const auto model = makeModel();
    QSignalSpy activated(model.get(), &MeetingsViewModel::activatedMeetingChanged);
    model->setMeetingActivated(1, true);
    ASSERT_EQ(activated.size(), 1);
    // The signal carries the new id first and the previous one second, with -1 for none.
    EXPECT_EQ(activated.at(0), QList<QVariant>({qint64(1), qint64(-1)}));

    // The meeting is on the 10th, so this period no longer shows it and the model clears the
    // activation by itself.
    model->setPeriod(QDate(2026, 3, 11), QDate(2026, 3, 12));
    ASSERT_EQ(activated.size(), 2);
    EXPECT_EQ(activated.at(1), QList<QVariant>({qint64(-1), qint64(1)}));
    EXPECT_EQ(model->activatedMeetingId(), -1);

    // Activating it again is a change again.
    model->setMeetingActivated(1, true);
    // The meeting is still outside the period, yet activating it is accepted.
    EXPECT_EQ(activated.size(), 3);

    testkit::LogCapture log;
    model->setMeetingActivated(99, true);
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Meeting not found by meeting id:")));
    // An unknown id is only logged and leaves the earlier activation in place.
    EXPECT_EQ(model->activatedMeetingId(), 1);
}

// Uses two clocks: setNow() fixes the time that the model reads, while advancing the green clock
// makes its timers fire. The time has to be set before each advance, because the model reads it
// when the timer fires.
TEST_F(MeetingsViewModelTest, theCurrentTimeIsRefreshedJustAfterEachMinute)
{
    setNow(local(2026, 3, 10, 10, 15).addSecs(42));
    const auto model = makeModel();
    QSignalSpy ticks(model.get(), &MeetingsViewModel::currDateTimeChanged);
    EXPECT_EQ(model->currDateTime(), local(2026, 3, 10, 10, 15).addSecs(42));

    // 42 seconds plus 17 make 59, so the minute is not over yet.
    greenClock->advance(17'000);
    EXPECT_EQ(ticks.size(), 0);
    // The timer may fire up to 25 ms early: still in the old minute, nothing is announced.
    setNow(local(2026, 3, 10, 10, 15).addMSecs(59'980));
    // Together 17.98 seconds have passed, 20 ms short of the full minute.
    greenClock->advance(980);
    testkit::processEventsFor(20);
    EXPECT_EQ(ticks.size(), 0);
    setNow(local(2026, 3, 10, 10, 16).addMSecs(10));
    // This brings the total to 18.04 seconds, past the minute, and the time read is now
    // 10:16:00.010.
    greenClock->advance(60);
    ASSERT_TRUE(testkit::waitUntil([&] { return ticks.size() == 1; }));
    EXPECT_EQ(model->currDateTime().time().minute(), 16);

    // And again one minute later.
    setNow(local(2026, 3, 10, 10, 17).addMSecs(5));
    // A second tick shows that the timer is armed again after it has fired.
    greenClock->advance(60'000);
    ASSERT_TRUE(testkit::waitUntil([&] { return ticks.size() == 2; }));
    EXPECT_EQ(model->currDateTime().time().minute(), 17);
}

} // namespace
