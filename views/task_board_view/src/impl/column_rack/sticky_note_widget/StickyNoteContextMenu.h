#pragma once

#include "widgets/mmenu/MMenu.h"

class MAction;
class TextMessageActions;
class ViewContext;

namespace task_board_view_impl {

// A note's context menu: show in room and copy the text, then the message's own actions
// (type changes, edit, attach, delete) as its permissions allow. The note shows its
// accent while the menu is open.
class StickyNoteContextMenu : public MMenu
{
    Q_OBJECT

public:
    static void popup(qint64 textMessageId, ViewContext *viewContext, QWidget *parent);

    StickyNoteContextMenu(qint64 textMessageId, ViewContext *viewContext, QWidget *parent);

    MAction *showInRoomAction() const { return m_showInRoomAction; }
    MAction *copyTextAction() const { return m_copyTextAction; }
    TextMessageActions *textMessageActions() const { return m_textMessageActions; }

private slots:
    void onShowInRoomActionTriggered();
    void onCopyIssueMessageTextActionTriggered();
    // Closes the board when it is an overlay of the main window.
    void closeTaskBoardIfInOverlay();

private:
    qint64 m_textMessageId;
    ViewContext *m_viewContext;
    MAction *m_showInRoomAction;
    MAction *m_copyTextAction;
    TextMessageActions *m_textMessageActions;
};

} // namespace task_board_view_impl
