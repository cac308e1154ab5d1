/*
 * Assembles a message from child widgets and joins title and body into one selectable text.
 * updateContent() makes, keeps or deletes the children to match the message; fonts and a new
 * layout must follow, as new children have neither. Engine events lead back to these steps, in
 * full for a changed message and in part for comments, quotes and attachments. The selection
 * belongs to the host in m_needs: its changes are pulled into the text widgets, and double and
 * triple clicks push theirs back with signals blocked. Positions count the title, one separator
 * and then the body.
 */
#include "impl/bubble_widget/TextMessageBubble.h"

#include "AttachmentEngine.h"
#include "AttachmentSet.h"
#include "AttachmentWidget.h"
#include "Engine.h"
#include "FileViewer.h"
#include "EngineError.h"
#include "EngineEvents.h"
#include "EntityAccents.h"
#include "IssueToolBar.h"
#include "MeetingToolBar.h"
#include "TextDocumentBuilder.h"
#include "TextMessageEngine.h"
#include "TextMessageProperties.h"
#include "TextMessageUtil.h"
#include "TextMessageWidgetNeeds.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "dpi/DpiInfo.h"
#include "impl/TextMessageWidgetPopups.h"
#include "impl/Util.h"
#include "impl/bubble_widget/AttachmentsWidget.h"
#include "impl/bubble_widget/ClickableTextMessageQuoteWidget.h"
#include "impl/bubble_widget/OpenDiscussionWidget.h"
#include "impl/bubble_widget/ReactionsWidget.h"
#include "impl/bubble_widget/TextMessageBubbleDrawer.h"
#include "impl/bubble_widget/TextMessageBubbleLayout.h"
#include "impl/bubble_widget/TextMessageContentBodyCodeFormatWidget.h"
#include "impl/bubble_widget/TextMessageContentBodyLatexWidget.h"
#include "impl/bubble_widget/TextMessageContentTitleWidget.h"
#include "impl/bubble_widget/TextMessageReadIndicator.h"
#include "impl/bubble_widget/TextMessageTimeLabel.h"
#include "misc/MimeUtil.h"
#include "typography/FontUtil.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QContextMenuEvent>
#include <QDebug>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPixmap>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QTimer>

