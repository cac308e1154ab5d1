/*
 * Checks how emoticons move between text and inline objects in a QTextDocument. The fixture
 * prepares a document; tests fill it, substitute, insert or recover emoticons, and compare the
 * plain text, where an object is a single replacement character, and the name and text kept in the
 * objects' formats. Other tests check the search dictionary and the size and pixels of drawn
 * objects. The emoticon source is a shared setting, so SetUp chooses Svg before each fixture test.
 */
#include "Emoticon.h"
#include "EmoticonConfig.h"
#include "EmoticonList.h"
#include "EmoticonRenderer.h"
#include "EmoticonUtils.h"
#include "impl/EmoticonSearchDictionary.h"
#include "impl/EmoticonTextObject.h"
#include "impl/EmoticonUtilsImpl.h"

#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

namespace {

using emoticons_impl::EmoticonSearchDictionary;
using emoticons_impl::EmoticonTextObject;
using emoticons_impl::EmoticonUtilsImpl;

const QChar kObject = QChar::ObjectReplacementCharacter;

// Returns the first emoticon of that name, or nullptr when the list has none, so a misspelt name
// reaches the tested code as null.
const Emoticon *byName(const QString &name)
{
    for (const Emoticon *emoticon : EmoticonList::instance()->emoticonsAll()) {
        if (emoticon->name() == name)
            return emoticon;
    }
    return nullptr;
}

// A code point above U+FFFF, such as U+1F600, takes two QChars, while U+2764 takes one; the
// positions in the tests count QChars.
QString emoji(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

// A document prepared for emoticon objects, on an image as paint device.
class EmoticonDocumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EmoticonConfig::instance()->setEmoticonsSource(EmoticonConfig::Svg);
        EmoticonUtils::prepareDocument(&document, &device);
    }

    QTextCursor all()
    {
        QTextCursor cursor(&document);
        cursor.select(QTextCursor::Document);
        return cursor;
    }

    // The objects in the document, in order, as "name=text".
    QStringList objects()
    {
        QStringList names;
        for (const EmoticonSearchResult &r : EmoticonUtils::findReplacedEmoticons(all()))
            names.append(r.emoticon->name() + QLatin1Char('=') + r.text);
        return names;
    }

    QImage device{10, 10, QImage::Format_ARGB32_Premultiplied};
    // Declared after the device, so it is destroyed first and does not outlive the paint device it
    // was given.
    QTextDocument document;
};

