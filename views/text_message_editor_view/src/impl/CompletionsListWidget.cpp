/*
 * Drops the minimum width to zero and keeps the inherited minimum height.
 */
#include "impl/CompletionsListWidget.h"

namespace text_message_editor_view_impl {

QSize CompletionsListWidget::minimumSizeHint() const
{
    return QSize(0, QWidget::minimumSizeHint().height());
}

} // namespace text_message_editor_view_impl
