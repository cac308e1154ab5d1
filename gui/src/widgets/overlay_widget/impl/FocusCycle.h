#pragma once

class QWidget;

namespace overlay_widget_impl {

// The focusable descendant of `container` after (forward) or before the current focus
// widget in the focus chain, wrapping around at the ends; the first (or last) one when
// the focus lies outside the container. Null when nothing inside takes Tab focus.
QWidget *nextFocusWidget(QWidget *container, bool forward);

// Moves Tab focus to that widget; false when there is none.
bool focusNextInside(QWidget *container, bool forward);

} // namespace overlay_widget_impl
