/*
 * Checks the translated names of five enum-like value types against a table of languages and
 * expected texts. Each row switches the process-wide display language and then asks one value for
 * its name, so the order of these two steps decides the result. A log capture spans the run, which
 * makes the tests cover both the text and the silence of known values. Numbers outside the enums
 * are then shown to come back as digits, with a log entry.
 */
#include "IssueStatus.h"
#include "IssueType.h"
#include "PresenceStatus.h"
#include "TextMessagePriority.h"
#include "TextMessageType.h"

#include "internationalization/Tr.h"
#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>

// Every language column of each display-name table lands on its own language.
TEST(EnumDisplayNamesTest, EachColumnShowsItsLanguage)
{
    // One table row: the language to switch to, a call that produces the name, and the UTF-8 text
    // it must return.
    struct Case
    {
        Tr::LanguageId language;
        // Holds a call instead of a finished string, because the name must be looked up after the
        // row's language has been set.
        std::function<QString()> displayName;
        const char *expected;
    };
    // One sample value per type, plus a second priority, stands for the whole table of that type.
    // Each lambda builds its value anew when called.
    const auto presence = [] { return PresenceStatus(PresenceStatus::Away).displayName(); };
    const auto meeting = [] { return TextMessageType(TextMessageType::Meeting).displayName(); };
    const auto toVerify = [] { return IssueStatus(IssueStatus::ToVerify).displayName(); };
    const auto featureRequest = [] { return IssueType(IssueType::FeatureRequest).displayName(); };
    const auto critical = [] { return TextMessagePriority(TextMessagePriority::Critical).displayName(); };
    const auto trivial = [] { return TextMessagePriority(TextMessagePriority::Trivial).displayName(); };
    // Some rows expect the English text under another language, such as "Away" for Vietnamese, "To
    // Verify" for Chinese and "Critical" for German. They pin entries that show English there, so
    // adding a translation means changing the row.
    const Case cases[] = {
        {Tr::English, presence, "Away"},
        {Tr::German, presence, "Abwesend"},
        {Tr::Spanish, presence, "Ausente"},
        {Tr::French, presence, "Absent"},
        {Tr::Hungarian, presence, "Távol"},
        {Tr::Romanian, presence, "Plecat"},
        {Tr::Russian, presence, "Отошёл"},
        {Tr::Turkish, presence, "Uzakta"},
        {Tr::Ukrainian, presence, "Відійшов"},
        {Tr::Vietnamese, presence, "Away"},
        {Tr::Chinese, presence, "离开"},
        {Tr::German, meeting, "Besprechungsagenda"},
        {Tr::Spanish, meeting, "Agenda de reunión"},
        {Tr::French, meeting, "Ordre du jour de la réunion"},
        {Tr::Hungarian, meeting, "Megbeszélés napirendje"},
        {Tr::Romanian, meeting, "Agenda întâlnirii"},
        {Tr::Russian, meeting, "Повестка встречи"},
        {Tr::Turkish, meeting, "Toplantı gündemi"},
        {Tr::Ukrainian, meeting, "Порядок денний зустрічі"},
        {Tr::Chinese, meeting, "会议议程"},
        {Tr::German, toVerify, "Zu prüfen"},
        {Tr::Hungarian, toVerify, "Ellenőrzésre vár"},
        {Tr::Russian, toVerify, "На проверке"},
        {Tr::Turkish, toVerify, "Doğrulanacak"},
        {Tr::Ukrainian, toVerify, "На перевірці"},
        {Tr::Chinese, toVerify, "To Verify"},
        {Tr::German, featureRequest, "Funktionswunsch"},
        {Tr::Hungarian, featureRequest, "Funkciókérés"},
        {Tr::Russian, featureRequest, "Запрос функции"},
        {Tr::Turkish, featureRequest, "Özellik İsteği"},
        {Tr::Ukrainian, featureRequest, "Запит функції"},
        {Tr::Spanish, featureRequest, "Feature Request"},
        {Tr::German, trivial, "Unwesentlich"},
        {Tr::Hungarian, trivial, "Jelentéktelen"},
        {Tr::Russian, trivial, "Незначительный"},
        {Tr::Turkish, trivial, "Önemsiz"},
        {Tr::Ukrainian, trivial, "Незначний"},
        {Tr::French, trivial, "Trivial"},
        {Tr::German, critical, "Critical"},
        {Tr::Hungarian, critical, "Kritikus"},
    };
    testkit::LogCapture log;
    for (const Case &c : cases) {
        Tr::setDisplayLanguage(c.language);
        // The row is streamed into the message because EXPECT_EQ lets the loop go on, and a
        // failure would otherwise not tell which language it belongs to.
        EXPECT_EQ(c.displayName(), QString::fromUtf8(c.expected)) << c.language << " " << c.expected;
    }
    // The language outlives this test, so it is put back for tests that expect English names.
    Tr::setDisplayLanguage(Tr::English);
    // Rows that show English text under another language must not log either.
    EXPECT_TRUE(log.messages().isEmpty());
}

// A value outside the table shows its name, which logs it.
TEST(EnumDisplayNamesTest, UnknownValuesFallBackToTheName)
{
    testkit::LogCapture log;
    EXPECT_EQ(TextMessageType(static_cast<TextMessageType::Value>(3)).displayName(), "3");
    EXPECT_EQ(TextMessagePriority(static_cast<TextMessagePriority::Value>(6)).displayName(), "6");
    EXPECT_EQ(IssueType(static_cast<IssueType::Value>(9)).displayName(), "9");
    // The exact list also fixes the count: one entry for each lookup, in call order.
    EXPECT_EQ(log.messages(QtCriticalMsg),
              (QStringList{"Unexpected m_value: 3", "Unexpected m_value: 6", "Unexpected m_value: 9"}));
}
