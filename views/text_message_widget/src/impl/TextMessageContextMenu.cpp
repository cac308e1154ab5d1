/*
 * Assembles the context menu of a message and handles its reaction picker. The creator first sets
 * the optional link, image and image address, then calls init() once, which reads them and adds
 * the entries in order; values set later have no effect on the entries. Picking a reaction may
 * send a request and closes the menu. Expanding the picker instead strips the menu down to the
 * picker alone.
 */
#include "impl/TextMessageContextMenu.h"

#include "impl/Util.h"
#include "impl/message_actions/LinkAndImageActions.h"
#include "impl/message_actions/MessageTextActions.h"
#include "impl/message_actions/ReactToTextMessageActionWidget.h"

#include "Emoticon.h"
#include "EntityAccents.h"
#include "Model.h"
#include "Network.h"
#include "TextMessageActions.h"
#include "TextMessageWidgetNeeds.h"
#include "ViewContext.h"
#include "core/Request.h"
#include "text_message/update/SetTextMessageUserReactionRequest.h"

#include <QAction>
#include <QPointer>

namespace text_message_widget_impl {

TextMessageContextMenu::TextMessageContextMenu(TextMessageWidgetNeeds *needs, QWidget *parent)
    : MMenu(parent)
    , m_needs(needs)
    , m_viewContext(needs->viewContext())
    , m_textMessageId(needs->textMessageId())
{
    EntityAccents::instance(m_viewContext)->registerEntityAccenter(EntityType::TextMessage, m_textMessageId, this);
}

void TextMessageContextMenu::setLink(const QString &link)
{
    m_link = link;
}

void TextMessageContextMenu::setImage(const QImage &image)
{
    m_image = image;
}

void TextMessageContextMenu::setImageUrl(const QUrl &imageUrl)
{
    m_imageUrl = imageUrl;
}

// Must run after the setters and before the menu is shown. A second call would add a second picker
// and another set of entries.
void TextMessageContextMenu::init()
{
    m_reactionPicker = new ReactToTextMessageActionWidget(m_needs, this);
    addWidget(m_reactionPicker);
    connect(m_reactionPicker, &ReactToTextMessageActionWidget::reactionSelected, this,
            &TextMessageContextMenu::onReactionSelected);
    // Queued, because the handler deletes widgets around the picker; by then the picker's own code
    // that emitted the signal has returned.
    connect(m_reactionPicker, &ReactToTextMessageActionWidget::expanded, this,
            &TextMessageContextMenu::onReactionsListExpanded, Qt::QueuedConnection);
    if (!m_link.isEmpty()) {
        addAction(new OpenLinkAction(m_link, m_viewContext, this));
        addAction(new CopyLinkAction(m_link, this));
    }
    addAction(new CopySelectionAction(m_needs, this));
    // The image itself decides: an image address without an image adds no entry.
    if (!m_image.isNull()) {
        addAction(new CopyImageAction(m_image, this));
        addAction(new SaveImageAction(m_image, this));
        addAction(new CopyImageAddressAction(m_imageUrl, this));
    }
    TextMessageActions *set = TextMessageActions::createImpl(m_textMessageId, m_viewContext, this);
    addAction(set->replyToTextMessageAction());
    // The discussion entry is offered only where the needs object reports -1 as its top message.
    if (m_needs->topTextMessageId() == -1)
        addAction(set->openDiscussionAction());
    addAction(new CopyMessageAction(m_needs, this));
    addAction(set->copyTextMessageLinkAction());
    addAction(new SelectMessageAction(m_needs, this));
    addAction(set->editTextMessageTextAction());
    addAction(set->attachFileAction());
    addAction(set->attachFilesFromClipboardAction());
    addAction(set->attachScreenAreaActionAction());
    addAction(set->changeTextMessageTypeToRegularAction());
    addAction(set->changeTextMessageTypeToIssueAction());
    addAction(set->changeTextMessageTypeToMeetingAction());
    addAction(new MarkAllCommentsAsReadAction(m_needs, this));
    addAction(set->deleteTextMessageAction());
}

// Compares the emoticons by their Unicode text, not by pointer. No reaction of one's own, or a
// null emoticon, counts as not set.
bool TextMessageContextMenu::isReactionAlreadySet(const Emoticon *emoticon) const
{
    const TextMessageUserReaction &mine = Util::textMessage(m_needs).properties().textMessageUserReactions().reactionBy(
        m_viewContext->model()->myUserId());
    return !mine.isNull() && emoticon && mine.emoticonUnicodeText() == emoticon->unicodeText();
}

void TextMessageContextMenu::onReactionSelected(const Emoticon *emoticon)
{
    // Picking the reaction that is already set sends nothing and merely closes the menu, as does a
    // null emoticon. The request is given the view context and not this menu, which is about to be
    // deleted.
    if (emoticon && !isReactionAlreadySet(emoticon)) {
        m_viewContext->network()->sendUserTriggeredRequest(
            client_server_protocol::SetTextMessageUserReactionRequest(client_server_protocol::Request::nextRequestId(),
                                                                      m_textMessageId, emoticon->unicodeText()),
            m_viewContext);
    }
    deleteLater();
}

// Climbs from the picker to the menu and removes the siblings met at each level. If the picker
// sits in a container, the container's other widgets go first, then the menu's other widgets,
// while the container stays.
void TextMessageContextMenu::onReactionsListExpanded()
{
    if (!m_reactionPicker || m_reactionPicker == static_cast<QWidget *>(this))
        return;
    // Everything but the picker and the widgets holding it goes.
    QList<QPointer<QWidget>> doomed;
    // The child of the current level that leads to the picker; deleting it would take the picker
    // along.
    QWidget *kept = m_reactionPicker;
    for (QWidget *parent = kept->parentWidget(); parent; kept = parent, parent = parent->parentWidget()) {
        for (QObject *child : parent->children()) {
            auto *sibling = qobject_cast<QWidget *>(child);
            // Only collected here, since deleting a widget changes the children() list being
            // walked. Children that are not widgets, such as layouts and actions, are left alone.
            if (sibling && sibling != kept)
                doomed.append(sibling);
        }
        // The walk ends at the menu, so widgets outside it are never touched.
        if (parent == this)
            break;
    }
    // A QPointer turns null if an earlier deletion already took its widget along, and deleting
    // null does nothing.
    for (const QPointer<QWidget> &widget : std::as_const(doomed))
        delete widget.data();
}

} // namespace text_message_widget_impl
