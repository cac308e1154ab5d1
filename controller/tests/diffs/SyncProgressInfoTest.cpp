/*
 * Checks how progress values of named sync routines are stored and averaged, and how the routine
 * names are built. The names double as map keys, so their text decides both replacement and order.
 */
#include "SyncProgressInfo.h"
#include "impl/SyncRoutineNames.h"
#include "internationalization/Tr.h"

#include <gtest/gtest.h>

#include <cmath>

using controller_impl::SyncStep;
using controller_impl::syncRoutineName;

TEST(SyncProgressInfoTest, EmptyReportsNoProgressAndNotInProgress)
{
    const SyncProgressInfo info;
    EXPECT_EQ(info.overallProgress(), 0.0);
    EXPECT_FALSE(info.isInProgress());
}

TEST(SyncProgressInfoTest, ValuesAreClampedAndReplacedByName)
{
    SyncProgressInfo info;
    info.setSyncRoutineProgress(QStringLiteral("a"), 1.5);
    info.setSyncRoutineProgress(QStringLiteral("b"), -0.2);
    // NaN must become 0 on entry, since a single NaN in the map would make the mean NaN too.
    info.setSyncRoutineProgress(QStringLiteral("c"), std::nan(""));
    EXPECT_EQ(info.syncRoutineProgressMap().value(QStringLiteral("a")), 1.0);
    EXPECT_EQ(info.syncRoutineProgressMap().value(QStringLiteral("b")), 0.0);
    EXPECT_EQ(info.syncRoutineProgressMap().value(QStringLiteral("c")), 0.0);
    // Same name, so the entry is replaced: the mean is (1.0 + 0.5 + 0.0) / 3 = 0.5.
    info.setSyncRoutineProgress(QStringLiteral("b"), 0.5);
    EXPECT_EQ(info.syncRoutineProgressMap().size(), 3);
    EXPECT_DOUBLE_EQ(info.overallProgress(), 0.5);
    EXPECT_TRUE(info.isInProgress());
}

TEST(SyncProgressInfoTest, MeanDropsWhenANewRoutineRegisters)
{
    SyncProgressInfo info;
    info.setSyncRoutineProgress(syncRoutineName(SyncStep::UsersAndRooms), 1.0);
    EXPECT_FALSE(info.isInProgress());
    // A finished routine alone gives 1.0; the second one at 0.0 halves the mean and puts the whole
    // back in progress.
    info.setSyncRoutineProgress(syncRoutineName(SyncStep::FetchTextMessages), 0.0);
    EXPECT_DOUBLE_EQ(info.overallProgress(), 0.5);
    EXPECT_TRUE(info.isInProgress());
    // Names begin with the step number, so the map lists the steps in order.
    EXPECT_EQ(info.syncRoutineProgressMap().firstKey(), QStringLiteral("1. Synchronizing Users and Rooms"));
}

TEST(SyncProgressInfoTest, RoutineNamesFollowTheDisplayLanguage)
{
    Tr::setDisplayLanguage(Tr::German);
    EXPECT_EQ(syncRoutineName(SyncStep::Attachments), QStringLiteral("6. Anhänge synchronisieren"));
    Tr::setDisplayLanguage(Tr::Vietnamese);
    // A name without a Vietnamese text falls back to English.
    EXPECT_EQ(syncRoutineName(SyncStep::RoomPictures), QStringLiteral("3. Synchronizing Room Pictures"));
    // The language is shared by the whole process, and other tests expect English names. The
    // checks above are EXPECT, so this reset is reached even when one fails.
    Tr::setDisplayLanguage(Tr::English);
}
