#pragma once

#include <QImage>
#include <QWidget>

class ModelEvent;
class MouseClickWatcher;
class TextMessageWidgetNeeds;

namespace text_message_widget_impl {

// The orange count of a discussion's unread comments; a click shows the newest of them.
// Hidden while there are none.
class UnreadCommentsIndicatorButton : public QWidget
{
    Q_OBJECT

public:
    UnreadCommentsIndicatorButton(TextMessageWidgetNeeds *needs, QWidget *parent);

    qint64 unreadCount() const { return m_unreadCount; }
    const QImage &cachedImage() const { return m_cachedImage; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void onModelEvent(const ModelEvent &event);
    void onClicked();

private:
    void updateCachedImageForHeight(int height) const;
    MouseClickWatcher *clickWatcher() const;

    TextMessageWidgetNeeds *m_needs;
    qint64 m_unreadCount = 0;
    mutable QImage m_cachedImage;
};

} // namespace text_message_widget_impl
