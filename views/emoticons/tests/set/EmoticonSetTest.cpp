/*
 * Pins down the built-in emoticon set: its counts and order, the text signs, the lookups, the
 * category names in several languages and the SVG resource behind each entry. All of it is read
 * through the EmoticonList singleton, and entries are compared by pointer, so the lists by
 * category must refer to the same objects as the full list. The display language in Tr is global,
 * so tests that change it set English again at the end. Category names are fixed when the set is
 * built, so their test expects that to have happened in English.
 */
#include "Emoticon.h"
#include "EmoticonCategory.h"
#include "EmoticonList.h"
#include "impl/Msg.h"
#include "internationalization/Tr.h"
#include "svg_icon/SvgIcon.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>

namespace {

EmoticonList *list()
{
    return EmoticonList::instance();
}

// Turns null into a visible text, so a lookup that finds nothing shows up as a readable mismatch
// instead of a crash.
QString name(const Emoticon *emoticon)
{
    return emoticon ? emoticon->name() : QStringLiteral("<null>");
}

TEST(EmoticonSet, HoldsTheTableInItsOrder)
{
    EXPECT_EQ(list()->emoticonsAll().size(), 734);
    EXPECT_EQ(list()->emoticonsWithSigns().size(), 59);

    // Table order is not the order of the number prefixes: 08-hand-signs comes second. The counts
    // add up to the 734 checked above.
    const QList<std::pair<QString, int>> categories = {
        {"01-smiles", 143},          {"08-hand-signs", 14}, {"02-animals-and-nature", 110},
        {"03-food-and-drink", 105},  {"04-travel-and-places", 93}, {"05-activities", 38},
        {"06-objects", 168},         {"07-symbols", 63},
    };
    QStringList names;
    for (const auto &[category, count] : categories)
        names.append(category);
    EXPECT_EQ(list()->categoryNames(), names);
    // Index in the whole table at which the current category starts: 0, 143, 157, 267 and so on.
    int position = 0;
    for (const auto &[category, count] : categories) {
        SCOPED_TRACE(category.toStdString());
        const QList<const Emoticon *> &emoticons = list()->emoticonsByCategory(category);
        ASSERT_EQ(emoticons.size(), count);
        // Categories are contiguous runs of the whole table.
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(emoticons[i], list()->emoticonsAll()[position + i]);
            EXPECT_EQ(emoticons[i]->categoryName(), category);
        }
        position += count;
        EXPECT_EQ(list()->findCategoryByName(category)->emoticons(), emoticons);
    }
    EXPECT_EQ(name(list()->emoticonsByCategory("08-hand-signs").first()), "ok-hand");
    EXPECT_EQ(name(list()->emoticonsByCategory("08-hand-signs").last()), "pinching-hand");
}

