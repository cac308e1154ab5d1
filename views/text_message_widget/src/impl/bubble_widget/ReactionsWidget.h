#pragma once

#include <QList>
#include <QWidget>

class TextMessageUserReactions;
class TextMessageWidgetNeeds;

namespace text_message_widget_impl {

class ReactionWidget;

// The row of reaction chips of a message, in the order of the reaction groups; chips of
// emoticons that stay are kept across refreshes.
class ReactionsWidget : public QWidget
{
    Q_OBJECT

public:
    ReactionsWidget(TextMessageWidgetNeeds *needs, QWidget *parent);
    ~ReactionsWidget() override;

    const QList<ReactionWidget *> &reactionWidgets() const { return m_reactionWidgets; }
    void refresh(const TextMessageUserReactions &reactions);

private:
    TextMessageWidgetNeeds *m_needs;
    QList<ReactionWidget *> m_reactionWidgets;
};

} // namespace text_message_widget_impl
