#pragma once

#include <QLabel>

namespace tool_widget_impl {

// A one-line caption that elides its text at the right instead of widening its parent.
class ElidedCaption : public QLabel
{
public:
    using QLabel::QLabel;

    QSize minimumSizeHint() const override;
    QString displayedText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tool_widget_impl
