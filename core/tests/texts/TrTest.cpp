/*
 * Checks how a table of texts keyed by language resolves to one string under the current display
 * language, and how language ids map to codes and names. The display language is set by a static
 * call and outlives a test, so the fixture puts it back to English after each one. Tests of ids
 * and codes also capture the log, because an unknown id or code is answered with an English
 * fallback and a critical message, while an unknown id's name is just a null string.
 */
#include "internationalization/Tr.h"

#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

namespace {

class TrTest : public ::testing::Test
{
protected:
    // Without this, a language set in one test would be the starting state of the next one in the
    // same process.
    void TearDown() override { Tr::setDisplayLanguage(Tr::English); }
};

TEST_F(TrTest, StartsInEnglish)
{
    // Runs in a process of its own (ctest), before anything sets the language.
    EXPECT_EQ(Tr::displayLanguage(), Tr::English);
}

TEST_F(TrTest, TextPicksDisplayLanguageThenEnglishThenNull)
{
    struct Case
    {
        const char *what;
        QMap<Tr::LanguageId, QString> table;
        Tr::LanguageId language;
        QString expected; // null means a null string is expected
    };
    const QString en = QStringLiteral("Hello");
    const QString de = QStringLiteral("Hallo");
    // An empty entry counts as missing, and English is the only fallback: Vietnamese over English
    // and German gives "Hello", but French over German and Spanish gives null, although texts
    // exist.
    const Case cases[] = {
        {"display language present", {{Tr::English, en}, {Tr::German, de}}, Tr::German, de},
        {"no Vietnamese entry", {{Tr::English, en}, {Tr::German, de}}, Tr::Vietnamese, en},
        {"display entry empty", {{Tr::English, en}, {Tr::German, QString()}}, Tr::German, en},
        {"display and English empty", {{Tr::English, QStringLiteral("")}, {Tr::German, QStringLiteral("")}},
         Tr::German, QString()},
        {"neither present", {{Tr::German, de}, {Tr::Spanish, QStringLiteral("Hola")}}, Tr::French, QString()},
        {"empty table", {}, Tr::English, QString()},
        {"empty table, other language", {}, Tr::Chinese, QString()},
        {"language outside the table of ids", {{Tr::English, en}}, static_cast<Tr::LanguageId>(11), en},
    };
    for (const Case &c : cases) {
        Tr::setDisplayLanguage(c.language);
        // A named object, not a temporary, so that the reference taken from text() does not
        // outlive it.
        const Tr tr(c.table);
        const QString &text = tr.text();
        EXPECT_EQ(text, c.expected) << c.what;
        // QString compares null and empty as equal, so the check above would accept "" where null
        // is expected.
        EXPECT_EQ(text.isNull(), c.expected.isNull()) << c.what;
    }
}

TEST_F(TrTest, StaticTextFollowsLanguageAndKeepsReference)
{
    auto greeting = []() -> const QString & {
        // Built once, at the first call; later calls ask the same object, so a language switch
        // must show without rebuilding the table.
        static const Tr m({{Tr::English, QString::fromUtf8("Yes")}, {Tr::German, QString::fromUtf8("Ja")}});
        return m.text();
    };
    const QString *english = &greeting();
    EXPECT_EQ(*english, QStringLiteral("Yes"));
    // While the language stays the same, repeated calls must return the same string object, not a
    // fresh copy.
    EXPECT_EQ(&greeting(), english);
    Tr::setDisplayLanguage(Tr::German);
    EXPECT_EQ(greeting(), QStringLiteral("Ja"));
}

TEST_F(TrTest, CopiesShareTheTable)
{
    const QMap<Tr::LanguageId, QString> table{{Tr::English, QStringLiteral("x")}};
    const Tr a(table);
    const Tr b = a;
    // Equal addresses show that the copy reads the very string the first object holds; a separate
    // table would have its own.
    EXPECT_EQ(&a.text(), &b.text());
}

TEST_F(TrTest, LanguageIdsCodesAndNames)
{
    const QList<Tr::LanguageId> ids = Tr::allLanguageIds();
    ASSERT_EQ(ids.size(), 11);
    // Ids run from 0 to 10 without gaps and in order, so an id equals its position in the list.
    for (int i = 0; i < ids.size(); ++i)
        EXPECT_EQ(int(ids.at(i)), i);
    EXPECT_TRUE(ids.contains(Tr::Vietnamese));
    EXPECT_EQ(int(Tr::English), 1);
    EXPECT_EQ(int(Tr::Turkish), 7);
    EXPECT_EQ(int(Tr::Vietnamese), 9);

    struct Row
    {
        Tr::LanguageId id;
        const char *code;
        const char16_t *name;
    };
    const Row rows[] = {
        {Tr::German, "de", u"Deutsch - German"},
        {Tr::English, "en", u"English"},
        {Tr::Spanish, "es", u"Español - Spanish"},
        {Tr::French, "fr", u"Français - French"},
        {Tr::Hungarian, "hu", u"Magyar - Hungarian"},
        {Tr::Romanian, "ro", u"Română - Romanian"},
        {Tr::Russian, "ru", u"Русский - Russian"},
        {Tr::Turkish, "tr", u"Türkçe - Turkish"},
        {Tr::Ukrainian, "uk", u"Українська - Ukrainian"},
        {Tr::Vietnamese, "vi", u"Tiếng Việt - Vietnamese"},
        {Tr::Chinese, "zh", u"中文 - Chinese"},
    };
    // English is also the fallback answer, so for "en" the returned values alone cannot tell a
    // real hit from a failed lookup; the empty log at the end does.
    testkit::LogCapture log;
    for (const Row &row : rows) {
        EXPECT_EQ(Tr::toLanguageCode(row.id), QLatin1String(row.code));
        EXPECT_EQ(Tr::toLanguageName(row.id), QString::fromUtf16(row.name));
        EXPECT_EQ(Tr::toLanguageId(QLatin1String(row.code)), row.id);
        EXPECT_EQ(Tr::toLanguageId(Tr::toLanguageCode(row.id)), row.id);
    }
    EXPECT_EQ(Tr::langMap().size(), 11);
    EXPECT_TRUE(log.messages().isEmpty());
}

TEST_F(TrTest, UnknownIdsAndCodes)
{
    // One past the last valid id, 10.
    const auto eleven = static_cast<Tr::LanguageId>(11);
    {
        testkit::LogCapture log;
        EXPECT_TRUE(Tr::toLanguageName(eleven).isNull());
        EXPECT_TRUE(log.messages().isEmpty());
    }
    {
        testkit::LogCapture log;
        EXPECT_EQ(Tr::toLanguageCode(eleven), QStringLiteral("en"));
        EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{QStringLiteral("Language code not found by languageId: 11")});
    }
    // The lookup is exact: upper case, a leading blank or a region suffix makes a code unknown,
    // and so does a null string, which the message shows as "".
    for (const QString &code : {QStringLiteral("UK"), QString(), QStringLiteral(" uk"), QStringLiteral("en-US")}) {
        testkit::LogCapture log;
        EXPECT_EQ(Tr::toLanguageId(code), Tr::English);
        EXPECT_EQ(log.messages(QtCriticalMsg),
                  QStringList{QStringLiteral("LanguageId not found by languageCode: \"%1\"").arg(code)});
    }
}

} // namespace
