/*
 * Looks for a word starting with "@" that ends at the cursor and offers the room's members whose
 * names begin with the rest. The search in showAvailableCompletions keeps the position, prefix and
 * matching ids, and shows a list widget created on the first match. A choice, from the widget's
 * signal or from completeCurrent, ends in onCompletionSelected, which checks it against the kept
 * ids and emits complete. Engine events update the list's entries, and the list is placed again
 * when the composer moves or resizes.
 */
#include "impl/TextCompleterImpl.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "UserEngine.h"
#include "ViewContext.h"
#include "impl/CompletionsWidget.h"

#include <QEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

namespace text_message_editor_view_impl {

namespace {

// An "@" counts as part of a word, so "me@al" is one word beginning with "m" and offers nothing.
// The test sees one UTF-16 unit, so a character stored as a surrogate pair ends a word.
bool isWordCharacter(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '@';
    return c.isLetterOrNumber();
}

} // namespace

TextCompleterImpl::TextCompleterImpl(qint64 roomId, ViewContext *viewContext, QWidget *composer, QObject *parent)
    : TextCompleter(parent), m_roomId(roomId), m_viewContext(viewContext), m_composer(composer)
{
    composer->installEventFilter(this);
    connect(viewContext->model()->engine(), &Engine::engineEvent, this, &TextCompleterImpl::onEngineEvent);
}

TextCompleterImpl::~TextCompleterImpl()
{
    // The widget is a child of the composer's parent, not of this object; the guarded pointer is
    // null if that parent went first.
    delete m_completionsWidget;
}

void TextCompleterImpl::showAvailableCompletions(QWidget *editor, const QRect &, QTextDocument *document, int position)
{
    // Reset first, so that a return before a mention is found leaves no position for
    // onCompletionSelected to use.
    m_matchingUserIds.clear();
    m_position = -1;
    m_prefix.clear();

    const QTextBlock block = document->findBlock(position);
    // A block's length counts its separator, so a length of 1 is an empty line.
    if (!block.isValid() || block.length() <= 1) {
        cancelCompletion();
        return;
    }
    const QString text = block.text();
    const int p = std::min<int>(position - block.position(), int(text.size()));
    int start = p;
    while (start > 0 && isWordCharacter(text.at(start - 1)))
        --start;
    if (start == p || text.at(start) != QLatin1Char('@')) {
        cancelCompletion();
        return;
    }
    // In a run of "@" the last one counts: in a block at 0, "@@bo" with the cursor at 4 gives at
    // 1, position 2 and prefix "bo", while "hi @al" with the cursor at 6 gives position 4 and
    // "al".
    int at = start;
    while (at + 1 < p && text.at(at + 1) == QLatin1Char('@'))
        ++at;
    m_position = block.position() + at + 1;
    m_prefix = text.mid(at + 1, p - at - 1);

    const UserSet users = m_viewContext->model()->engine()->userEngine()->usersByRoomId(m_roomId);
    for (const User &user : users) {
        if (m_prefix.isEmpty() || user.userName().startsWith(m_prefix, Qt::CaseInsensitive))
            m_matchingUserIds.append(user.userId());
    }
    if (m_matchingUserIds.isEmpty()) {
        cancelCompletion();
        return;
    }
    if (!m_completionsWidget) {
        if (!m_composer->parentWidget()) {
            cancelCompletion();
            return;
        }
        createCompletionsWidget(editor);
    }
    // Entries stay in the widget and are only switched on or off, so a shorter prefix can bring
    // them back.
    for (const User &user : users)
        m_completionsWidget->setUserCompletionEnabled(user.userId(), m_matchingUserIds.contains(user.userId()));
    adjustCompletionsWidgetGeometry();
    m_completionsWidget->show();
    m_completionsWidget->raise();
}

bool TextCompleterImpl::isActive() const
{
    return m_completionsWidget && m_completionsWidget->isVisible();
}

void TextCompleterImpl::completeCurrent()
{
    onCompletionSelected(m_completionsWidget ? m_completionsWidget->currentSelectedUserId() : -1);
}

void TextCompleterImpl::highlightNextCompletion()
{
    if (m_completionsWidget)
        m_completionsWidget->highlightNextCompletion();
}

void TextCompleterImpl::highlightPrevCompletion()
{
    if (m_completionsWidget)
        m_completionsWidget->highlightPrevCompletion();
}

void TextCompleterImpl::cancelCompletion()
{
    if (m_completionsWidget)
        m_completionsWidget->hide();
}

bool TextCompleterImpl::eventFilter(QObject *watched, QEvent *event)
{
    // Put off to the event loop, so the list is placed after the composer has handled the event;
    // with this as context the call is dropped if the completer is gone by then.
    if (watched == m_composer && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        QTimer::singleShot(0, this, [this] { adjustCompletionsWidgetGeometry(); });
    return false;
}

void TextCompleterImpl::onCompletionSelected(qint64 userId)
{
    if (m_position == -1) {
        cancelCompletion();
        return;
    }
    const User user = m_viewContext->model()->engine()->userEngine()->findUserByUserId(userId);
    // The ids date from the last lookup and the user may have changed since, so the name comes
    // from a fresh search and an id outside the matches is refused.
    if (!user.isNull() && m_matchingUserIds.contains(user.userId()) && !user.userName().isEmpty())
        emit complete(m_position, user.userName());
    cancelCompletion();
}

void TextCompleterImpl::onEngineEvent(const EngineEvent &event)
{
    if (!m_completionsWidget)
        return;
    // Only the widget's entries change here; m_matchingUserIds stays as it is until the next
    // showAvailableCompletions.
    switch (event.type()) {
    case EngineEventType::UserCreated:
        m_completionsWidget->addUserCompletionForUser(static_cast<const UserCreatedEngineEvent &>(event).userId());
        adjustCompletionsWidgetGeometry();
        break;
    case EngineEventType::UserUpdated:
        m_completionsWidget->updateUserCompletionForUser(
            static_cast<const UserUpdatedEngineEvent &>(event).user().userId());
        adjustCompletionsWidgetGeometry();
        break;
    case EngineEventType::UserDeleted:
        m_completionsWidget->removeUserCompletionForUser(static_cast<const UserDeletedEngineEvent &>(event).userId());
        if (m_completionsWidget->availableCompletionsCount() == 0)
            cancelCompletion();
        else
            adjustCompletionsWidgetGeometry();
        break;
    default:
        break;
    }
}

void TextCompleterImpl::adjustCompletionsWidgetGeometry()
{
    if (!m_completionsWidget || !m_composer->parentWidget())
        return;
    // Measured in the parent's coordinates, because the list is the composer's sibling. The height
    // is cut to the space above the composer: with the composer at y 120 a hint of 200 becomes 120
    // pixels from 0, at y 400 it gets all 200, from 200 down.
    const QPoint topLeft = m_composer->mapTo(m_composer->parentWidget(), QPoint(0, 0));
    const int height = std::min(m_completionsWidget->sizeHint().height(), topLeft.y());
    m_completionsWidget->setGeometry(topLeft.x(), topLeft.y() - height, m_composer->width(), height);
}

void TextCompleterImpl::createCompletionsWidget(QWidget *editor)
{
    m_completionsWidget = new CompletionsWidget(m_roomId, m_viewContext, editor, m_composer->parentWidget());
    connect(m_completionsWidget, &CompletionsWidget::selected, this, &TextCompleterImpl::onCompletionSelected);
    const UserSet users = m_viewContext->model()->engine()->userEngine()->usersByRoomId(m_roomId);
    for (const User &user : users)
        m_completionsWidget->addUserCompletionForUser(user.userId());
}

} // namespace text_message_editor_view_impl
