/*
 * Checks how message text in its different markup types becomes a rich text document, and how that
 * document is turned back into text for the user. Most tests go through the fixture's build(),
 * which makes a message, runs the widget-bound builder on it and lays the result out; the helpers
 * anchorsOf() and imageBreaksOf() then read links and image properties off the document's
 * fragments. Other tests call the text-only builder, StringWithTextObjects or
 * TextMessageTextExtractor directly. Many expectations are document positions, where a block break
 * or an embedded object takes one position like any character. The last fixture feeds in text that
 * names pipes and devices, so that reading one would hang the test.
 */
#include "../fixtures/OfflineProfile.h"

#include "DateTimeDuration.h"
#include "Emoticon.h"
#include "EmoticonList.h"
#include "EmoticonUtils.h"
#include "RemoteRichTextDocument.h"
#include "StringWithTextObjects.h"
#include "TextDocumentBuilder.h"
#include "TextMessageTextExtractor.h"
#include "palette/MPalette.h"

#include "testkit/LogCapture.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>

namespace {

using namespace text_message_view_kit;
using kit_test::makeTextMessage;

// One run of anchor text with what it was given.
struct Anchor
{
    QString text;
    QString href;
    bool underline;
    QColor color;
    // Document position just past the run. A following fragment belongs to the same link when it
    // starts exactly here.
    int end;
};

// Collects the links in document order by walking the fragments of each block. Qt starts a new
// fragment wherever the character format changes, so one link can arrive in several pieces;
// touching pieces with the same target are joined again. A joined run keeps the underline and
// colour of its first piece.
QList<Anchor> anchorsOf(const QTextDocument *document)
{
    QList<Anchor> anchors;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isAnchor())
                continue;
            // Both conditions are needed: two links to the same target with text between them must
            // stay two entries, and two touching links with different targets must not merge. A
            // block break takes a position of its own, so a link is not joined across blocks.
            if (!anchors.isEmpty() && anchors.last().end == it.fragment().position()
                && anchors.last().href == format.anchorHref())
                anchors.last().text += it.fragment().text();
            else
                anchors.append({it.fragment().text(), format.anchorHref(), format.fontUnderline(),
                                format.foreground().color(), 0});
            // Set for new and extended entries alike; the 0 given on append is overwritten here
            // before anything reads it.
            anchors.last().end = it.fragment().position() + it.fragment().length();
        }
    }
    return anchors;
}

// Flattens links to "text -> target" strings, so that one list comparison covers count, order,
// text and target, and a failure prints readably.
QStringList hrefs(const QList<Anchor> &anchors)
{
    QStringList result;
    for (const Anchor &anchor : anchors)
        result.append(anchor.text + QLatin1String(" -> ") + anchor.href);
    return result;
}

// Returns the inserted-breaks property of the first image in the document, or -1 if there is no
// image. An image without the property gives 0, because intProperty() returns 0 for a property
// that is not set.
int imageBreaksOf(const QTextDocument *document)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat())
                return format.intProperty(TextDocumentBuilder::InsertedBlockBreaksProperty);
        }
    }
    // Distinct from 0, so a document that lost its image cannot pass for one whose image needed no
    // breaks.
    return -1;
}

// Supplies an offline profile that knows two users and a widget whose font and palette the full
// builder works with.
class TextDocumentBuilderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tests rely on these ids: @user#5 must resolve to ann and @user#6 to bob, while an id
        // such as 99 stays unknown.
        profile.addUser(5, QStringLiteral("ann"));
        profile.addUser(6, QStringLiteral("bob"));
    }

    // A document of the full builder, laid out at 400 pixels.
    std::unique_ptr<TextDocument> build(const TextMarkupType &markupType, const QString &text,
                                        const TextMessageType &type = TextMessageType::Regular,
                                        const TextMessageProperties &properties = TextMessageProperties())
    {
        TextDocument *document = TextDocumentBuilder(profile.engine(), nullptr, &widget)
                                     .createMessageBodyTextDocument(makeTextMessage(1, markupType, text, type, properties));
        // Detaches the document from the widget passed to the builder, which leaves the returned
        // unique_ptr as its sole owner.
        document->setParent(nullptr);
        document->setTextWidth(400);
        return std::unique_ptr<TextDocument>(document);
    }

    // Looked up on each call rather than stored, and through the widget, so that it names the
    // colour in force for this widget at that moment.
    QColor linkColor() const { return MPalette::instance(&widget)->link(); }

    kit_test::OfflineProfile profile;
    QWidget widget;
};