TEST(EmoticonSet, RowsFollowTheTableRules)
{
    QSet<QString> names;
    QSet<QString> signs;
    QSet<QString> tags;
    QSet<int> orders;
    // These three pictures have file names ending in -sign; for the others the file is named after
    // the emoticon.
    const QSet<QString> signFiles = {"thumbs-up", "thumbs-down", "middle-finger"};
    for (const Emoticon *emoticon : list()->emoticonsAll()) {
        SCOPED_TRACE(emoticon->name().toStdString());
        EXPECT_FALSE(names.contains(emoticon->name()));
        names.insert(emoticon->name());
        const QList<uint> codePoints = emoticon->unicodeText().toUcs4();
        // Each entry is a single code point, so no variation selector U+FE0F can follow it. The
        // check after this one rules out a selector standing alone.
        ASSERT_EQ(codePoints.size(), 1);
        EXPECT_NE(codePoints.first(), 0xFE0Fu);
        const QString expectedFile = emoticon->categoryName() + QLatin1Char('/') + emoticon->name()
            + (signFiles.contains(emoticon->name()) ? QStringLiteral("-sign.svg") : QStringLiteral(".svg"));
        EXPECT_EQ(emoticon->fileName(), expectedFile);
        const EmoticonSignInfo &info = emoticon->signInfo();
        // Most entries have no text signs. Their info is null and must not carry signs, and the
        // rules below do not apply to them.
        if (info.isNull()) {
            EXPECT_TRUE(info.signs().isEmpty());
            continue;
        }
        EXPECT_GE(info.signs().size(), 1);
        EXPECT_LE(info.signs().size(), 3);
        EXPECT_FALSE(info.title().isEmpty());
        EXPECT_FALSE(tags.contains(info.htmlTagName()));
        tags.insert(info.htmlTagName());
        // Orders must be unique because they decide the sequence of emoticonsWithSigns(), which is
        // checked below to rise strictly.
        EXPECT_FALSE(orders.contains(info.order()));
        orders.insert(info.order());
        for (const QString &sign : info.signs()) {
            EXPECT_FALSE(signs.contains(sign)) << sign.toStdString();
            EXPECT_GE(sign.size(), 2);
            EXPECT_LE(sign.size(), 5);
            signs.insert(sign);
        }
    }
    EXPECT_EQ(signs.size(), 91);
    // The numbering has a gap at 43, so an order must not be used as an index into
    // emoticonsWithSigns().
    EXPECT_FALSE(orders.contains(43));
    // No sign may be the beginning of another, so at a given place in a text at most one sign can
    // match and the order of trying them does not matter. With ":-)" in the set, for example,
    // ":-))" could not be added.
    for (const QString &a : signs) {
        for (const QString &b : signs)
            EXPECT_TRUE(a == b || !b.startsWith(a)) << a.toStdString() << " prefixes " << b.toStdString();
    }

    const QList<const Emoticon *> &withSigns = list()->emoticonsWithSigns();
    EXPECT_EQ(name(withSigns[0]), "slightly-smiling-face");
    EXPECT_EQ(name(withSigns[1]), "grinning-face-with-big-eyes");
    EXPECT_EQ(name(withSigns[57]), "boy");
    EXPECT_EQ(name(withSigns[58]), "girl");
    for (int i = 1; i < withSigns.size(); ++i)
        EXPECT_LT(withSigns[i - 1]->signInfo().order(), withSigns[i]->signInfo().order());
    // The index is found through a sign instead of written down as a number; the light bulb must
    // follow the broken heart directly.
    const int brokenHeart = int(withSigns.indexOf(list()->emoticonBySign("(U)")));
    EXPECT_EQ(name(withSigns[brokenHeart + 1]), "light-bulb");
}