namespace text_message_widget_impl {

namespace {

// Files dropped on a message at once, folders counted by their files.
constexpr qint64 MaxDroppedFiles = 50;

// The document may hold an image as QImage, QPixmap or encoded bytes; all three become a QImage.
// The result is null while the document has no image for the address.
QImage documentImage(const QTextDocument *document, const QUrl &url)
{
    const QVariant resource = document->resource(QTextDocument::ImageResource, url);
    if (resource.metaType() == QMetaType::fromType<QImage>())
        return resource.value<QImage>();
    if (resource.metaType() == QMetaType::fromType<QPixmap>())
        return resource.value<QPixmap>().toImage();
    if (resource.metaType() == QMetaType::fromType<QByteArray>())
        return QImage::fromData(resource.toByteArray());
    return QImage();
}

} // namespace

TextMessageBubble::TextMessageBubble(TextMessageWidgetNeeds *needs, QWidget *parent)
    : QWidget(parent)
    , m_needs(needs)
{
    setObjectName(QStringLiteral("text_message_widget_impl::TextMessageBubble"));
    connect(m_needs, &TextMessageWidgetNeeds::selectionChanged, this, &TextMessageBubble::onSelectionChanged);
    setAcceptDrops(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    const DpiInfo dpiInfo(this);
    // The wide margin of 7 dip is on the right for the user's own messages and on the left for
    // those of others.
    if (Util::isMyMessage(m_needs))
        setContentsMargins(dpiInfo.dipToLogicalMargins(2, 2, 7, 2));
    else
        setContentsMargins(dpiInfo.dipToLogicalMargins(7, 2, 2, 2));
    const TextMessage message = Util::textMessage(m_needs);
    if (message.isNull())
        qCritical().noquote() << EngineError::msgTextMessageNotFoundByTextMessageId(m_needs->textMessageId());
    updateContent(message);
    adjustChildrenFonts();
    layoutWidgets();
    // Applies the host's selection once control is back in the event loop, after construction has
    // finished.
    QTimer::singleShot(0, this, &TextMessageBubble::onSelectionChanged);
    connect(Util::engine(m_needs), &Engine::engineEvent, this, &TextMessageBubble::onEngineEvent);
    // Made last: updateContent() above and any change event during construction find no drawer and
    // skip it.
    m_drawer = new TextMessageBubbleDrawer(this);
}

TextMessageBubble::~TextMessageBubble()
{
    // Deleted while the bubble and its children still exist, and cleared so that changeEvent() no
    // longer uses it.
    delete m_drawer;
    m_drawer = nullptr;
    delete m_dragAccentToken.data();
}

// Brings the set of children in line with the message and can run any number of times: a child
// that still fits is kept. It neither sets fonts nor lays out, so callers go on with
// adjustChildrenFonts() and layoutWidgets().
void TextMessageBubble::updateContent(const TextMessage &textMessage)
{
    resetTextMessageQuoteWidget(textMessage.properties().repliedToTextMessageId());

    // Made with the first title and kept from then on: most messages have none. The
    // title follows the message's changes itself, possibly after this bubble.
    const bool hasTitle = text_message_view_kit::TextDocumentBuilder::hasTitle(textMessage);
    if (!m_titleWidget && hasTitle)
        m_titleWidget = new TextMessageContentTitleWidget(m_needs, this);
    if (m_titleWidget)
        m_titleWidget->setHidden(!hasTitle);

    const TextMarkupType markup = textMessage.textMarkupType();
    // The body is replaced only when the present one cannot show the new markup. Only a new body
    // is filled here, and the drawer's colours are updated after the exchange.
    if (!m_bodyWidget || !m_bodyWidget->hasSupportForContent(markup)) {
        delete m_bodyWidget;
        if (markup == TextMarkupType::TextCode)
            m_bodyWidget = new TextMessageContentBodyCodeFormatWidget(m_needs, this);
        else if (markup == TextMarkupType::TextLatex)
            m_bodyWidget = new TextMessageContentBodyLatexWidget(m_needs, this);
        else
            m_bodyWidget = new TextMessageContentBodyWidget(
                TextMessageContentBodyWidget::TextDocumentWidgetType::Document, m_needs, this);
        m_bodyWidget->updateText();
        if (m_drawer)
            m_drawer->updateBubbleColors();
    }
    // Also makes a new body visible, since setHidden(false) shows it.
    m_bodyWidget->setHidden(m_bodyWidget->isEmpty());

    // Made with the first attachment and kept from then on: most messages have none.
    if (!m_attachmentsWidget && hasAttachments())
        m_attachmentsWidget = new AttachmentsWidget(m_needs, this);

    const TextMessageUserReactions &reactions = textMessage.properties().textMessageUserReactions();
    if (reactions.isEmpty()) {
        delete m_reactionsWidget;
        m_reactionsWidget = nullptr;
    } else {
        if (!m_reactionsWidget) {
            m_reactionsWidget = new ReactionsWidget(m_needs, this);
            m_reactionsWidget->show();
        }
        // Runs for a kept row too, which then reuses its chips.
        m_reactionsWidget->refresh(reactions);
    }

    // The discussion bar exists only when topTextMessageId() is -1 and the message has comments.
    // The handlers for created and deleted messages keep to the same rule.
    if (m_needs->topTextMessageId() != -1 || Util::commentsCount(m_needs) == 0) {
        delete m_openDiscussionWidget;
        m_openDiscussionWidget = nullptr;
    } else if (!m_openDiscussionWidget) {
        makeOpenDiscussionWidget();
    }

    if (!m_timeLabel)
        m_timeLabel = new TextMessageTimeLabel(m_needs, this);
    if (!m_readIndicator)
        m_readIndicator = new TextMessageReadIndicator(m_needs, this);

    ViewContext *viewContext = m_needs->viewContext();
    switch (textMessage.textMessageType().value()) {
    case TextMessageType::Issue:
        // The cast gives null for a missing tool bar as well as for one of the other kind, so one
        // test covers both; a bar of the right kind survives the update.
        if (!qobject_cast<text_message_view_kit::IssueToolBar *>(m_toolBar)) {
            delete m_toolBar;
            m_toolBar = new text_message_view_kit::IssueToolBar(m_needs->textMessageId(), viewContext, this);
            m_toolBar->show();
        }
        break;
    case TextMessageType::Meeting:
        if (!qobject_cast<text_message_view_kit::MeetingToolBar *>(m_toolBar)) {
            delete m_toolBar;
            m_toolBar = new text_message_view_kit::MeetingToolBar(m_needs->textMessageId(), viewContext, this);
            m_toolBar->show();
        }
        break;
    default:
        delete m_toolBar;
        m_toolBar = nullptr;
        // Leaves before the margins below, which need a tool bar.
        return;
    }
    m_toolBar->setContentsMargins(DpiInfo(this).dipToLogicalMargins(0, 3, 0, 0));
}

bool TextMessageBubble::hasAttachments() const
{
    return !Util::engine(m_needs)
                ->attachmentEngine()
                ->attachmentsByTextMessageId(m_needs->textMessageId())
                .attachments()
                .isEmpty();
}

// Called for created and updated attachments of this message, but acts only until the widget
// exists. updateContent() makes the widget under the same condition.
void TextMessageBubble::onAttachmentOfMessage()
{
    if (m_attachmentsWidget || !hasAttachments())
        return;
    // Shows its tiles itself and follows the attachments from here on.
    m_attachmentsWidget = new AttachmentsWidget(m_needs, this);
    layoutWidgets();
}

void TextMessageBubble::makeOpenDiscussionWidget()
{
    m_openDiscussionWidget = new OpenDiscussionWidget(m_needs, this);
    // A child added to a parent that is already visible stays hidden until it is shown. The layout
    // is left to the caller.
    m_openDiscussionWidget->show();
}

// Run after children were made or removed. The old layout must go first, because Qt does not
// install a second one on the same widget; the new one attaches itself through its parent
// argument.
void TextMessageBubble::layoutWidgets()
{
    delete layout();
    new TextMessageBubbleLayout(this);
    updateGeometry();
}

void TextMessageBubble::adjustChildrenFonts()
{
    if (m_titleWidget) {
        QFont titleFont = font();
        // The children's sizes derive from the bubble's own font on each call, so repeated calls
        // do not add up: at 10 points the small font is 8 each time.
        FontUtil::stepFontSize(3, &titleFont, nullptr);
        m_titleWidget->setFont(titleFont);
    }
    QFont smallFont = font();
    FontUtil::scaleFontSize(0.8, &smallFont);
    if (m_timeLabel)
        m_timeLabel->setFont(smallFont);
    if (m_readIndicator)
        m_readIndicator->setFont(smallFont);
}

bool TextMessageBubble::hasTitleText() const
{
    return m_titleWidget && !m_titleWidget->isEmpty();
}

bool TextMessageBubble::hasBodyText() const
{
    return m_bodyWidget && !m_bodyWidget->isEmpty();
}

int TextMessageBubble::titleLength() const
{
    // 0 without a title text, which callers also take to mean that there is no separator before
    // the body.
    return hasTitleText() ? m_titleWidget->characterCount() : 0;
}

int TextMessageBubble::bodyLength() const
{
    return hasBodyText() ? m_bodyWidget->characterCount() : 0;
}

// A part counts only when it has text and is not hidden itself; whether the bubble is on screen
// makes no difference.
bool TextMessageBubble::isTextSelectable() const
{
    return (hasTitleText() && !m_titleWidget->isHidden()) || (hasBodyText() && !m_bodyWidget->isHidden());
}

// Spreads a range of the joined text over title and body. A length of 0 clears both, start 0 with
// length -1 selects all, and a negative length elsewhere is handed on to both parts unchanged.
void TextMessageBubble::select(int start, int length)
{
    if (length == 0) {
        if (m_titleWidget)
            m_titleWidget->clearSelection();
        if (m_bodyWidget)
            m_bodyWidget->clearSelection();
        return;
    }
    if (start == 0 && length == -1) {
        if (m_titleWidget)
            m_titleWidget->selectAll();
        if (m_bodyWidget)
            m_bodyWidget->selectAll();
        return;
    }
    int s = start;
    int n = length;
    if (hasTitleText()) {
        m_titleWidget->select(s, n);
        // The title and its separator. With a title of 5 characters this is 6: select(3, 6) uses
        // up 3 of the length here and leaves 3 from the start of the body, while select(8, 4)
        // leaves all 4 from body position 2.
        const int c = m_titleWidget->characterCount() + 1;
        if (n >= 0)
            n = qMax(n - qMax(c - s, 0), 0);
        s = qMax(s - c, 0);
    }
    if (hasBodyText()) {
        // Nothing of the range reaches the body, so an earlier selection there must go.
        if (n == 0)
            m_bodyWidget->clearSelection();
        else
            m_bodyWidget->select(s, n);
    }
}

// The reverse of select(): reads both cursors and joins them into one range. Title 3 to 5 and body
// 0 to 3, with a title of 5, give start 3 and length 6. No selection gives 0 and 0, and any of the
// pointers may be null.
void TextMessageBubble::getSelection(int *start, int *length, bool *isAll) const
{
    int a = -1;
    int e = -1;
    int k = 0;
    if (isTextSelectable()) {
        if (hasTitleText()) {
            const QTextCursor &cursor = m_titleWidget->textCursor();
            if (cursor.hasSelection()) {
                a = cursor.selectionStart();
                e = cursor.selectionEnd();
            }
            k = m_titleWidget->characterCount();
        }
        if (hasBodyText()) {
            // The separator counts only when a title text precedes the body.
            if (k > 0)
                ++k;
            const QTextCursor &cursor = m_bodyWidget->textCursor();
            if (cursor.hasSelection()) {
                // A start found in the title stands; the end moves on to the body's whenever the
                // body has a selection.
                if (a == -1)
                    a = cursor.selectionStart() + k;
                e = cursor.selectionEnd() + k;
            }
            k += m_bodyWidget->characterCount();
        }
    }
    if (a == -1 || e == -1) {
        a = 0;
        e = 0;
    }
    if (start)
        *start = a;
    if (length)
        *length = e - a;
    // The whole text includes the separator: a title of 5 and a body of 10 need a length of 16. A
    // text of length 0 is never all selected.
    if (isAll)
        *isAll = isTextSelectable() && e - a == k && k > 0;
}

void TextMessageBubble::onSelectionChanged()
{
    if (!isTextSelectable())
        return;
    int start = 0;
    int length = 0;
    // The host may answer with length -1 for everything, which select() understands.
    m_needs->getSelection(&start, &length, nullptr);
    select(start, length);
}

// Turns a point into a position of the joined text, going from top to bottom. Above the title is
// 0, between title and body is the start of the body, and below the body is the end of the text.
int TextMessageBubble::textPositionAt(const QPoint &point, Qt::HitTestAccuracy accuracy) const
{
    if (hasTitleText() && !m_titleWidget->isHidden()) {
        const QRect title = m_titleWidget->geometry();
        if (point.y() < title.top())
            return 0;
        if (point.y() <= title.bottom())
            return m_titleWidget->posForCoord(point - title.topLeft(), accuracy);
    }
    const int t = titleLength();
    if (!hasBodyText())
        return t;
    // The body starts behind the title and the separator: at 6 after a title of 5, at 0 without a
    // title.
    const int offset = t > 0 ? t + 1 : 0;
    // A hidden body has no usable geometry, but its characters still count, so the end of the text
    // is returned.
    if (m_bodyWidget->isHidden())
        return offset + m_bodyWidget->characterCount();
    const QRect body = m_bodyWidget->geometry();
    if (point.y() < body.top())
        return offset;
    if (point.y() <= body.bottom())
        return offset + m_bodyWidget->posForCoord(point - body.topLeft(), accuracy);
    return offset + m_bodyWidget->characterCount();
}

QPoint TextMessageBubble::coordForTextPos(int position) const
{
    const int t = titleLength();
    const int b = bodyLength();
    // Without a body text the position behind the last title character is the end of the whole
    // text and still maps into the title.
    const bool titleHoldsEnd = b == 0;
    if (t > 0 && position >= 0 && (position < t || (titleHoldsEnd && position == t))) {
        if (m_titleWidget->isHidden())
            return m_titleWidget->geometry().topLeft();
        return m_titleWidget->geometry().topLeft() + m_titleWidget->coordForPos(position);
    }
    const int offset = t > 0 ? t + 1 : 0;
    if (b > 0 && position >= offset && position - offset <= b) {
        // A hidden part is not asked for coordinates; its top left corner stands in.
        if (m_bodyWidget->isHidden())
            return m_bodyWidget->geometry().topLeft();
        return m_bodyWidget->geometry().topLeft() + m_bodyWidget->coordForPos(position - offset);
    }
    return contentsRect().topLeft();
}

// A band over the full width of the bubble, from the line of the start to the bottom of the line
// of the end.
QRect TextMessageBubble::textRect(int start, int length) const
{
    const QPoint from = coordForTextPos(start);
    const QPoint to = coordForTextPos(start + length);
    int lineHeight = QFontMetrics(font()).height();
    // The line height is that of the part holding the end, as the title has a larger font than the
    // body.
    if (m_titleWidget && m_titleWidget->geometry().contains(to))
        lineHeight = QFontMetrics(m_titleWidget->font()).height();
    else if (m_bodyWidget)
        lineHeight = QFontMetrics(m_bodyWidget->font()).height();
    // QRect includes both corner points, hence the two -1: from y 10 to a last line at 50 that is
    // 20 high, the band ends at 69 and is 60 high.
    return QRect(QPoint(0, from.y()), QPoint(width() - 1, to.y() + lineHeight - 1));
}

QWidget *TextMessageBubble::attachmentWidget(qint64 attachmentId) const
{
    return m_attachmentsWidget ? m_attachmentsWidget->findAttachmentWidgetByAttachmentId(attachmentId) : nullptr;
}

QRect TextMessageBubble::attachmentRect(qint64 attachmentId) const
{
    const QWidget *tile = attachmentWidget(attachmentId);
    if (!tile)
        return QRect();
    // The tile lies inside the attachments widget, so its position is mapped to the bubble's
    // coordinates.
    return QRect(tile->mapTo(this, QPoint(0, 0)), tile->size());
}

// Finds the visible title or body under the point. Single clicks also accept a part without text,
// double clicks do not, as there is no word to select.
QWidget *TextMessageBubble::clickTarget(const QPoint &point, bool allowEmpty) const
{
    if (m_titleWidget && !m_titleWidget->isHidden() && m_titleWidget->geometry().contains(point)
        && (allowEmpty || !m_titleWidget->isEmpty()))
        return m_titleWidget;
    if (m_bodyWidget && !m_bodyWidget->isHidden() && m_bodyWidget->geometry().contains(point)
        && (allowEmpty || !m_bodyWidget->isEmpty()))
        return m_bodyWidget;
    return nullptr;
}

void TextMessageBubble::onSingleClick(const QPoint &point)
{
    // The cast relies on clickTarget() returning nothing but the title or the body.
    auto *target = static_cast<TextDocumentWidget *>(clickTarget(point, true));
    if (!target)
        return;
    const QPoint relative = point - target->pos();
    const QUrl link(target->anchorAtCoord(relative), QUrl::TolerantMode);
    // No anchor gives an empty string and so an invalid address. The link is tried before the
    // image, so a click on a linked image follows the link.
    if (link.isValid()) {
        if (TextMessageWidgetPopups *popups = TextMessageWidgetPopups::instance(m_needs->viewContext()))
            popups->openUrl(link);
        else
            qWarning().noquote() << "No handler opens links; ignored:" << link.toString();
        return;
    }
    const QUrl imageUrl = target->imageUrlAtCoord(relative);
    if (imageUrl.isValid())
        openImage(documentImage(target->document(), imageUrl), imageUrl);
}

void TextMessageBubble::openImage(const QImage &image, const QUrl &url)
{
    // The picture may not be in the document yet; the click then has no effect.
    if (image.isNull())
        return;
    ViewContext *viewContext = m_needs->viewContext();
    const QString title = url.toString();
    // The profile name and the image address make up the key, so different images get different
    // keys.
    const ToolWidgetKey key(QStringLiteral("ImageViewer"), viewContext->profile()->profileName(), title);
    // The image and title are captured by value, so the viewer can be made from them after this
    // method's arguments are gone.
    ToolWidget::popup([image, title, this] { return FileViewer::createInstance(image, title, this); },
                      viewContext->hostForToolWidget(), key,
                      ToolWidgetOptions().setMaximizePolicy(OverlayWidget::AlwaysMaximize));
}

void TextMessageBubble::setHostSelection(int start, int length)
{
    // The text widgets already show this selection. Without the blocker, selectionChanged would
    // come back through onSelectionChanged() and select it again.
    const QSignalBlocker blocker(m_needs);
    m_needs->setSelection(start, length);
}

void TextMessageBubble::onDoubleClick(const QPoint &point)
{
    auto *target = static_cast<TextDocumentWidget *>(clickTarget(point, false));
    if (!target)
        return;
    target->selectWordAt(point - target->pos());
    int start = 0;
    int length = 0;
    bool isAll = false;
    getSelection(&start, &length, &isAll);
    // A selection that covers the whole text is handed over as length -1, the form select() reads
    // as all: for a message of one word the host gets 0 and -1.
    setHostSelection(start, isAll ? -1 : length);
}

void TextMessageBubble::onTripleClick(const QPoint &point)
{
    if (!isTextSelectable())
        return;
    // The area spans title and body together with the gap between them, so a triple click in the
    // gap counts too.
    QRect area;
    if (m_titleWidget && m_titleWidget->isVisible())
        area = area.united(m_titleWidget->geometry());
    if (m_bodyWidget && m_bodyWidget->isVisible())
        area = area.united(m_bodyWidget->geometry());
    if (area.isEmpty() || !area.contains(point))
        return;
    if (m_titleWidget)
        m_titleWidget->selectAll();
    m_bodyWidget->selectAll();
    setHostSelection(0, -1);
}

void TextMessageBubble::contextMenuEvent(QContextMenuEvent *event)
{
    const QPoint position = event->pos();
    if (!contentsRect().contains(position)) {
        // Clicks in the margins go on to the parent.
        event->ignore();
        return;
    }
    event->accept();
    TextMessageWidgetPopups *popups = TextMessageWidgetPopups::instance(m_needs->viewContext());
    // Attachments are tried first and have a menu of their own; a point between the tiles falls
    // through to the message menu.
    if (m_attachmentsWidget && m_attachmentsWidget->isVisible()) {
        if (AttachmentWidget *tile =
                m_attachmentsWidget->attachmentWidgetAt(m_attachmentsWidget->mapFrom(this, position))) {
            if (popups)
                popups->popupAttachmentContextMenu(tile->attachmentId(), m_needs);
            else
                qWarning() << "No attachment menu; not shown for" << tile->attachmentId();
            return;
        }
    }
    TextMessageWidgetPopups::MessageMenuTarget target;
    if (m_titleWidget && m_titleWidget->isVisible() && m_titleWidget->geometry().contains(position)) {
        target.link = m_titleWidget->anchorAtCoord(position - m_titleWidget->pos());
    } else if (m_bodyWidget && m_bodyWidget->isVisible() && m_bodyWidget->geometry().contains(position)) {
        const QPoint relative = position - m_bodyWidget->pos();
        const QString link = m_bodyWidget->anchorAtCoord(relative);
        // As with a single click, a link comes before the image it surrounds. With neither, the
        // target stays empty and the menu concerns the message alone.
        if (!link.isEmpty()) {
            target.link = link;
        } else {
            const QUrl imageUrl = m_bodyWidget->imageUrlAtCoord(relative);
            if (imageUrl.isValid()) {
                target.imageUrl = imageUrl;
                target.image = documentImage(m_bodyWidget->document(), imageUrl);
            }
        }
    }
    if (popups)
        popups->popupTextMessageContextMenu(m_needs, this, target);
    else
        qWarning() << "No message menu; not shown for" << m_needs->textMessageId();
}

// Asked again for each move and for the drop, as the answer depends on the pointer's position.
// Only copying is offered, and only for data that contains at least one address.
bool TextMessageBubble::isDropAcceptable(const QDropEvent *event) const
{
    return event->possibleActions().testFlag(Qt::CopyAction) && contentsRect().contains(event->position().toPoint())
        && Util::acceptDrops(m_needs) && event->mimeData() && event->mimeData()->hasUrls()
        && !event->mimeData()->urls().isEmpty();
}

void TextMessageBubble::dragEnterEvent(QDragEnterEvent *event)
{
    // Entering is judged like a move. The event is accepted even when a drop is refused, because
    // Qt sends moves only after an accepted enter, and the pointer may yet reach the contents.
    dragMoveEvent(event);
}

void TextMessageBubble::dragMoveEvent(QDragMoveEvent *event)
{
    // The token of the last move is removed before the position is judged, so none remains once a
    // drop is no longer possible.
    delete m_dragAccentToken.data();
    if (isDropAcceptable(event)) {
        m_dragAccentToken = new QObject(this);
        EntityAccents::instance(m_needs->viewContext())
            ->registerEntityAccenter(EntityType::TextMessage, m_needs->textMessageId(), m_dragAccentToken);
        event->setDropAction(Qt::CopyAction);
    } else {
        event->setDropAction(Qt::IgnoreAction);
    }
    event->accept();
}

void TextMessageBubble::dragLeaveEvent(QDragLeaveEvent *event)
{
    event->accept();
    delete m_dragAccentToken.data();
}

void TextMessageBubble::dropEvent(QDropEvent *event)
{
    delete m_dragAccentToken.data();
    // Judged anew at the place of the drop; a refused drop is accepted as an event but carries the
    // ignore action.
    if (!isDropAcceptable(event)) {
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // Folders are expanded to their files up to the limit; a drop that yields no local file
    // uploads nothing.
    const QStringList files = MimeUtil::toLocalFilesPathsRecursively(event->mimeData(), MaxDroppedFiles);
    if (!files.isEmpty())
        Util::uploadFiles(m_needs, files);
}

// Leaves a quote widget only for a quoted message the engine knows: -1 means no quote, and an
// unknown id is logged and shown without one. A widget for the same message is kept, one for
// another is replaced. The layout is left to the caller.
void TextMessageBubble::resetTextMessageQuoteWidget(qint64 quotedTextMessageId)
{
    if (quotedTextMessageId == -1) {
        delete m_quoteWidget;
        m_quoteWidget = nullptr;
        return;
    }
    const TextMessage quoted =
        Util::engine(m_needs)->textMessageEngine()->findTextMessageByTextMessageId(quotedTextMessageId);
    if (quoted.isNull()) {
        qCritical().noquote() << EngineError::msgTextMessageNotFoundByTextMessageId(quotedTextMessageId);
        delete m_quoteWidget;
        m_quoteWidget = nullptr;
        return;
    }
    if (m_quoteWidget && m_quoteWidget->textMessageId() == quotedTextMessageId)
        return;
    delete m_quoteWidget;
    m_quoteWidget = new ClickableTextMessageQuoteWidget(m_needs->viewContext(), quotedTextMessageId, this);
    m_quoteWidget->show();
}

void TextMessageBubble::markAsRead()
{
    Util::markAsRead(m_needs);
}

// Picks the handler by the event's type, which must match the class it is cast to. Attachment
// events are filtered by message here; the other handlers do their own filtering.
void TextMessageBubble::onEngineEvent(const EngineEvent &event)
{
    switch (event.type()) {
    case EngineEventType::UserUpdated:
        handle(static_cast<const UserUpdatedEngineEvent &>(event));
        break;
    case EngineEventType::TextMessagesCreated:
        handle(static_cast<const TextMessagesCreatedEngineEvent &>(event));
        break;
    case EngineEventType::TextMessagesUpdated:
        handle(static_cast<const TextMessagesUpdatedEngineEvent &>(event));
        break;
    case EngineEventType::TextMessageDeleted:
        handle(static_cast<const TextMessageDeletedEngineEvent &>(event));
        break;
    case EngineEventType::AttachmentCreated:
        if (static_cast<const AttachmentCreatedEngineEvent &>(event).attachment().textMessageId()
            == m_needs->textMessageId())
            onAttachmentOfMessage();
        break;
    case EngineEventType::AttachmentUpdated:
        if (static_cast<const AttachmentUpdatedEngineEvent &>(event).attachment().textMessageId()
            == m_needs->textMessageId())
            onAttachmentOfMessage();
        break;
    default:
        break;
    }
}

void TextMessageBubble::handle(const UserUpdatedEngineEvent &event)
{
    QList<long long> taggedUserIds;
    // Run only for the ids of the users tagged in the text. A rename of one of them is the one
    // user change that alters the shown text.
    TextMessageUtil(Util::engine(m_needs)).convertUserTagsToUserNames(Util::textMessage(m_needs).text(), nullptr,
                                                                      &taggedUserIds);
    if (!taggedUserIds.contains(event.user().userId()) || event.user().userName() == event.oldUser().userName())
        return;
    if (m_titleWidget)
        m_titleWidget->updateText();
    if (m_bodyWidget)
        m_bodyWidget->updateText();
    // The texts were set anew, so the host's selection is applied to them again.
    onSelectionChanged();
}

void TextMessageBubble::handle(const TextMessagesCreatedEngineEvent &event)
{
    if (m_needs->topTextMessageId() != -1)
        return;
    for (const TextMessage &created : event.textMessages()) {
        if (created.parentTextMessageId() != m_needs->textMessageId())
            continue;
        // Only the first comment needs a bar; for later ones it is already there.
        if (!m_openDiscussionWidget) {
            makeOpenDiscussionWidget();
            layoutWidgets();
        }
        return;
    }
}

void TextMessageBubble::handle(const TextMessagesUpdatedEngineEvent &event)
{
    const qint64 textMessageId = m_needs->textMessageId();
    const TextMessage message = event.textMessages().findByTextMessageId(textMessageId);
    // The event carries a list of messages, and a null result means this one is not among them.
    if (message.isNull())
        return;
    const TextMessage old = event.oldTextMessages().findByTextMessageId(textMessageId);
    // Changes to other fields do not affect the children built here, so the rebuild and the new
    // layout are spared.
    if (message.textMessageType() == old.textMessageType() && message.textMarkupType() == old.textMarkupType()
        && message.text() == old.text() && message.properties() == old.properties())
        return;
    updateContent(message);
    // The order matters: children made by the update need their fonts before they are laid out,
    // and new text widgets need the selection.
    adjustChildrenFonts();
    layoutWidgets();
    onSelectionChanged();
    update();
}

void TextMessageBubble::handle(const TextMessageDeletedEngineEvent &event)
{
    const TextMessage &deleted = event.deletedTextMessage();
    // The quoted and the parent message are checked independently, as one deleted message can be
    // both quoted here and a comment on this one.
    if (m_quoteWidget && m_quoteWidget->textMessageId() == deleted.textMessageId()) {
        delete m_quoteWidget;
        m_quoteWidget = nullptr;
        layoutWidgets();
    }
    if (deleted.parentTextMessageId() == m_needs->textMessageId() && m_openDiscussionWidget
        && Util::commentsCount(m_needs) == 0) {
        delete m_openDiscussionWidget;
        m_openDiscussionWidget = nullptr;
        layoutWidgets();
    }
}

void TextMessageBubble::mouseMoveEvent(QMouseEvent *event)
{
    // Passed on to the parent; the text widgets ignore their moves too, so these also come through
    // here.
    event->ignore();
}

void TextMessageBubble::changeEvent(QEvent *event)
{
    // Done for each kind of change, not only for fonts. The drawer is missing during construction
    // and destruction.
    if (m_drawer)
        m_drawer->resetPainterCache();
    if (event->type() == QEvent::FontChange) {
        layoutWidgets();
        // The children's fonts derive from the bubble's, so a new font must be carried over to
        // them.
        adjustChildrenFonts();
    }
    QWidget::changeEvent(event);
}

} // namespace text_message_widget_impl