// One message text and the links expected from it, written in the form hrefs() produces.
struct LinkCase
{
    const char *text;
    QStringList anchors;
};

class PlainTextLinkTest : public TextDocumentBuilderTest, public ::testing::WithParamInterface<LinkCase>
{
};

// Compares texts and targets first, then checks the look of each link found. For the text without
// an address the expected list is empty and the loop has nothing to check.
TEST_P(PlainTextLinkTest, RecognisedAddressesBecomeUnderlinedLinks)
{
    const LinkCase c = GetParam();
    const auto document = build(TextMarkupType::TextPlain, QString::fromUtf8(c.text));
    const QList<Anchor> anchors = anchorsOf(document.get());
    EXPECT_EQ(hrefs(anchors), c.anchors);
    for (const Anchor &anchor : anchors) {
        EXPECT_TRUE(anchor.underline) << anchor.text.toStdString();
        EXPECT_EQ(anchor.color, linkColor()) << anchor.text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Plain, PlainTextLinkTest,
    ::testing::Values(
        LinkCase{"visit www.example.org today", {QStringLiteral("www.example.org -> http://www.example.org")}},
        LinkCase{"write to a.b@example.org", {QStringLiteral("a.b@example.org -> mailto:a.b@example.org")}},
        LinkCase{"see https://example.org/a?b=1 and ftp://f.example.org",
                 {QStringLiteral("https://example.org/a?b=1 -> https://example.org/a?b=1"),
                  QStringLiteral("ftp://f.example.org -> ftp://f.example.org")}},
        LinkCase{"ombrix:///message/12abc", {QStringLiteral("ombrix:///message/12 -> ombrix:///message/12")}},
        LinkCase{"open ombrix:///room/7/ now", {QStringLiteral("ombrix:///room/7/ -> ombrix:///room/7/")}},
        LinkCase{"no address here", {}}));

TEST_F(TextDocumentBuilderTest, TextGluedToAnEntityLinkStaysOrdinaryText)
{
    const auto document = build(TextMarkupType::TextPlain, QStringLiteral("ombrix:///message/12abc"));
    EXPECT_EQ(document->toPlainText(), QStringLiteral("ombrix:///message/12abc"));
    QTextCursor cursor(document.get());
    cursor.setPosition(21);
    EXPECT_FALSE(cursor.charFormat().isAnchor());
}

// The same bold tag is literal text in a plain message and formatting in an HTML one; code and
// formula messages keep their source unchanged, backslashes and braces included.
TEST_F(TextDocumentBuilderTest, MarkupIsReadOnlyInItsOwnType)
{
    const QString bold = QStringLiteral("<b>x</b>");
    const auto plain = build(TextMarkupType::TextPlain, bold);
    EXPECT_EQ(plain->toPlainText(), bold);
    const auto html = build(TextMarkupType::TextHtml, bold);
    EXPECT_EQ(html->toPlainText(), QStringLiteral("x"));
    QTextCursor cursor(html.get());
    // Position 1 stands behind the "x", so the format read next is that of the bold letter.
    cursor.setPosition(1);
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
    for (const TextMarkupType type : {TextMarkupType::TextCode, TextMarkupType::TextLatex}) {
        const auto document = build(type, QStringLiteral("\\frac{1}{2} www.example.org"));
        EXPECT_EQ(document->toPlainText(), QStringLiteral("\\frac{1}{2} www.example.org"));
        EXPECT_TRUE(anchorsOf(document.get()).isEmpty()) << "code and formulas get no links";
    }
}

// An author's own colour wins over the palette; without one, the link gets the palette's colour
// and an underline. The Markdown half shows that a written link and a bare address in the same
// message end up looking alike.
TEST_F(TextDocumentBuilderTest, AuthorsAnchorsTakeThePaletteLinkColourUnlessStyled)
{
    const auto html = build(TextMarkupType::TextHtml,
                            QStringLiteral("<a href=\"https://a.example\">plain</a> "
                                           "<a href=\"https://b.example\" style=\"color:#ff0000\">red</a>"));
    const QList<Anchor> anchors = anchorsOf(html.get());
    ASSERT_EQ(anchors.size(), 2);
    EXPECT_EQ(anchors[0].href, QStringLiteral("https://a.example"));
    EXPECT_EQ(anchors[0].color, linkColor());
    EXPECT_TRUE(anchors[0].underline);
    EXPECT_EQ(anchors[1].color, QColor(0xff0000));

    const auto markdown = build(TextMarkupType::TextMarkdown, QStringLiteral("[site](https://c.example) and "
                                                                             "www.example.org"));
    const QList<Anchor> markdownAnchors = anchorsOf(markdown.get());
    ASSERT_EQ(markdownAnchors.size(), 2);
    EXPECT_EQ(markdownAnchors[0].href, QStringLiteral("https://c.example"));
    for (const Anchor &anchor : markdownAnchors) {
        EXPECT_EQ(anchor.color, linkColor()) << anchor.text.toStdString();
        EXPECT_TRUE(anchor.underline) << anchor.text.toStdString();
    }
}

TEST_F(TextDocumentBuilderTest, TheLinkColourFollowsTheWidgetsPalette)
{
    MPalette dark;
    dark.setDarkColors(QColor(0x808080));
    // Installed on the widget before the document is built, so the build already finds this
    // palette through the widget.
    dark.setInstanceOn(&widget);
    const auto document = build(TextMarkupType::TextPlain, QStringLiteral("www.example.org @user#5"));
    for (const Anchor &anchor : anchorsOf(document.get()))
        EXPECT_EQ(anchor.color, dark.link()) << anchor.text.toStdString();
    // Guards the test itself: if both palettes had the same link colour, the loop above would also
    // pass for a builder that used the global palette.
    EXPECT_NE(dark.link(), MPalette::global()->link());
}

class UserTagTest : public TextDocumentBuilderTest, public ::testing::WithParamInterface<TextMarkupType::Value>
{
};

// Traces one text through four forms of tag. "@user#5" is replaced by the user's name, "@ANN"
// matches regardless of case and keeps its spelling, "@annabel" links just its first four
// characters, and the doubled "@" in "@@user#6" escapes the tag, leaving one "@" and no link. The
// three links therefore all lead to user 5.
TEST_P(UserTagTest, TagsLinkToTheUserWithoutUnderlineInEveryMarkup)
{
    const auto document = build(GetParam(), QStringLiteral("hi @user#5, @ANN and @annabel; @@user#6 stays"));
    EXPECT_EQ(document->toPlainText(), QStringLiteral("hi @ann, @ANN and @annabel; @user#6 stays"));
    const QList<Anchor> anchors = anchorsOf(document.get());
    QStringList texts;
    for (const Anchor &anchor : anchors) {
        texts.append(anchor.text);
        EXPECT_EQ(anchor.href, QStringLiteral("ombrix:///user/5"));
        EXPECT_FALSE(anchor.underline);
        EXPECT_EQ(anchor.color, linkColor());
    }
    EXPECT_EQ(texts, (QStringList{QStringLiteral("@ann"), QStringLiteral("@ANN"), QStringLiteral("@ann")}));
}

// Code and formulas are in the list on purpose: web addresses stay unlinked there, but user tags
// are still resolved and linked.
INSTANTIATE_TEST_SUITE_P(Markups, UserTagTest,
                         ::testing::Values(TextMarkupType::TextPlain, TextMarkupType::TextHtml,
                                           TextMarkupType::TextMarkdown, TextMarkupType::TextCode,
                                           TextMarkupType::TextLatex));

// The id stays readable in the replacement text, and since there is no user to lead to, no link is
// made.
TEST_F(TextDocumentBuilderTest, ATagOfAnUnknownUserIsTextWithoutLink)
{
    const auto document = build(TextMarkupType::TextPlain, QStringLiteral("ask @user#99"));
    EXPECT_EQ(document->toPlainText(), QStringLiteral("ask @unknown99"));
    EXPECT_TRUE(anchorsOf(document.get()).isEmpty());
}

// Built from the engine alone, without a widget. The tag still becomes the user's name, because
// that changes the text itself, but neither the tag nor the address gets a link format. The
// document has no parent, so the unique_ptr can take it directly.
TEST_F(TextDocumentBuilderTest, TheTextOnlyBuilderFormatsNothing)
{
    const std::unique_ptr<TextDocument> document(TextDocumentBuilder(profile.engine()).createMessageBodyTextDocument(
        makeTextMessage(1, TextMarkupType::TextPlain, QStringLiteral("@user#5 www.example.org"))));
    EXPECT_EQ(document->toPlainText(), QStringLiteral("@ann www.example.org"));
    EXPECT_TRUE(anchorsOf(document.get()).isEmpty());
    EXPECT_EQ(document->parent(), nullptr);
    EXPECT_FALSE(document->isUndoRedoEnabled());
}

TEST_F(TextDocumentBuilderTest, TheFullBuilderParentsToTheWidgetWithItsFont)
{
    QFont font = widget.font();
    // Changed before the builder is created, so that the size found in the document must have come
    // from the widget and not from the application's default font.
    font.setPointSize(23);
    widget.setFont(font);
    // A plain pointer is enough: the widget is the parent and deletes the document with itself.
    TextDocument *document = TextDocumentBuilder(profile.engine(), nullptr, &widget).createDocument();
    EXPECT_EQ(document->parent(), &widget);
    EXPECT_EQ(document->defaultFont().pointSize(), 23);
    EXPECT_FALSE(document->isUndoRedoEnabled());
    EXPECT_EQ(document->m_textOffset, 0);
    EXPECT_NE(dynamic_cast<RemoteRichTextDocument *>(document), nullptr);
}

struct ImageCase
{
    const char *html;
    int blockCount;
    // Expected value of the property read by imageBreaksOf(). In the rows below, 1 goes with a
    // break inserted before the image, 2 with one after it, and 3 with both.
    int breaks;
};

class ImageBlockTest : public TextDocumentBuilderTest, public ::testing::WithParamInterface<ImageCase>
{
};

// The block count shows that the breaks are really in the document, and the property shows that
// the image remembers which of them were inserted; text extraction has to hide just those.
TEST_P(ImageBlockTest, ImagesStandOnLinesOfTheirOwn)
{
    const ImageCase c = GetParam();
    const auto document = build(TextMarkupType::TextHtml, QString::fromUtf8(c.html));
    EXPECT_EQ(document->blockCount(), c.blockCount) << document->toPlainText().toStdString();
    EXPECT_EQ(imageBreaksOf(document.get()), c.breaks);
}

// In "a<img>b" the image needs a break on both sides: three blocks, value 3. After "<br>" the
// image already starts a line, and that line separator opens no new block, so just the break after
// it is inserted: two blocks, value 2. An image alone in its paragraph needs none.
INSTANTIATE_TEST_SUITE_P(
    Html, ImageBlockTest,
    ::testing::Values(ImageCase{"<p>a<img src=\"x.png\">b</p>", 3, 3}, ImageCase{"<p><img src=\"x.png\"></p>", 1, 0},
                      ImageCase{"<p>a<br><img src=\"x.png\">b</p>", 2, 2}, ImageCase{"<p>a<img src=\"x.png\"></p>", 2, 1},
                      ImageCase{"<p><img src=\"x.png\">b</p>", 2, 2}));

// The document holds "a" at 0, a break at 1, the image at 2, a break at 3 and "b" at 4. Neither
// break appears in the expanded text, so document and expanded positions drift apart as soon as
// the image stands for more than one character.
TEST_F(TextDocumentBuilderTest, ExpandedTextHidesTheInsertedBreaks)
{
    const auto document = build(TextMarkupType::TextHtml, QStringLiteral("<p>a<img src=\"x.png\">b</p>"));
    StringWithTextObjects expanded(document.get());
    EXPECT_EQ(expanded.expandedText(0, -1), QStringLiteral("a b"));
    // Switches the image from a single space to its file name. The next call on the same object
    // already follows the new setting.
    expanded.m_expandImages = true;
    EXPECT_EQ(expanded.expandedText(0, -1), QStringLiteral("ax.pngb"));
    EXPECT_EQ(expanded.mapToExpandedTextPosition(0), 0);
    // "a" takes expanded position 0 and "x.png" takes 1 to 5, which puts "b" at 6 although it is
    // at 4 in the document.
    EXPECT_EQ(expanded.mapToExpandedTextPosition(4), 6);
    EXPECT_EQ(expanded.mapFromExpandedTextPosition(6), 4);
    EXPECT_EQ(expanded.mapFromExpandedTextPosition(0), 0);
    // Inside the image name: the image.
    EXPECT_EQ(expanded.mapFromExpandedTextPosition(3), 2);
    // Ranges: from the image on, and the image alone.
    EXPECT_EQ(expanded.expandedText(2, -1), QStringLiteral("x.pngb"));
    EXPECT_EQ(expanded.expandedText(2, 1), QStringLiteral("x.png"));
    // An empty range, one that starts at the end of the text and one far beyond it all give a null
    // string, which is stricter than an empty one. No position is clamped back into the text.
    EXPECT_TRUE(expanded.expandedText(0, 0).isNull());
    EXPECT_TRUE(expanded.expandedText(5, 3).isNull());
    EXPECT_TRUE(expanded.expandedText(40, -1).isNull());
}

// The document is filled by hand here, so it has no breaks and the emoticon is the sole source of
// shifted positions.
TEST_F(TextDocumentBuilderTest, EmoticonsExpandToTheirSymbolicText)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("a"));
    const Emoticon *emoticon = EmoticonList::instance()->emoticonByUnicodeCharacter(QStringLiteral("\U0001F600"));
    ASSERT_NE(emoticon, nullptr);
    EmoticonUtils::insertTextEmoticon(cursor, emoticon);
    cursor.insertText(QStringLiteral("b"));
    QTextCursor objectCursor(&document);
    // Behind the emoticon, which is the second character, so charFormat() yields the emoticon's
    // own format with its symbolic text.
    objectCursor.setPosition(2);
    const QString symbolic = EmoticonUtils::extractEmoticonText(objectCursor.charFormat());
    ASSERT_FALSE(symbolic.isEmpty());

    const StringWithTextObjects expanded(&document);
    EXPECT_EQ(expanded.expandedText(0, -1), QStringLiteral("a") + symbolic + QStringLiteral("b"));
    // The object's one position is replaced by the whole symbolic text, so what follows moves by
    // its size minus one. With a symbolic text of 2 characters, "b" goes from 2 to 3.
    EXPECT_EQ(expanded.mapToExpandedTextPosition(2), 2 + symbolic.size() - 1);
    EXPECT_EQ(expanded.mapFromExpandedTextPosition(2 + symbolic.size() - 1), 2);
}