// Signs match exactly, including case: ":-P" is listed but ":-p" is not. A character lookup takes
// the whole string as one code point, so a second emoji or a trailing selector gives null. Of the
// two entries that share U+1F3AF, direct-hit is the one returned. For tags, the name is the part
// between "/smile/" and the dot, whatever the extension: wink.gif gives wink. Without the dot, the
// folder or a name in between, the result is null.
TEST(EmoticonSet, LookUps)
{
    struct Case
    {
        const char *what;
        const Emoticon *found;
        const char *expected;
    };
    const QString twoEmoji = QString::fromUcs4(U"\U0001F600\U0001F600");
    const QString tag = QStringLiteral(R"(<img src="https://host/room/smile/angel.png">)");
    const Case cases[] = {
        {"sign :)", list()->emoticonBySign(":)"), "slightly-smiling-face"},
        {"sign :-)", list()->emoticonBySign(":-)"), "slightly-smiling-face"},
        {"sign :d", list()->emoticonBySign(":d"), "grinning-face-with-big-eyes"},
        {"sign :-P", list()->emoticonBySign(":-P"), "face-with-tongue"},
        {"sign :-p", list()->emoticonBySign(":-p"), nullptr},
        {"sign empty", list()->emoticonBySign(""), nullptr},
        {"sign not listed", list()->emoticonBySign(":-))"), nullptr},
        {"U+1F3AF", list()->emoticonByUnicodeCharacter(QString::fromUcs4(U"\U0001F3AF")), "direct-hit"},
        {"U+2639", list()->emoticonByUnicodeCharacter(QString(QChar(0x2639))), "frowning-face"},
        {"two emoji", list()->emoticonByUnicodeCharacter(twoEmoji), nullptr},
        {"emoji with selector", list()->emoticonByUnicodeCharacter(QString(QChar(0x2639)) + QChar(0xFE0F)), nullptr},
        {"tag angel", list()->emoticonByHtmlTag(tag), "smiling-face-with-halo"},
        {"tag wink", list()->emoticonByHtmlTag("/room/smile/wink.gif"), "winking-face"},
        {"tag unknown", list()->emoticonByHtmlTag("/room/smile/unknown.gif"), nullptr},
        {"tag without dot", list()->emoticonByHtmlTag("/room/smile/wink"), nullptr},
        {"tag without smile", list()->emoticonByHtmlTag("/room/smiley-wink.gif"), nullptr},
        {"tag empty name", list()->emoticonByHtmlTag("/room/smile/.gif"), nullptr},
    };
    // A null expectation is mapped to the same text that name() gives for a null emoticon.
    for (const Case &c : cases)
        EXPECT_EQ(name(c.found), c.expected ? QString::fromUtf8(c.expected) : QStringLiteral("<null>")) << c.what;

    EXPECT_TRUE(list()->emoticonsByCategory("01-Smiles").isEmpty());
    // Unknown categories share one empty list, so the returned reference stays valid and both
    // addresses are equal. Category names are case sensitive.
    EXPECT_EQ(&list()->emoticonsByCategory("01-Smiles"), &list()->emoticonsByCategory("nothing"));
    EXPECT_EQ(list()->findCategoryByName("01-Smiles"), nullptr);

    const QRegularExpression pattern(list()->htmlTagPattern());
    EXPECT_EQ(list()->htmlTagPattern(), QStringLiteral(R"(<img src=\"([^\"]+\/room\/smile\/[^>]+)>)"));
    const QRegularExpressionMatch match = pattern.match(QStringLiteral("hi ") + tag + QStringLiteral(" there"));
    ASSERT_TRUE(match.hasMatch());
    // The final [^>]+ runs up to the closing bracket and so takes in the closing quote. Code that
    // uses this capture receives the address with that quote as its last character.
    EXPECT_EQ(match.captured(1), QStringLiteral(R"(https://host/room/smile/angel.png")"));
}

TEST(EmoticonSet, DisplayNamesInEnglish)
{
    Tr::setDisplayLanguage(Tr::English);
    const QList<std::pair<const char *, const char *>> titles = {
        {"01-smiles", "Emoji"},         {"08-hand-signs", "Hand Signs"}, {"02-animals-and-nature", "Animals & Nature"},
        {"03-food-and-drink", "Food & Drink"}, {"04-travel-and-places", "Travel & Places"},
        {"05-activities", "Activities"}, {"06-objects", "Objects"},     {"07-symbols", "Symbols"},
    };
    for (const auto &[category, title] : titles)
        EXPECT_EQ(list()->findCategoryByName(category)->displayName(), QString::fromUtf8(title)) << category;

    // Fixed when the set was built, whatever the language shows later.
    Tr::setDisplayLanguage(Tr::German);
    EXPECT_EQ(list()->findCategoryByName("04-travel-and-places")->displayName(), QStringLiteral("Travel & Places"));
    Tr::setDisplayLanguage(Tr::English);
}

// Unlike displayName(), the Msg functions choose the text at the time of the call, so one function
// can be tried under several languages. Where a language has no text, the English one is returned.
TEST(EmoticonSet, DisplayNamesInOtherLanguages)
{
    using emoticons_impl::Msg;
    struct Case
    {
        Tr::LanguageId language;
        // Stored as a pointer and called only after the language has been set; a string filled in
        // here would be fixed before the loop starts.
        QString (*text)();
        const char *expected;
    };
    const Case cases[] = {
        {Tr::German, &Msg::category_travel_and_places, "Reisen & Orte"},
        {Tr::German, &Msg::category_smiles, "Emoji"},
        {Tr::Turkish, &Msg::category_smiles, "Emoji"},
        {Tr::Russian, &Msg::category_food_and_drink, "Еда и напитки"},
        // Food & Drink has German, English and Russian texts only.
        {Tr::French, &Msg::category_food_and_drink, "Food & Drink"},
        {Tr::French, &Msg::category_objects, "Objets"},
        {Tr::Chinese, &Msg::category_symbols, "符号"},
        // No category has a Vietnamese text.
        {Tr::Vietnamese, &Msg::category_symbols, "Symbols"},
        {Tr::Vietnamese, &Msg::category_travel_and_places, "Travel & Places"},
    };
    for (const Case &c : cases) {
        Tr::setDisplayLanguage(c.language);
        EXPECT_EQ(c.text(), QString::fromUtf8(c.expected)) << c.expected;
    }
    Tr::setDisplayLanguage(Tr::English);
}

TEST(EmoticonSet, EveryPictureIsAValidDistinctSquare)
{
    list();
    // Maps the hash of the drawn pixels to a name, so a failure can tell which emoticon the
    // picture resembles.
    QHash<QByteArray, QString> drawings;
    QSet<QByteArray> files;
    for (const Emoticon *emoticon : list()->emoticonsAll()) {
        SCOPED_TRACE(emoticon->fileName().toStdString());
        const QString path = QStringLiteral(":/svg_emoticons_impl/") + emoticon->fileName();
        QSvgRenderer renderer(path);
        ASSERT_TRUE(renderer.isValid());
        // A common square size of 512 keeps the pictures from being distorted or laid out unevenly
        // at any cell size.
        EXPECT_EQ(renderer.defaultSize(), QSize(512, 512));
        EXPECT_FALSE(emoticon->svgIcon().isNull());
        files.insert(path.toUtf8());
        // Distinct as pictures, not only as bytes.
        const QImage image = emoticon->svgIcon().toImage(QSize(48, 48));
        ASSERT_FALSE(image.isNull());
        // Hashing the pixels at 48 by 48 finds equal pictures with one lookup each, instead of
        // comparing every pair. Two files that differ in their text but draw the same thing are
        // caught this way.
        const QByteArray pixels(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
        const QByteArray hash = QCryptographicHash::hash(pixels, QCryptographicHash::Sha1);
        EXPECT_FALSE(drawings.contains(hash)) << "looks like " << drawings.value(hash).toStdString();
        drawings.insert(hash, emoticon->name());
    }
    // The resource collection holds those pictures and nothing else.
    int count = 0;
    // Walks the resources in the opposite direction: each file found must belong to an emoticon.
    // Together with the count of 734, this rules out leftover pictures. Directories are filtered
    // out, so they do not add to the count.
    QDirIterator it(QStringLiteral(":/svg_emoticons_impl"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        EXPECT_TRUE(files.contains(it.next().toUtf8())) << it.filePath().toStdString();
        ++count;
    }
    EXPECT_EQ(count, 734);
    // Index 9 is a thumbs-up, one of the entries whose file name has the -sign ending, so the icon
    // must come from the stored file name and not from the emoticon's name.
    const Emoticon *thumbsUp = list()->emoticonsByCategory("08-hand-signs")[9];
    EXPECT_EQ(thumbsUp->name(), QStringLiteral("thumbs-up"));
    EXPECT_EQ(thumbsUp->svgIcon(), SvgIcon::fromFile(":/svg_emoticons_impl/08-hand-signs/thumbs-up-sign.svg"));
}

} // namespace
