#pragma once

#include <QWidget>

class MouseClickWatcher;
class OverlappingUserPicturesWidget;
class TextMessage;
class ViewContext;

namespace text_message_view_kit {

// The assignees of a stored issue as their pictures, or the assign icon while nobody is
// assigned; a click opens the assignees dialog for a user who may change them.
class SetIssueAssigneesButton : public QWidget
{
    Q_OBJECT

public:
    SetIssueAssigneesButton(qint64 textMessageId, ViewContext *viewContext, QWidget *parent);

    OverlappingUserPicturesWidget *userPicturesWidget() const { return m_userPicturesWidget; }

public slots:
    void onTextMessageUpdated(const TextMessage &textMessage, const TextMessage &oldTextMessage);
    void showAssigneeSelectorWidget();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qint64 m_textMessageId;
    ViewContext *m_viewContext;
    OverlappingUserPicturesWidget *m_userPicturesWidget;
    MouseClickWatcher *m_clickWatcher;
};

} // namespace text_message_view_kit
