/*
 * Builds a message widget from a name label, a picture and a bubble, and keeps the author's
 * details in step with the message before it. updateContent() compares the two messages, sets what
 * is hidden and installs a new layout. It runs at construction and again when an engine event
 * changes which message comes before. Clicks and text positions are passed to the bubble, shifted
 * between this widget's coordinates and the bubble's.
 */
#include "impl/TextMessageWidgetImpl.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "EntityAccents.h"
#include "TextMessageWidgetNeeds.h"
#include "ViewContext.h"
#include "impl/TextMessageCreatorLabel.h"
#include "impl/TextMessageUserPictureWidget.h"
#include "impl/TextMessageWidgetImplLayout.h"
#include "impl/Util.h"
#include "impl/bubble_widget/TextMessageBubble.h"
#include "prime/StringUtil.h"
#include "typography/FontUtil.h"

#include <QEvent>

namespace text_message_widget_impl {

TextMessageWidgetImpl::TextMessageWidgetImpl(TextMessageWidgetNeeds *needs, QWidget *parent)
    : TextMessageWidget(parent)
    , m_needs(needs)
{
    setObjectName(StringUtil::fullClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)));
    // An explicit hide keeps Qt from showing the widget along with its parent, so it appears once
    // show() is called on it.
    hide();
    if (parent)
        resize(parent->width(), height());
    m_creatorLabel = new TextMessageCreatorLabel(m_needs, this);
    FontUtil::stepFontSize(-1, m_creatorLabel);
    const TextMessage message = Util::textMessage(m_needs);
    m_userPictureWidget = new TextMessageUserPictureWidget(m_needs, message.userId(), this);
    m_bubble = new TextMessageBubble(m_needs, this);
    // Needs the label, the picture and the bubble, so it comes after all three are created; it
    // also records the previous message id that the event handler compares with.
    updateContent();
    connect(EntityAccents::instance(m_needs->viewContext()), &EntityAccents::textMessageEditingChanged, this,
            &TextMessageWidgetImpl::onTextMessageEditingChanged);
    connect(Util::engine(m_needs), &Engine::engineEvent, this, &TextMessageWidgetImpl::onEngineEvent);
}

qint64 TextMessageWidgetImpl::textMessageId() const
{
    return m_needs->textMessageId();
}

// True when the message starts a run: another local day or another author than the message before.
// With user 5 writing at 23:50, 23:55 and 00:05, the second message gives false and the third
// true. It also stores the id of the previous message, 0 if there is none.
bool TextMessageWidgetImpl::isCreatorDetailsToBeShown()
{
    const TextMessage message = Util::textMessage(m_needs);
    const TextMessage previous = Util::previousTextMessage(m_needs);
    m_previousTextMessageId = previous.isNull() ? 0 : previous.textMessageId();
    if (!Util::isSameLocalDate(message.createdUtcMillis(), previous.createdUtcMillis()))
        return true;
    return message.userId() != previous.userId();
}

void TextMessageWidgetImpl::updateContent()
{
    const bool isMy = Util::isMyMessage(m_needs);
    const bool show = isCreatorDetailsToBeShown();
    const bool isPublic = Util::room(m_needs).roomType() == RoomType::Public;
    m_creatorLabel->setHidden(!(isPublic && show));
    QSizePolicy policy = m_userPictureWidget->sizePolicy();
    // A hidden picture still keeps its column for other people's messages in a public room, so the
    // later bubbles of a run line up under the first one.
    policy.setRetainSizeWhenHidden(isPublic && !isMy);
    m_userPictureWidget->setSizePolicy(policy);
    m_userPictureWidget->setHidden(isMy || !isPublic || !show);
    // Qt does not install a second layout on a widget that has one, so the old one goes first.
    // Deleting it leaves the three widgets alive.
    delete layout();
    new TextMessageWidgetImplLayout(this, m_userPictureWidget, m_creatorLabel, m_bubble, isMy);
    updateGeometry();
}

// Rebuilds only when the neighbour changes. If the stored id is 7 and a new message 9 now comes
// directly before this one, the ids differ and the details are decided anew; a message created
// elsewhere leaves the id at 7 and costs no layout.
void TextMessageWidgetImpl::onEngineEvent(const EngineEvent &event)
{
    if (event.type() == EngineEventType::TextMessagesCreated) {
        const TextMessage previous = Util::previousTextMessage(m_needs);
        if ((previous.isNull() ? 0 : previous.textMessageId()) != m_previousTextMessageId)
            updateContent();
    } else if (event.type() == EngineEventType::TextMessageDeleted) {
        // Compares the deleted id with the stored one, so no lookup of the previous message is
        // needed to notice that it went.
        if (static_cast<const TextMessageDeletedEngineEvent &>(event).deletedTextMessage().textMessageId()
            == m_previousTextMessageId)
            updateContent();
    }
}

void TextMessageWidgetImpl::onTextMessageEditingChanged(qint64 textMessageId)
{
    if (textMessageId == m_needs->textMessageId())
        update();
}

void TextMessageWidgetImpl::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        // The label follows the widget's font at nine tenths of its size, 18 for 20, and this
        // replaces the font stepped down in the constructor.
        QFont labelFont = font();
        FontUtil::scaleFontSize(0.9, &labelFont);
        m_creatorLabel->setFont(labelFont);
    }
    QWidget::changeEvent(event);
}

void TextMessageWidgetImpl::onSingleClick(const QPoint &position)
{
    if (m_bubble->geometry().contains(position))
        m_bubble->onSingleClick(position - m_bubble->pos());
    // Emitted for clicks beside the bubble as well, after the bubble has handled its own.
    emit m_needs->viewContext()->textMessageClicked(m_needs->textMessageId());
}

void TextMessageWidgetImpl::onDoubleClick(const QPoint &position)
{
    if (m_bubble->geometry().contains(position))
        m_bubble->onDoubleClick(position - m_bubble->pos());
}

void TextMessageWidgetImpl::onTripleClick(const QPoint &position)
{
    if (m_bubble->geometry().contains(position))
        m_bubble->onTripleClick(position - m_bubble->pos());
}

int TextMessageWidgetImpl::textPositionAt(const QPoint &position, Qt::HitTestAccuracy accuracy) const
{
    // Positions outside the bubble are passed on too, unlike clicks, and may be negative; accuracy
    // tells the bubble how to treat them.
    return m_bubble->textPositionAt(position - m_bubble->pos(), accuracy);
}

QPoint TextMessageWidgetImpl::coordForTextPos(int textPosition) const
{
    return m_bubble->coordForTextPos(textPosition) + m_bubble->pos();
}

QRect TextMessageWidgetImpl::textRect(int start, int length) const
{
    const QRect rect = m_bubble->textRect(start, length);
    // A null rectangle is returned as it is, without being given the bubble's offset.
    return rect.isNull() ? rect : rect.translated(m_bubble->pos());
}

QRect TextMessageWidgetImpl::attachmentRect(qint64 attachmentId) const
{
    const QRect rect = m_bubble->attachmentRect(attachmentId);
    return rect.isNull() ? rect : rect.translated(m_bubble->pos());
}

QWidget *TextMessageWidgetImpl::attachmentWidget(qint64 attachmentId) const
{
    return m_bubble->attachmentWidget(attachmentId);
}

} // namespace text_message_widget_impl