TEST_F(TextDocumentBuilderTest, AnObjectOfAnotherKindExpandsToASpaceAndIsLogged)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("a"));
    QTextCharFormat objectFormat;
    // An object type in the range Qt leaves to applications, chosen so that the expansion does not
    // recognise it.
    objectFormat.setObjectType(QTextFormat::UserObject + 7);
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), objectFormat);
    // The plain format has to be passed explicitly; otherwise the cursor would go on with the
    // object format and mark the "b" as an object too.
    cursor.insertText(QStringLiteral("b"), QTextCharFormat());
    testkit::LogCapture log;
    const StringWithTextObjects expanded(&document);
    EXPECT_EQ(expanded.expandedText(0, -1), QStringLiteral("a b"));
    EXPECT_TRUE(log.contains(QStringLiteral("Can't process ObjectReplacementType::Unknown.")));
}

// Follows a meeting through title, body and full document. The expected title uses the same
// duration formatter as the code under test, so the test does not depend on how dates are written
// on the machine.
TEST_F(TextDocumentBuilderTest, MeetingsGetATitleLine)
{
    TextMessageProperties properties;
    properties.setDateTimeDuration(DateTimeDuration(1'898'586'000'000, 30 * 60 * 1000));
    const TextMessage meeting = makeTextMessage(1, TextMarkupType::TextPlain, QStringLiteral("agenda"),
                                                TextMessageType::Meeting, properties);
    const QString title = QStringLiteral("Meeting Agenda @ ")
        + DateTimeDuration(1'898'586'000'000, 30 * 60 * 1000).toFormattedString();
    EXPECT_EQ(TextDocumentBuilder::meetingTitle(meeting), title);
    const TextDocumentBuilder builder(profile.engine());
    const std::unique_ptr<TextDocument> titleDocument(builder.createTitleTextDocument(meeting));
    EXPECT_EQ(titleDocument->toPlainText(), title);
    const std::unique_ptr<TextDocument> full(builder.createFullMessageTextDocument(meeting));
    EXPECT_EQ(full->toPlainText(), title + QStringLiteral("\nagenda"));

    const TextMessage empty = makeTextMessage(2, TextMarkupType::TextPlain, QString(), TextMessageType::Meeting,
                                              properties);
    const std::unique_ptr<TextDocument> emptyBody(builder.createMessageBodyTextDocument(empty));
    EXPECT_TRUE(emptyBody->isEmpty());
    const std::unique_ptr<TextDocument> emptyFull(builder.createFullMessageTextDocument(empty));
    // An empty agenda keeps its own empty block, so the full text ends in a line break after the
    // title instead of shrinking to the title.
    EXPECT_EQ(emptyFull->blockCount(), 2);
    EXPECT_EQ(emptyFull->toPlainText(), title + QStringLiteral("\n"));

    // Title documents of the other message types exist but are empty; callers get a document
    // either way.
    for (const TextMessageType type : {TextMessageType::Regular, TextMessageType::Issue}) {
        const std::unique_ptr<TextDocument> none(
            builder.createTitleTextDocument(makeTextMessage(3, TextMarkupType::TextPlain, QStringLiteral("x"), type)));
        EXPECT_TRUE(none->isEmpty());
    }
}

