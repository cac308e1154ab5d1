/*
 * Turns a message's text into a rich text document and supplies the web images it refers to.
 * setContent() resolves user tags to names, parses the text by markup type, and then edits the
 * document in passes for images, user tags, links and emoji. The image pass inserts block breaks
 * and so moves positions; the later passes search or read the document again instead of reusing
 * older positions. Builders made from the engine alone skip the colouring and anchor passes, but
 * still separate images and substitute emoji.
 */
#include "TextDocumentBuilder.h"

#include "DateTimeDuration.h"
#include "EntityUrl.h"
#include "Engine.h"
#include "TextMessage.h"
#include "TextMessageUtil.h"
#include "User.h"
#include "UserEngine.h"
#include "href_tokenizer/HrefTokenizer.h"
#include "impl/MarkdownContent.h"
#include "palette/MPalette.h"
#include "typography/EmojiUtil.h"

#include <QAbstractTextDocumentLayout>
#include <QDebug>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QPalette>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QWidget>

namespace text_message_view_kit {

namespace {

constexpr QChar ObjectReplacementCharacter(QChar::ObjectReplacementCharacter);

// Tells whether a neighbouring character already ends a line, as a line break inside a block does,
// so that no second break is added.
bool isLineOrParagraphSeparator(QChar c)
{
    return c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// Switches a document's layout off for the lifetime of the guard.
class LayoutDisabler
{
public:
    explicit LayoutDisabler(QTextDocument *document) : m_document(document), m_wasEnabled(document->isLayoutEnabled())
    {
        m_document->setLayoutEnabled(false);
    }
    // Restoring the earlier state, not simply enabling, keeps the layout off for a document that
    // createDocument() made for a widget. The destructor also covers the early returns in
    // setContent().
    ~LayoutDisabler() { m_document->setLayoutEnabled(m_wasEnabled); }
    LayoutDisabler(const LayoutDisabler &) = delete;
    LayoutDisabler &operator=(const LayoutDisabler &) = delete;

private:
    QTextDocument *m_document;
    bool m_wasEnabled;
};

// Calls the function with a cursor over every fragment of the document.
template<typename Function>
void forEachFragment(QTextDocument *document, Function function)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid())
                function(fragment);
        }
    }
}

// Formats the characters from start up to but not including end: 5 and 9 cover positions 5 to 8.
// Merging leaves properties that the given format doesn't set, such as bold, as they were.
void mergeFormat(QTextDocument *document, int start, int end, const QTextCharFormat &format)
{
    QTextCursor cursor(document);
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(format);
}

} // namespace

bool TextDocument::isWebUrl(const QUrl &url)
{
    // QUrl gives the scheme in lower case, so "HTTP" matches too; the anchors keep out longer
    // schemes that merely contain "http".
    static const QRegularExpression webScheme(QStringLiteral("^https?$"));
    return url.isValid() && webScheme.match(url.scheme()).hasMatch();
}

// Asks the parent for web images by method name through the meta-object, so the parent needs no
// particular base class, only an invokable method with exactly this signature. Without one, the
// request goes to the base class.
QVariant TextDocument::loadResource(int type, const QUrl &name)
{
    if (type == QTextDocument::ImageResource && isWebUrl(name)) {
        QObject *server = parent();
        const int index = server ? server->metaObject()->indexOfMethod("loadResource(int,QUrl)") : -1;
        if (index >= 0) {
            QVariant image;
            // A direct connection runs the call at once in this thread, which is needed for the
            // return value to be filled in before the next line.
            server->metaObject()->method(index).invoke(server, Qt::DirectConnection, Q_RETURN_ARG(QVariant, image),
                                                       Q_ARG(int, type), Q_ARG(QUrl, name));
            // Only a real image is stored in the document. An empty answer is not cached, so a
            // later request can ask the parent again.
            if (image.isValid() && !image.isNull())
                addResource(type, name, image);
            return image;
        }
    }
    return RemoteRichTextDocument::loadResource(type, name);
}

TextDocumentBuilder::TextDocumentBuilder(Engine *engine)
    : m_engine(engine)
    , m_textOnly(true)
{
}

TextDocumentBuilder::TextDocumentBuilder(Engine *engine, QObject *imageHandler, QWidget *widget)
    : m_engine(engine)
    , m_imageHandler(imageHandler)
    , m_widget(widget)
    , m_textOnly(false)
{
}

