#pragma once

#include <QPainterPath>
#include <QWidget>

class EngineEvent;
class MouseClickWatcher;
class MouseClickWatcherEvent;
class TextMessage;
class TextMessageWidgetNeeds;
class UiCanSeeWhoReadTextMessagePermissionWatcher;

namespace text_message_widget_impl {

// The read mark of a message: in a private chat, on own messages, one check mark until
// the other member read it and two after; in a public room an eye with the number of
// readers. Clickable for the readers list when the user may see who read.
class TextMessageReadIndicator : public QWidget
{
    Q_OBJECT

public:
    TextMessageReadIndicator(TextMessageWidgetNeeds *needs, QWidget *parent);
    ~TextMessageReadIndicator() override;

    // Readers other than the author.
    static qint64 getCountRead(const TextMessage &textMessage);

    qint64 countRead() const { return m_countRead; }
    bool isPublicRoom() const { return m_isPublicRoom; }
    bool isPermissionGranted() const;
    QString getToolTipText() const;
    QColor indicatorColor() const;

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void adjustIndicatorInteractionOptions();
    void click(const MouseClickWatcherEvent &event);
    void onEngineEvent(const EngineEvent &event);

private:
    MouseClickWatcher *clickWatcher() const;
    QImage makeIcon(const QSize &size) const;
    QImage drawIcon(const QSize &size) const;
    QPainterPath makeIndicatorPath(const QSize &size) const;

    TextMessageWidgetNeeds *m_needs;
    UiCanSeeWhoReadTextMessagePermissionWatcher *m_permissionWatcher = nullptr;
    qint64 m_countRead = 0;
    bool m_isPublicRoom = false;
};

} // namespace text_message_widget_impl
