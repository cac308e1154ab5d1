#pragma once

class QWidget;

namespace tool_widget_impl {

// Shows, un-minimizes, raises and activates a top-level window.
void showRaiseActivate(QWidget *window);

} // namespace tool_widget_impl
