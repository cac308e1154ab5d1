#pragma once

#include <QList>
#include <QWidget>

class TextMessageUserReactionList;
class ViewContext;

namespace text_message_widget_impl {

class UserReactionDetailsWidget;

// Who reacted to a message with one emoticon; at most one per profile. The message is
// accented while it exists.
class ReactionDetailsDialog : public QWidget
{
    Q_OBJECT

public:
    ReactionDetailsDialog(ViewContext *viewContext, qint64 textMessageId, const TextMessageUserReactionList &reactions);
    ~ReactionDetailsDialog() override;

    static void popup(ViewContext *viewContext, qint64 textMessageId, const TextMessageUserReactionList &reactions);

    const QList<UserReactionDetailsWidget *> &rows() const { return m_rows; }

private:
    ViewContext *m_viewContext;
    qint64 m_textMessageId;
    QList<UserReactionDetailsWidget *> m_rows;
};

} // namespace text_message_widget_impl
