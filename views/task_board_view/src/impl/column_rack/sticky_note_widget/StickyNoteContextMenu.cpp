/*
 * Assembles the menu of one message from two actions of its own and a set made by
 * TextMessageActions. Showing in the room and editing also close a board that lies over the main
 * window, while copying leaves it open. The handlers work from the message id, and the copy
 * handler reads the text from the engine at the moment of the click.
 */
#include "impl/column_rack/sticky_note_widget/StickyNoteContextMenu.h"

#include "Engine.h"
#include "EntityAccents.h"
#include "Model.h"
#include "TextMessageActions.h"
#include "TextMessageEngine.h"
#include "ViewContext.h"
#include "glyphs/Glyphs.h"
#include "impl/Msg.h"
#include "widgets/button/MAction.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>

namespace task_board_view_impl {

// The static function declared here hides the inherited popup(), so the call has to name PopupBox.
void StickyNoteContextMenu::popup(qint64 textMessageId, ViewContext *viewContext, QWidget *parent)
{
    (new StickyNoteContextMenu(textMessageId, viewContext, parent))->PopupBox::popup();
}

// The two addAction() calls run in the order in which the members are declared, not in the order
// written here. Reordering the fields in the header would therefore reorder the menu.
StickyNoteContextMenu::StickyNoteContextMenu(qint64 textMessageId, ViewContext *viewContext, QWidget *parent)
    : MMenu(parent)
    , m_textMessageId(textMessageId)
    , m_viewContext(viewContext)
    , m_showInRoomAction(addAction(Msg::show_in_room()))
    , m_copyTextAction(addAction(Glyphs::copyText(), Msg::copy_issue_text()))
    , m_textMessageActions(TextMessageActions::createImpl(textMessageId, viewContext, this))
{
    const TextMessageActions *actions = m_textMessageActions;
    for (QAction *action : {actions->changeTextMessageTypeToRegularAction(),
                            actions->changeTextMessageTypeToIssueAction(),
                            actions->changeTextMessageTypeToMeetingAction(), actions->editTextMessageTextAction(),
                            actions->attachFileAction(), actions->attachFilesFromClipboardAction(),
                            actions->deleteTextMessageAction()})
        addAction(action);
    connect(m_showInRoomAction, &QAction::triggered, this, &StickyNoteContextMenu::onShowInRoomActionTriggered);
    connect(m_copyTextAction, &QAction::triggered, this,
            &StickyNoteContextMenu::onCopyIssueMessageTextActionTriggered);
    // This connection adds only the closing of an overlay board to the edit action.
    connect(actions->editTextMessageTextAction(), &QAction::triggered, this,
            &StickyNoteContextMenu::closeTaskBoardIfInOverlay);
    EntityAccents::instance(viewContext)->registerEntityAccenter(EntityType::TextMessage, textMessageId, this);
}

void StickyNoteContextMenu::onShowInRoomActionTriggered()
{
    m_viewContext->showTextMessageInRoom(m_textMessageId);
    closeTaskBoardIfInOverlay();
}

void StickyNoteContextMenu::onCopyIssueMessageTextActionTriggered()
{
    const TextMessage message =
        m_viewContext->model()->engine()->textMessageEngine()->findTextMessageByTextMessageId(m_textMessageId);
    // For a missing message the text stays empty and is still put on the clipboard, replacing what
    // was there.
    QString text;
    if (message.isNull())
        qCritical().noquote() << "Text message not found by id = " + QString::number(m_textMessageId);
    else
        text = message.text();
    QApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

void StickyNoteContextMenu::closeTaskBoardIfInOverlay()
{
    // The menu's parent is the note; the note's nearest tool widget is its board.
    QWidget *note = parentWidget();
    // A board in a window of its own has a different top-level window than the main widget and
    // stays open.
    if (!note || note->window() != m_viewContext->mainWidget()->window())
        return;
    for (QWidget *ancestor = note->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto *toolWidget = qobject_cast<ToolWidget *>(ancestor)) {
            // The menu is a child of the note and so of this tool widget; deferred deletion lets
            // the running slot finish first.
            toolWidget->deleteLater();
            return;
        }
    }
}

} // namespace task_board_view_impl
