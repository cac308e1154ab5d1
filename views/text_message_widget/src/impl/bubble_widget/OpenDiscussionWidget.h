#pragma once

#include <QWidget>

class EngineEvent;
class MLabel;
class MPalette;
class OverlappingUserPicturesWidget;
class SvgIconWidget;
class TextMessageDeletedEngineEvent;
class TextMessagesCreatedEngineEvent;
class TextMessagesUpdatedEngineEvent;
class TextMessageWidgetNeeds;

namespace text_message_widget_impl {

class UnreadCommentsIndicatorButton;

// The discussion bar at the foot of a message with comments: the participants' pictures,
// the number of comments, the unread comments and an arrow; a click opens the discussion
// at its end. Meetings show it in the dark scheme.
class OpenDiscussionWidget : public QWidget
{
    Q_OBJECT

public:
    OpenDiscussionWidget(TextMessageWidgetNeeds *needs, QWidget *parent);

    UnreadCommentsIndicatorButton *unreadCommentsButton() const { return m_unreadCommentsButton; }
    SvgIconWidget *arrowIcon() const { return m_arrowIcon; }
    MLabel *commentsLabel() const { return m_commentsLabel; }
    OverlappingUserPicturesWidget *userPictures() const { return m_userPictures; }
    MPalette *ownPalette() const { return m_palette; }

    void refresh();

public slots:
    void onClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void adjustPalette();
    void adjustColors();
    void onEngineEvent(const EngineEvent &event);

private:
    void layoutControls();
    void handle(const TextMessagesCreatedEngineEvent &event);
    void handle(const TextMessagesUpdatedEngineEvent &event);
    void handle(const TextMessageDeletedEngineEvent &event);

    TextMessageWidgetNeeds *m_needs;
    UnreadCommentsIndicatorButton *m_unreadCommentsButton;
    SvgIconWidget *m_arrowIcon;
    MLabel *m_commentsLabel;
    OverlappingUserPicturesWidget *m_userPictures;
    MPalette *m_palette;
};

} // namespace text_message_widget_impl