TEST_F(EmoticonDocumentTest, TextSmileysBecomeObjectsOnlyInPlainUnlinkedText)
{
    document.setPlainText(QStringLiteral("word :) (c) :-P :p :-p"));
    EmoticonUtils::substituteSymbolicEmoticons(&document);
    // Signs are matched with case: :-P and :p are replaced, while :-p is no sign and stays. One
    // arg call fills every %1.
    EXPECT_EQ(document.toPlainText(), QStringLiteral("word %1 %1 %1 %1 :-p").arg(kObject));
    EXPECT_EQ(objects(), (QStringList{"slightly-smiling-face=:)", "hot-beverage=(c)", "face-with-tongue=:-P",
                                       "face-with-tongue=:p"}));

    // Inside a link, across two formats, across two paragraphs: text stays text.
    document.setHtml(QStringLiteral(R"(<p><a href="https://x">see :)</a> :<b>)</b> :</p><p>) end</p>)"));
    EmoticonUtils::substituteSymbolicEmoticons(&document);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("see :) :) :\n) end"));
    EXPECT_TRUE(objects().isEmpty());

    // A selection shorter than the shortest sign changes nothing.
    document.setPlainText(QStringLiteral(":)"));
    QTextCursor one(&document);
    one.setPosition(0);
    // KeepAnchor leaves the anchor at 0, so just the colon is selected, one character of a
    // two-character sign.
    one.setPosition(1, QTextCursor::KeepAnchor);
    EmoticonUtils::substituteSymbolicEmoticons(one);
    EXPECT_EQ(document.toPlainText(), QStringLiteral(":)"));
    EXPECT_TRUE(EmoticonUtils::findSymbolicEmoticons(one).isEmpty());
}

TEST_F(EmoticonDocumentTest, FindingLeavesTheDocumentUnchanged)
{
    // Positions: a at 0, the first emoji at 1 and 2, b at 3, a space at 4, the smiley at 5 and 6.
    const QString text = QStringLiteral("a") + emoji(0x1F600) + QStringLiteral("b :) ") + emoji(0x1F3AF);
    document.setPlainText(text);
    // With the stacks emptied, isUndoAvailable at the end can only report an edit made by the find
    // calls.
    document.clearUndoRedoStacks();
    const QList<EmoticonSearchResult> unicode = EmoticonUtils::findUnicodeEmoticons(all());
    ASSERT_EQ(unicode.size(), 2);
    EXPECT_EQ(unicode[0].emoticon->name(), QStringLiteral("grinning-face"));
    EXPECT_EQ(unicode[0].position, 1);
    EXPECT_EQ(unicode[0].text.size(), 2);
    EXPECT_TRUE(EmoticonUtils::isEmoticonFormat(unicode[0].format));
    // The dictionary keeps the later row of a repeated code point.
    EXPECT_EQ(unicode[1].emoticon->name(), QStringLiteral("bullseye"));
    // This search goes by text, and the row it finds for U+1F3AF is direct-hit, not the bullseye
    // passed in.
    const QList<EmoticonSearchResult> byText = EmoticonUtilsImpl::findUnicodeEmoticon(all(), byName("bullseye"));
    ASSERT_EQ(byText.size(), 1);
    EXPECT_EQ(byText[0].emoticon->name(), QStringLiteral("direct-hit"));

    const QList<EmoticonSearchResult> symbolic = EmoticonUtils::findSymbolicEmoticons(all());
    ASSERT_EQ(symbolic.size(), 1);
    EXPECT_EQ(symbolic[0].position, 5);
    EXPECT_EQ(symbolic[0].text, QStringLiteral(":)"));
    EXPECT_EQ(EmoticonUtils::extractEmoticonText(symbolic[0].format), QStringLiteral(":)"));
    EXPECT_EQ(document.toPlainText(), text);
    EXPECT_FALSE(document.isUndoAvailable());

    QTextCursor none(&document);
    EXPECT_TRUE(EmoticonUtils::findUnicodeEmoticons(none).isEmpty());
    EXPECT_TRUE(EmoticonUtils::findReplacedEmoticons(none).isEmpty());
    // Without a selection the result is a null string, which is a stricter check than an empty
    // one.
    EXPECT_TRUE(EmoticonUtils::extractRecoveredEmoticonsPlainText(none).isNull());
}

TEST_F(EmoticonDocumentTest, SubstituteAllIsOneUndoStep)
{
    const QString text = QStringLiteral("a") + emoji(0x1F600) + QStringLiteral("b") + emoji(0x2764) + emoji(0x1F355);
    document.setPlainText(text);
    document.clearUndoRedoStacks();
    EmoticonUtils::substituteAll(&document);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("a%1b%1%1").arg(kObject));
    EXPECT_EQ(objects(), (QStringList{"grinning-face=" + emoji(0x1F600), "red-heart=" + emoji(0x2764),
                                       "pizza=" + emoji(0x1F355)}));
    // One undo must bring back all three emoji and leave nothing to undo, so the replacements have
    // to share one edit block.
    document.undo();
    EXPECT_EQ(document.toPlainText(), text);
    EXPECT_FALSE(document.isUndoAvailable());
}

TEST_F(EmoticonDocumentTest, SubstituteOneEmoticonInsideTheSelection)
{
    const QString smile = emoji(0x1F642);
    const QString text = smile + QStringLiteral(" x ") + smile + QStringLiteral(" y ") + smile;
    document.setPlainText(text);
    document.clearUndoRedoStacks();
    QTextCursor cursor(&document);
    cursor.setPosition(0);
    // The first emoji takes 2 characters, the text between 3 and the second emoji 2, so the
    // selection ends at 7 and the third emoji, at 10, lies outside.
    cursor.setPosition(2 + 3 + 2, QTextCursor::KeepAnchor);
    EmoticonUtils::substituteTextEmoticon(cursor, byName("slightly-smiling-face"));
    EXPECT_EQ(document.toPlainText(), QStringLiteral("%1 x %1 y ").arg(kObject) + smile);
    document.undo();
    EXPECT_EQ(document.toPlainText(), text);
}

TEST_F(EmoticonDocumentTest, RecoverAndExtractGiveTheTextBack)
{
    document.setPlainText(QStringLiteral("hi :) there\nnext"));
    EmoticonUtils::substituteSymbolicEmoticons(&document);
    QTextCursor end(&document);
    end.movePosition(QTextCursor::End);
    // An image uses the same replacement character but holds no emoticon: extraction drops it, and
    // recovery leaves it in place.
    end.insertImage(QStringLiteral("picture.png"));
    EXPECT_EQ(EmoticonUtils::extractRecoveredSymbolicEmoticonsPlainText(all()), QStringLiteral("hi :) there\nnext"));
    // This variant gives the emoticon's Unicode text, not the sign that was typed.
    EXPECT_EQ(EmoticonUtils::extractRecoveredEmoticonsPlainText(all()),
              QStringLiteral("hi ") + emoji(0x1F642) + QStringLiteral(" there\nnext"));

    EmoticonUtils::recoverSymbolicEmoticons(all());
    EXPECT_EQ(document.toPlainText(), QStringLiteral("hi :) there\nnext") + kObject);
    EXPECT_TRUE(objects().isEmpty());
}

