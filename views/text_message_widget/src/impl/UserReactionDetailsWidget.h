#pragma once

#include <QWidget>

class MLabel;
class TextMessageUserReaction;
class ViewContext;

namespace text_message_widget_impl {

class EmoticonDisplayWidget;

// One reaction of the reaction details: picture, name and time of the reacting user,
// and the emoticon at the right.
class UserReactionDetailsWidget : public QWidget
{
    Q_OBJECT

public:
    UserReactionDetailsWidget(ViewContext *viewContext, const TextMessageUserReaction &reaction, QWidget *parent);

    qint64 userId() const { return m_userId; }
    QString timeText() const;
    EmoticonDisplayWidget *emoticonWidget() const { return m_emoticonWidget; }

signals:
    void clicked();

private:
    qint64 m_userId;
    QWidget *m_userPicture;
    MLabel *m_userNameLabel;
    MLabel *m_timeLabel;
    EmoticonDisplayWidget *m_emoticonWidget;
};

} // namespace text_message_widget_impl