// The value 0 matches none of the handled markup types. The builder still returns a document, so
// build() can lay it out, and the text is dropped rather than shown as plain.
TEST_F(TextDocumentBuilderTest, AnUnexpectedMarkupTypeIsLoggedAndLeavesTheDocumentEmpty)
{
    testkit::LogCapture log;
    const auto document = build(TextMarkupType(TextMarkupType::Value(0)), QStringLiteral("text"));
    EXPECT_TRUE(document->isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("Unexpected msg.properties().contentType(): 0")))
        << log.messages().join(QLatin1Char('\n')).toStdString();
}

// Lines between an opening and a closing "---" at the start are dropped. Without the closing line
// they are ordinary content and must not disappear. The table check works by absence: pipes that
// were read as table syntax do not show up in the text.
TEST_F(TextDocumentBuilderTest, MarkdownFrontMatterIsNoContent)
{
    const auto document = build(TextMarkupType::TextMarkdown,
                                QStringLiteral("---\ntitle: notes\nowner: ann\n---\n# Heading\n\nbody"));
    EXPECT_EQ(document->toPlainText(), QStringLiteral("Heading\nbody"));
    const auto unclosed = build(TextMarkupType::TextMarkdown, QStringLiteral("---\nnot front matter"));
    EXPECT_TRUE(unclosed->toPlainText().contains(QStringLiteral("not front matter")));
    const auto table = build(TextMarkupType::TextMarkdown, QStringLiteral("| a | b |\n|---|---|\n| 1 | ~~2~~ |"));
    EXPECT_FALSE(table->toPlainText().contains(QLatin1Char('|'))) << "tables are read";
}

