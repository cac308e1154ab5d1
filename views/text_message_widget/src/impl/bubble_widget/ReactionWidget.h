#pragma once

#include <QMargins>
#include <QWidget>

class Emoticon;
class MouseClickWatcher;
class TextMessageWidgetNeeds;

namespace text_message_widget_impl {

// One reaction chip: the emoticon and how many reacted with it, stronger when it is the
// user's own. A left click sets or removes the user's reaction through the server; a
// right click shows who reacted. A chip of an emoticon outside the set stays hidden.
class ReactionWidget : public QWidget
{
    Q_OBJECT

public:
    ReactionWidget(TextMessageWidgetNeeds *needs, const QString &emoticonUnicodeText, QWidget *parent);

    const Emoticon *emoticon() const { return m_emoticon; }
    qint64 reactionsCount() const { return m_reactionsCount; }
    bool isMyReactionSet() const { return m_myReactionSet; }
    // Negative counts show as 0.
    void setReactionsCount(qint64 count);
    void setMyReactionSet(bool isSet);
    QMargins paddings() const;
    MouseClickWatcher *clickWatcher() const;
    // The background of the pill in the current state.
    QColor backgroundColor() const;
    QColor textColor() const;

    QSize sizeHint() const override;

public slots:
    void toggleUserReaction();
    void showReactedUsers();

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    TextMessageWidgetNeeds *m_needs;
    const Emoticon *m_emoticon = nullptr;
    qint64 m_reactionsCount = 0;
    bool m_myReactionSet = false;
};

} // namespace text_message_widget_impl
