#pragma once

#include <QLayout>

namespace text_message_pane_impl {

class TextMessagePaneImpl;

// Places the pane's list and its three overlays; holds no items of its own.
class TextMessagePaneImplLayout : public QLayout
{
    Q_OBJECT

public:
    explicit TextMessagePaneImplLayout(TextMessagePaneImpl *pane);

    void addItem(QLayoutItem *item) override;
    int count() const override { return 0; }
    QLayoutItem *itemAt(int) const override { return nullptr; }
    QLayoutItem *takeAt(int) override { return nullptr; }
    bool isEmpty() const override { return false; }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    TextMessagePaneImpl *m_pane;
};

} // namespace text_message_pane_impl