TEST_F(TextDocumentBuilderTest, EmojiGetTheEmojiFont)
{
    const auto document = build(TextMarkupType::TextPlain, QStringLiteral("ok \U0001F600"));
    QTextCursor text(document.get());
    text.setPosition(1);
    QTextCursor emoji(document.get());
    // The emoji takes two UTF-16 units after "ok ", at 3 and 4, so position 5 is the first one
    // behind the whole character.
    emoji.setPosition(5);
    EXPECT_NE(emoji.charFormat().font().families(), text.charFormat().font().families());
}

// Text that names local files, devices or pipes builds and lays out without reading them:
// a read of a pipe without writer or of /dev/zero would never return.
class HostileTextTest : public TextDocumentBuilderTest
{
protected:
    void SetUp() override
    {
        // The base class adds the users, and overriding SetUp() would skip that without this call.
        TextDocumentBuilderTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // Real named pipes that nobody writes to: opening one for reading blocks.
        for (const char *name : {"pipe.png", "style.css"})
            ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath(QLatin1String(name))).constData(), 0600), 0);
        oldCurrent = QDir::currentPath();
        // Makes the bare names "pipe.png" and "style.css" resolve to the pipes, so relative
        // references are covered as well as absolute ones.
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
    }
    // The current directory belongs to the whole process, so it is put back for later tests, and
    // before the temporary directory is removed with the fixture.
    void TearDown() override { QDir::setCurrent(oldCurrent); }

    // Lays the document out and paints it, which loads its images.
    static void render(QTextDocument *document)
    {
        QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        document->drawContents(&painter);
    }

    QTemporaryDir dir;
    QString oldCurrent;
};