// Text-only builders return early with no parent, font or image handler, since their documents are
// read and not drawn.
TextDocument *TextDocumentBuilder::createDocument() const
{
    auto *document = new TextDocument();
    document->setUndoRedoEnabled(false);
    if (m_textOnly)
        return document;
    if (m_widget) {
        document->setParent(m_widget);
        document->setDefaultFont(m_widget->font());
        // The widget lays it out when it takes it, at its own width and with its own
        // paint device; laying it out before would be wasted.
        document->setLayoutEnabled(false);
    }
    if (m_imageHandler) {
        // The handler is registered with the current layout object, so giving the document another
        // layout would lose it.
        document->documentLayout()->registerHandler(QTextFormat::ImageObject, m_imageHandler);
    }
    return document;
}

// Fills the document in a fixed order. User ids are collected while tags become names, because the
// names alone would not tell formatUserTags() whom to link to. An unknown markup type is logged
// and leaves the document as it was.
void TextDocumentBuilder::setContent(TextDocument *document, const TextMessage &textMessage) const
{
    const LayoutDisabler layoutOff(document);
    QList<long long> userIds;
    const QString text = TextMessageUtil(m_engine).convertUserTagsToUserNames(textMessage.text(), nullptr, &userIds);
    const TextMarkupType markupType = textMessage.textMarkupType();
    switch (markupType.value()) {
    case TextMarkupType::TextHtml:
        document->setHtml(text);
        break;
    case TextMarkupType::TextMarkdown:
        text_message_view_kit_impl::setMarkdown(document, text);
        break;
    case TextMarkupType::TextPlain:
    case TextMarkupType::TextCode:
    case TextMarkupType::TextLatex:
        document->setPlainText(text);
        break;
    default:
        qCritical() << "Unexpected msg.properties().contentType():" << int(markupType.value());
        return;
    }
    // Parsed markup can yield no content even from non-empty text; there is then nothing to
    // format.
    if (document->isEmpty())
        return;
    displayImagesAsBlocks(document);
    formatUserTags(document, userIds);
    formatLinks(markupType, document);
    EmojiUtil::substituteEmojis(document);
}

TextDocument *TextDocumentBuilder::createMessageBodyTextDocument(const TextMessage &textMessage) const
{
    TextDocument *document = createDocument();
    if (!textMessage.text().isEmpty())
        setContent(document, textMessage);
    return document;
}

TextDocument *TextDocumentBuilder::createTitleTextDocument(const TextMessage &textMessage) const
{
    TextDocument *document = createDocument();
    if (hasTitle(textMessage))
        document->setPlainText(meetingTitle(textMessage));
    return document;
}

bool TextDocumentBuilder::hasTitle(const TextMessage &textMessage)
{
    return textMessage.textMessageType() == TextMessageType::Meeting;
}

TextDocument *TextDocumentBuilder::createFullMessageTextDocument(const TextMessage &textMessage) const
{
    TextDocument *document = createMessageBodyTextDocument(textMessage);
    if (hasTitle(textMessage)) {
        QTextCursor cursor(document);
        cursor.movePosition(QTextCursor::Start);
        // Opens an empty first block and pushes the body down. Body positions shift by the title's
        // length plus one for the block break: a 10-character title moves body position 0 to 11.
        cursor.insertBlock();
        cursor.movePosition(QTextCursor::Start);
        // The new first block takes over the formats of the body's first block, so they are reset
        // to keep a heading or alignment from styling the title.
        cursor.setBlockFormat(QTextBlockFormat());
        cursor.setBlockCharFormat(QTextCharFormat());
        cursor.insertText(meetingTitle(textMessage), QTextCharFormat());
    }
    return document;
}

QString TextDocumentBuilder::meetingTitle(const TextMessage &textMessage)
{
    return textMessage.textMessageType().displayName() + QStringLiteral(" @ ")
        + textMessage.properties().dateTimeDuration().toFormattedString();
}

