#pragma once

#include <QSize>

class QWidget;

namespace room_actions_impl {

// The size hint of a dialog that names a group chat: its layout's, widened so that the
// panel's title shows whole, up to a bound beyond which a long room name elides.
QSize publicRoomNameDialogSizeHint(const QWidget *dialog, const QSize &layoutHint);

} // namespace room_actions_impl
