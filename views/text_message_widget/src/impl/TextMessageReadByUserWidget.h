#pragma once

#include <QWidget>

class MLabel;
class ViewContext;

namespace text_message_widget_impl {

// One reader of a message: picture, name, and when the reader read it with the delay
// after the message was written or last edited.
class TextMessageReadByUserWidget : public QWidget
{
    Q_OBJECT

public:
    TextMessageReadByUserWidget(ViewContext *viewContext, qint64 userId, qint64 editedUtcMillis,
                                qint64 readUtcMillis, QWidget *parent);

    qint64 userId() const { return m_userId; }
    QString userDisplayName() const;
    QString readTimeText() const;

    // The delay in days, hours, minutes and seconds, zero parts left out ("0s" for none).
    static QString delayText(qint64 delayMillis);

signals:
    void clicked();

private:
    void updateReadTimeLabelText();

    qint64 m_userId;
    qint64 m_editedUtcMillis;
    qint64 m_readUtcMillis;
    QWidget *m_userPictureWidget;
    MLabel *m_userNameLabel;
    MLabel *m_readTimeLabel;
};

} // namespace text_message_widget_impl
