#pragma once

#include <QVBoxLayout>

namespace text_message_widget_impl {

// The expanded picker's column: always laid out at (0, 0) in a fixed width and its own
// height for it, so the cells keep their places while the picker grows.
class ExpandedLayout : public QVBoxLayout
{
public:
    explicit ExpandedLayout(int fixedWidth, QWidget *parent);

    int fixedWidth() const { return m_fixedWidth; }
    void setFixedWidth(int width);

    void setGeometry(const QRect &rect) override;

private:
    int m_fixedWidth;
};

} // namespace text_message_widget_impl