// Names the same pipes and the device in several spellings: relative, absolute and as a file URL,
// both as style sheets and as images. Building covers what is loaded while parsing, and render()
// covers images, which are first needed for painting.
TEST_F(HostileTextTest, ImagesAndStyleSheetsFromTheFileSystemAreNeverRead)
{
    const QString pipe = dir.filePath(QStringLiteral("pipe.png"));
    const QString html = QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"style.css\">"
                                        "<link rel=\"stylesheet\" href=\"%1\"></head><body>"
                                        "<img src=\"/dev/zero\"><img src=\"%2\"><img src=\"file://%2\">"
                                        "<img src=\"pipe.png\"><img src=\"%3\"></body></html>")
                             .arg(dir.filePath(QStringLiteral("style.css")), pipe, QStringLiteral("/dev/zero"));
    const auto document = build(TextMarkupType::TextHtml, html);
    render(document.get());
    // An invalid variant means the document holds no content for the style sheet, not even an
    // empty one.
    EXPECT_EQ(document->resource(QTextDocument::StyleSheetResource, QUrl(QStringLiteral("style.css"))), QVariant());
    const auto markdown = build(TextMarkupType::TextMarkdown,
                                QStringLiteral("![a](/dev/zero) ![b](pipe.png) ![c](file://%1)").arg(pipe));
    render(markdown.get());
    // Arriving here is the actual result; a blocking read would have stopped the test earlier.
    SUCCEED() << "nothing blocked";
}

