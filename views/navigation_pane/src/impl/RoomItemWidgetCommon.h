#pragma once

// What the two looks of a room item share.

#include <QColor>

class MouseClickWatcher;
class QWidget;
class ViewContext;

namespace navigation_pane_impl {

// The rooms search phrase is not empty.
bool isRoomsSearchActive(const ViewContext *viewContext);
// The Single scheme shows the room now.
bool isCurrentRoomHighlighted(qint64 roomId, const ViewContext *viewContext);
// Highlight or transparent, with the intercom tint over it.
QColor roomItemBackground(qint64 roomId, const ViewContext *viewContext, const QWidget *widget);
// Hover and press highlight; the click fires on press except in the Split view mode.
MouseClickWatcher *createRoomItemClickWatcher(QWidget *target);
bool isRoomIntercomActive(qint64 roomId, const ViewContext *viewContext);

} // namespace navigation_pane_impl