TEST_F(EmoticonDocumentTest, InsertedEmoticonsKeepTheirText)
{
    document.setPlainText(QStringLiteral("ab"));
    QTextCursor cursor(&document);
    cursor.setPosition(1);
    EmoticonUtils::insertTextEmoticon(cursor, byName("winking-face"));
    // The first insertion pushes the cursor behind the new object, so the second emoticon follows
    // it.
    EmoticonUtils::insertTextEmoticon(cursor, byName("grinning-face"));
    // No text was passed: winking-face takes its sign ;-) and grinning-face falls back to its
    // Unicode text.
    EXPECT_EQ(objects(), (QStringList{"winking-face=;-)", "grinning-face=" + emoji(0x1F600)}));
    EXPECT_EQ(EmoticonUtils::extractRecoveredSymbolicEmoticonsPlainText(all()),
              QStringLiteral("a;-)") + emoji(0x1F600) + QStringLiteral("b"));

    testkit::LogCapture log;
    EmoticonUtils::recoverSymbolicEmoticons(all());
    EXPECT_EQ(document.toPlainText(), QStringLiteral("a;-)") + emoji(0x1F600) + QStringLiteral("b"));
    EXPECT_FALSE(log.containsSubstring(QStringLiteral("Missing emoticon symbolic text property")));
}

TEST_F(EmoticonDocumentTest, ObjectWithoutTextIsRemovedWithAWarning)
{
    document.setPlainText(QStringLiteral("ab"));
    QTextCursor cursor(&document);
    cursor.setPosition(1);
    QTextCharFormat format;
    EmoticonUtilsImpl::setEmoticonFormat(&format, byName("grinning-face"), QString());
    // setEmoticonFormat replaces an empty text by a default, so the property is emptied afterwards
    // to get an object without text.
    format.setProperty(EmoticonUtilsImpl::EmoticonTextProperty, QString());
    cursor.insertText(QString(kObject), format);
    testkit::LogCapture log;
    EmoticonUtils::recoverSymbolicEmoticons(all());
    EXPECT_EQ(document.toPlainText(), QStringLiteral("ab"));
    EXPECT_TRUE(log.contains(QStringLiteral("Missing emoticon symbolic text property")));
}

TEST_F(EmoticonDocumentTest, FormatCarriesPointerTextAndAlignment)
{
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    EmoticonUtilsImpl::setEmoticonFormat(&format, byName("rose"), QString());
    // The raw numbers pin the stored values: UserObject is 0x1000, so the object type is 4097, and
    // the text property is 0x100000 + 2.
    EXPECT_EQ(format.intProperty(0x2F00), 4097);
    EXPECT_EQ(EmoticonUtilsImpl::extractEmoticon(format), byName("rose"));
    EXPECT_EQ(format.stringProperty(0x100002), QStringLiteral("(F)"));
    EXPECT_EQ(format.intProperty(0x2021), 5);
    // The weight set before is still there: the call adds to the format and does not replace it.
    EXPECT_EQ(format.fontWeight(), QFont::Bold);
    EXPECT_EQ(EmoticonUtilsImpl::extractEmoticon(QTextCharFormat()), nullptr);
}

