/*
 * Provides the menu actions that work on a whole message: copying its text or selection, selecting
 * its text and marking its comments as read. The actions keep a pointer to the widget's needs and
 * read from it when triggered, so they use the state at that moment. MarkAllCommentsAsReadAction
 * also follows model events to keep its own visibility current.
 */
#include "impl/message_actions/MessageTextActions.h"

#include "impl/Util.h"
#include "impl/message_actions/ActionTexts.h"

#include "Engine.h"
#include "Model.h"
#include "ModelEvent.h"
#include "TextMessageEngine.h"
#include "TextMessageWidgetNeeds.h"
#include "ViewContext.h"
#include "glyphs/Glyphs.h"

#include <QClipboard>
#include <QGuiApplication>

namespace text_message_widget_impl {

CopyMessageAction::CopyMessageAction(TextMessageWidgetNeeds *needs, QObject *parent)
    : MAction(Glyphs::copyText(), ActionTexts::copyAsText(), parent)
    , m_needs(needs)
{
    connect(this, &QAction::triggered, this, &CopyMessageAction::onTriggered);
}

void CopyMessageAction::onTriggered()
{
    QGuiApplication::clipboard()->setText(Util::messagePlainText(m_needs), QClipboard::Clipboard);
}

CopySelectionAction::CopySelectionAction(TextMessageWidgetNeeds *needs, QObject *parent)
    : MAction(Glyphs::copySelection(), ActionTexts::copySelection(), parent)
    , m_needs(needs)
{
    // Decided once, at construction; the selected text itself is fetched when the action is
    // triggered.
    setVisible(needs->hasSelection());
    connect(this, &QAction::triggered, this, &CopySelectionAction::onTriggered);
}

void CopySelectionAction::onTriggered()
{
    QGuiApplication::clipboard()->setText(m_needs->selectedText(), QClipboard::Clipboard);
}

SelectMessageAction::SelectMessageAction(TextMessageWidgetNeeds *needs, QObject *parent)
    : MAction(Glyphs::selectAll(), ActionTexts::selectText(), parent)
    , m_needs(needs)
{
    connect(this, &QAction::triggered, this, &SelectMessageAction::onTriggered);
}

void SelectMessageAction::onTriggered()
{
    m_needs->setSelection(0, -1);
}

MarkAllCommentsAsReadAction::MarkAllCommentsAsReadAction(TextMessageWidgetNeeds *needs, QObject *parent)
    : MAction(ActionTexts::markAllCommentsAsRead(), parent)
    , m_needs(needs)
{
    // Sets the starting state, as the signal reports later changes alone.
    refresh();
    connect(needs->viewContext()->model(), &Model::modelEvent, this, &MarkAllCommentsAsReadAction::onModelEvent);
    connect(this, &QAction::triggered, this, &MarkAllCommentsAsReadAction::onTriggered);
}

void MarkAllCommentsAsReadAction::refresh()
{
    const bool hasUnread = Util::unreadCommentsCount(m_needs) != 0;
    setEnabled(hasUnread);
    setVisible(hasUnread);
}

void MarkAllCommentsAsReadAction::onModelEvent(const ModelEvent &event)
{
    // Comments may be read elsewhere while the menu is open; the entry then disappears.
    if (event.type() == ModelEventType::UnreadTextMessagesSummaryChanged)
        refresh();
}

void MarkAllCommentsAsReadAction::onTriggered()
{
    // Fetched anew, so comments that arrived after the menu was built are included.
    const QList<qint64> ids = Util::unreadCommentIds(m_needs);
    FlatSet<long long> set;
    for (const qint64 id : ids)
        set.insert(id);
    // Marks the comments as read for the current user. The action does not refresh itself here;
    // its state changes with the next unread summary event.
    Util::engine(m_needs)->textMessageEngine()->markAsReadTextMessagesByTextMessageIds(set,
                                                                                      Util::model(m_needs)->myUserId());
}

} // namespace text_message_widget_impl
