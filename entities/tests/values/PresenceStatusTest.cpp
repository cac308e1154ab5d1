/*
 * Pins the numbers, names, login rule and translations of the presence states. A table drives the
 * known values from number to object and back, and also rebuilds the list that all() must return.
 * Unknown numbers are tried both through fromInt(), which replaces them, and by a cast, which
 * keeps them. Language tests change a process-wide setting inside scopes, so English holds again
 * afterwards.
 */
#include "PresenceStatus.h"

#include "internationalization/Tr.h"
#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

namespace {

// Sets the language on construction and English on destruction, even when a test leaves the scope
// early.
class DisplayLanguage
{
public:
    explicit DisplayLanguage(Tr::LanguageId id) { Tr::setDisplayLanguage(id); }
    ~DisplayLanguage() { Tr::setDisplayLanguage(Tr::English); }
};

} // namespace

TEST(PresenceStatusTest, NumbersNamesAndDisplayNames)
{
    struct Row
    {
        int number;
        const char *name;
        const char *displayName;
        bool isLoggedIn;
    };
    // Rows must stay in ascending order because they are compared with all() as a list. 4 is
    // missing since it belongs to no state; Undefined and Offline are the two that do not count as
    // logged in.
    const Row rows[] = {
        {0, "Undefined", "Undefined", false}, {1, "Offline", "Offline", false},
        {2, "Available", "Available", true},  {3, "Away", "Away", true},
        {5, "BusyWorking", "Busy Working", true}, {6, "Sleeping", "Sleeping", true},
        {7, "BusyMeeting", "Busy Meeting", true},
    };
    QList<PresenceStatus> expectedAll;
    testkit::LogCapture log;
    for (const Row &row : rows) {
        const PresenceStatus status = PresenceStatus::fromInt(row.number);
        EXPECT_EQ(int(status.value()), row.number);
        EXPECT_EQ(status.name(), row.name);
        EXPECT_EQ(status.displayName(), row.displayName);
        EXPECT_EQ(status.isLoggedIn(), row.isLoggedIn);
        expectedAll.append(status);
    }
    // Known values must pass through all these calls without logging.
    EXPECT_TRUE(log.messages().isEmpty());
    EXPECT_EQ(PresenceStatus::all().values(), expectedAll);
    EXPECT_EQ(&PresenceStatus::all(), &PresenceStatus::all());
}

TEST(PresenceStatusTest, UnknownNumbers)
{
    // 4 is the gap inside the range, while -1 and 8 lie just outside it.
    for (int number : {4, -1, 8}) {
        testkit::LogCapture log;
        EXPECT_EQ(PresenceStatus::fromInt(number), PresenceStatus(PresenceStatus::Undefined));
        EXPECT_TRUE(log.contains(QStringLiteral("Unexpected intValue: %1").arg(number)));
    }
    testkit::LogCapture log;
    const PresenceStatus raw(static_cast<PresenceStatus::Value>(4));
    EXPECT_EQ(raw.name(), "4");
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{"Unhandled case: 4"});
    // Drops the entry from name(), so the list below counts what displayName() logs by itself.
    log.clear();
    // The display name logs the value and falls back to name(), which logs it again.
    EXPECT_EQ(raw.displayName(), "4");
    EXPECT_EQ(log.messages(QtCriticalMsg), (QStringList{"Unhandled case: 4", "Unhandled case: 4"}));
}

TEST(PresenceStatusTest, OtherLanguagesAndTheEnglishFallback)
{
    {
        // Vietnamese has no own text for these two states, so the English names appear.
        DisplayLanguage scope(Tr::Vietnamese);
        EXPECT_EQ(PresenceStatus(PresenceStatus::Away).displayName(), "Away");
        EXPECT_EQ(PresenceStatus(PresenceStatus::BusyMeeting).displayName(), "Busy Meeting");
    }
    for (Tr::LanguageId language : {Tr::German, Tr::Spanish, Tr::French, Tr::Hungarian, Tr::Romanian, Tr::Russian,
                                    Tr::Turkish, Tr::Ukrainian, Tr::Chinese}) {
        DisplayLanguage scope(language);
        EXPECT_NE(PresenceStatus(PresenceStatus::Available).displayName(), "Available") << language;
        // Covers Undefined and Offline too, which must have some text in each language.
        for (PresenceStatus status : PresenceStatus::all())
            EXPECT_FALSE(status.displayName().isEmpty()) << language;
    }
    EXPECT_EQ(PresenceStatus(PresenceStatus::Available).displayName(), "Available");
}