// Puts each image on its own line by inserting breaks where none exist, and records in the image's
// format which ones were added, so that text extraction can leave them out. For "a", image, "b",
// the image moves from position 1 to 2, breaks follow both "a" and the image, and the property
// becomes 1 | 2 = 3.
void TextDocumentBuilder::displayImagesAsBlocks(QTextDocument *document)
{
    const QString objectReplacement(ObjectReplacementCharacter);
    QTextCursor found = document->find(objectReplacement, 0);
    while (!found.isNull()) {
        int position = found.selectionStart();
        QTextCharFormat format = found.charFormat();
        if (format.objectType() == QTextFormat::ImageObject) {
            int breaks = 0;
            QTextCursor cursor(document);
            cursor.setPosition(position);
            // The block start test comes first, so position - 1 is not read for an image at
            // position 0.
            if (!cursor.atBlockStart() && !isLineOrParagraphSeparator(document->characterAt(position - 1))) {
                cursor.insertBlock();
                // The inserted break takes one position, so the image now sits one further on.
                ++position;
                breaks |= BreakInsertedBefore;
            }
            cursor.setPosition(position + 1);
            if (!cursor.atBlockEnd() && !isLineOrParagraphSeparator(document->characterAt(position + 1))) {
                cursor.insertBlock();
                breaks |= BreakInsertedAfter;
            }
            format.setProperty(InsertedBlockBreaksProperty, breaks);
            cursor.setPosition(position);
            cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
        // Continues just after the image, at its moved position; starting earlier would find the
        // same image again.
        found = document->find(objectReplacement, position + 1);
    }
}

void TextDocumentBuilder::formatUserTags(QTextDocument *document, const QList<long long> &userIds) const
{
    if (m_textOnly)
        return;
    QTextCharFormat format;
    format.setAnchor(true);
    format.setForeground(MPalette::instance(m_widget)->link());
    format.setFontUnderline(false);
    for (const long long userId : userIds) {
        const User user = m_engine->userEngine()->findUserByUserId(userId);
        // An empty name would make the search text a bare "@" and turn every at sign into a link
        // to this user.
        if (user.isNull() || user.userName().isEmpty())
            continue;
        format.setAnchorHref(EntityUrl(EntityUrl::User, userId).toUrlString());
        const QString tag = QLatin1Char('@') + user.userName();
        QTextCursor found = document->find(tag, 0);
        while (!found.isNull()) {
            found.mergeCharFormat(format);
            // Searching on from the end of the match keeps the loop moving forward.
            found = document->find(tag, found.selectionEnd());
        }
    }
}

// Plain text has its links detected, while HTML and Markdown bring anchors that only need
// restyling. Code and LaTeX stay untouched, so that URLs in them remain literal text.
void TextDocumentBuilder::formatLinks(const TextMarkupType &textMarkupType, QTextDocument *document) const
{
    if (m_textOnly)
        return;
    switch (textMarkupType.value()) {
    case TextMarkupType::TextPlain:
        formatLinksInPlainText(document);
        break;
    case TextMarkupType::TextHtml:
    case TextMarkupType::TextMarkdown:
        formatLinksInHtml(document);
        break;
    case TextMarkupType::TextCode:
    case TextMarkupType::TextLatex:
        break;
    default:
        qCritical() << "Unexpected TextMessageContentType:" << int(textMarkupType.value());
        break;
    }
}

void TextDocumentBuilder::formatLinksInPlainText(QTextDocument *document) const
{
    // The plain text has one character per document position, so token indexes serve as cursor
    // positions. Merging formats inserts nothing, which keeps the indexes of later tokens valid.
    const QList<HrefToken> tokens = HrefTokenizer().tokenize(document->toPlainText());
    if (tokens.isEmpty())
        return;
    QTextCharFormat format;
    format.setAnchor(true);
    format.setForeground(MPalette::instance(m_widget)->link());
    format.setFontUnderline(true);
    // Taken by value because the token is passed on by pointer to be modified, while the list is
    // const.
    for (HrefToken token : tokens) {
        if (token.type() == HrefTokenType::TextNormal)
            continue;
        EntityUrl::processOmbrixUrlInHrefToken(&token);
        format.setAnchorHref(token.toUrl().toString());
        mergeFormat(document, token.startIndex(), token.endIndex(), format);
    }
}

void TextDocumentBuilder::formatLinksInHtml(QTextDocument *document) const
{
    // An anchor in the application palette's link colour is taken to have the default look and is
    // restyled. Anchors in another colour, for example one set by the message's own markup, keep
    // their look.
    const QColor readerLinkColor = QGuiApplication::palette().color(QPalette::Current, QPalette::Link);
    const QColor linkColor = MPalette::instance(m_widget)->link();
    QTextCharFormat format;
    format.setForeground(linkColor);
    format.setFontUnderline(true);
    // Ranges are gathered first and formatted afterwards, because merging a format can split or
    // join fragments while they are being iterated.
    QList<std::pair<int, int>> ranges;
    forEachFragment(document, [&](const QTextFragment &fragment) {
        const QTextCharFormat fragmentFormat = fragment.charFormat();
        if (fragmentFormat.isAnchor() && fragmentFormat.foreground().color() == readerLinkColor)
            ranges.append({fragment.position(), fragment.position() + fragment.length()});
    });
    for (const auto &[start, end] : std::as_const(ranges))
        mergeFormat(document, start, end, format);
}

} // namespace text_message_view_kit