TEST(EmoticonSearchDictionaryTest, ShortestTextFromAPositionWins)
{
    const Emoticon *a = byName("pizza");
    const Emoticon *b = byName("rose");
    EmoticonSearchDictionary dictionary;
    EXPECT_TRUE(dictionary.isEmpty());
    EXPECT_EQ(dictionary.match(u"ab", 0).emoticon, nullptr);
    dictionary.insert(u"abc", a);
    dictionary.insert(u"ab", b);
    dictionary.insert(u"xyz", a);
    // The second ab takes the place of the first, so four inserts leave three texts and ab now
    // yields a.
    dictionary.insert(u"ab", a);
    EXPECT_EQ(dictionary.emoticonsCount(), 3);
    const struct
    {
        const char16_t *text;
        qsizetype index;
        const Emoticon *emoticon;
        qsizetype length;
    } cases[] = {
        {u"abc", 0, a, 2},        {u"zabc", 1, a, 2},       {u"a", 0, nullptr, 0}, {u"xyz", 0, a, 3},
        {u"xy", 0, nullptr, 0},   {u"abc", 3, nullptr, 0},  {u"q", 0, nullptr, 0},
    };
    // From abc at 0 the shorter ab wins with length 2, though abc is stored too; xy is only the
    // start of xyz, and index 3 is the end of the text, so neither matches.
    for (const auto &c : cases) {
        const EmoticonSearchDictionary::Match match = dictionary.match(c.text, c.index);
        EXPECT_EQ(match.emoticon, c.emoticon) << QString::fromUtf16(c.text).toStdString() << " at " << c.index;
        EXPECT_EQ(match.length, c.length);
    }
    EmoticonSearchDictionary moved(std::move(dictionary));
    EXPECT_TRUE(dictionary.isEmpty());
    EXPECT_EQ(moved.emoticonsCount(), 3);

    const EmoticonSearchDictionary &unicode = EmoticonSearchDictionary::unicodeEmoticonsDictionary();
    // A repeated text counts once, so this number changes when the emoticon table gains or loses a
    // distinct one.
    EXPECT_EQ(unicode.emoticonsCount(), 733);
    const QString grinning = emoji(0x1F600);
    EXPECT_EQ(unicode.match(grinning, 0).emoticon, byName("grinning-face"));
    // The middle of a surrogate pair starts nothing.
    EXPECT_EQ(unicode.match(grinning, 1).emoticon, nullptr);
}

TEST_F(EmoticonDocumentTest, ObjectsAreSizedAndDrawnAtDeviceResolution)
{
    EmoticonTextObject *handler = EmoticonTextObject::instance();
    EXPECT_EQ(handler->parent(), QCoreApplication::instance());
    EXPECT_EQ(handler, EmoticonTextObject::instance());
    QTextCharFormat format;
    QFont font;
    font.setPixelSize(20);
    format.setFont(font);
    EmoticonUtilsImpl::setEmoticonFormat(&format, byName("grinning-face"), QString());
    const QSizeF size = handler->intrinsicSize(&document, 0, format);
    const double height = QFontMetricsF(font).height();
    EXPECT_DOUBLE_EQ(size.height(), height);
    // The object is as high as the font's line and 4 wider than high.
    EXPECT_DOUBLE_EQ(size.width(), height + 4);

    {
        testkit::LogCapture log;
        EXPECT_EQ(handler->intrinsicSize(&document, 0, QTextCharFormat()), QSizeF(0, 0));
        EXPECT_TRUE(log.containsSubstring(QStringLiteral("Can't extract Emoticon from QTextFormat: ")));
    }

    // Ratio 2 and a rectangle 17.5 high: the renderer is asked for side 35, drawn 1:1.
    QImage hiDpi(40, 40, QImage::Format_ARGB32_Premultiplied);
    hiDpi.setDevicePixelRatio(2);
    // A new QImage holds undefined pixels, and translucent parts of the emoticon would blend with
    // them.
    hiDpi.fill(Qt::transparent);
    QTextDocument hiDpiDocument;
    EmoticonUtils::prepareDocument(&hiDpiDocument, &hiDpi);
    EXPECT_EQ(EmoticonTextObject::getPixelRatio(&hiDpiDocument), 2.0);
    QPainter painter(&hiDpi);
    // The offset 0.25 is half a pixel at ratio 2, yet the comparison starts at pixel 0,0, so the
    // picture has to land on whole pixels.
    handler->drawObject(&painter, QRectF(0.25, 0.25, 17.5, 17.5), &hiDpiDocument, 0, format);
    painter.end();
    const QImage expected = EmoticonRenderer::instance()->render(byName("grinning-face"), 35);
    // Stops the test on a wrong size, since the loops would then read outside the image.
    ASSERT_EQ(expected.size(), QSize(35, 35));
    for (int y = 0; y < 35; ++y) {
        for (int x = 0; x < 35; ++x)
            ASSERT_EQ(hiDpi.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
    }
}

TEST_F(EmoticonDocumentTest, EmojiFontObjectsFollowTheEmojiGlyph)
{
    EmoticonConfig::instance()->setEmoticonsSource(EmoticonConfig::EmojiFont);
    QTextCharFormat format;
    QFont font;
    font.setPixelSize(20);
    format.setFont(font);
    EmoticonUtilsImpl::setEmoticonFormat(&format, byName("grinning-face"), QString());
    const QSizeF size = EmoticonTextObject::instance()->intrinsicSize(&document, 0, format);
    // The glyph's size depends on the installed emoji font, so only lower bounds are checked.
    EXPECT_GT(size.width(), 0);
    EXPECT_GT(size.height(), 2);
    // The configuration is shared beyond this test, and a failed EXPECT does not leave the
    // function, so the source is put back even then.
    EmoticonConfig::instance()->setEmoticonsSource(EmoticonConfig::Svg);
}

} // namespace