// The counterpart of the test above: an image carried in the message itself needs no file and must
// still be shown.
TEST_F(HostileTextTest, InlineDataImagesStillLoad)
{
    QImage red(4, 4, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QByteArray png;
    {
        // The inner scope closes the buffer, so the bytes are complete before they are encoded
        // below.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        red.save(&buffer, "PNG");
    }
    const QString url = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
    const auto document = build(TextMarkupType::TextHtml, QStringLiteral("<img src=\"%1\">").arg(url));
    const QVariant loaded = document->resource(QTextDocument::ImageResource, QUrl(url));
    QImage image;
    // A document may hold an image resource as QImage, as QPixmap or as undecoded bytes, and the
    // test accepts each of them by converting to QImage first.
    if (loaded.typeId() == QMetaType::QImage)
        image = loaded.value<QImage>();
    else if (loaded.typeId() == QMetaType::QPixmap)
        image = loaded.value<QPixmap>().toImage();
    else
        image.loadFromData(loaded.toByteArray());
    ASSERT_FALSE(image.isNull()) << loaded.typeName();
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::red));
}

// The extractor takes positions of the laid-out document but returns expanded text. For the HTML
// message, position 2 with length 1 is the image alone and yields its whole name, while the breaks
// around it are left out.
TEST_F(TextDocumentBuilderTest, TheExtractorGivesWhatTheBubbleShows)
{
    const TextMessageTextExtractor extractor(profile.engine());
    const TextMessage html =
        makeTextMessage(1, TextMarkupType::TextHtml, QStringLiteral("<p>a<img src=\"x.png\">b @user#6</p>"));
    EXPECT_EQ(extractor.extractOverallText(html, 0, -1), QStringLiteral("ax.pngb @bob"));
    EXPECT_EQ(extractor.extractMessageBody(html, 2, 1), QStringLiteral("x.png"));
    EXPECT_TRUE(extractor.extractMessageBody(html, 0, 0).isNull());
    // A regular message has no title, and that is reported as a null string.
    EXPECT_TRUE(extractor.extractMessageTitle(html, 0, -1).isNull());

    TextMessageProperties properties;
    properties.setDateTimeDuration(DateTimeDuration(1'898'586'000'000, 60 * 60 * 1000));
    const TextMessage meeting =
        makeTextMessage(2, TextMarkupType::TextPlain, QStringLiteral("plan"), TextMessageType::Meeting, properties);
    const QString title = TextDocumentBuilder::meetingTitle(meeting);
    EXPECT_EQ(extractor.extractOverallText(meeting, 0, -1), title + QStringLiteral("\nplan"));
    EXPECT_EQ(extractor.extractMessageTitle(meeting, 0, -1), title);

    QTextDocument filled;
    filled.setPlainText(QStringLiteral("text"));
    EXPECT_TRUE(TextMessageTextExtractor::text(&filled, 0, 0).isNull());
    // Start and length, not start and end: two characters from position 1 of "text".
    EXPECT_EQ(TextMessageTextExtractor::text(&filled, 1, 2), QStringLiteral("ex"));
}

} // namespace
