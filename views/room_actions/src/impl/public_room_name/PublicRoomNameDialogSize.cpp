/*
 * Widens a dialog's size hint to fit its title, within a limit, and leaves the height alone.
 */
#include "impl/public_room_name/PublicRoomNameDialogSize.h"

#include "dpi/DpiInfo.h"
#include "widgets/tool_widget/ToolWidgetFrame.h"

#include <QWidget>

namespace room_actions_impl {

namespace {

constexpr int MaxWidthForTitleInDip = 480;

} // namespace

QSize publicRoomNameDialogSizeHint(const QWidget *dialog, const QSize &layoutHint)
{
    const int titleWidth = qMin(ToolWidgetFrame::widthShowingWholeTitle(dialog),
                                DpiInfo(dialog).dipToLogicalX(MaxWidthForTitleInDip));
    // At a scale of 1, a layout width of 300 and a title of 700 give 480; a layout of 520 stays
    // 520.
    return QSize(qMax(layoutHint.width(), titleWidth), layoutHint.height());
}

} // namespace room_actions_impl
