#pragma once

#include <QWidget>

namespace text_message_editor_view_impl {

// The content of the completion list; may be narrower than its entries.
class CompletionsListWidget : public QWidget
{
public:
    using QWidget::QWidget;

    QSize minimumSizeHint() const override;
};

} // namespace text_message_editor_view_impl
