/*
 * Declares a completion row tied to one user id, which is given at construction and has no setter.
 * Both signals carry the id, so a list can connect many rows to one slot and still know which row
 * spoke.
 */
#pragma once

#include <QWidget>

class MLabel;
class MouseClickWatcher;
class StaticUserPictureWidget;
class ViewContext;

namespace text_message_editor_view_impl {

// One entry of the user-name completion list: picture, display name and "@" user name.
class UserCompletionWidget : public QWidget
{
    Q_OBJECT

public:
    UserCompletionWidget(qint64 userId, ViewContext *viewContext, QWidget *parent);

    qint64 userId() const { return m_userId; }
    void refresh();
    void setHighlighted(bool isHighlighted);
    bool isHighlighted() const { return m_isHighlighted; }
    // Asks the click watcher for the pointer's position; this is independent of isHighlighted(),
    // so either can be true without the other.
    bool isUnderMouse() const;
    MLabel *displayNameLabel() const { return m_displayNameLabel; }
    MLabel *userNameLabel() const { return m_userNameLabel; }

signals:
    void selected(qint64 userId);
    void mouseHover(qint64 userId);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qint64 m_userId;
    ViewContext *m_viewContext;
    StaticUserPictureWidget *m_pictureWidget;
    MLabel *m_displayNameLabel;
    MLabel *m_userNameLabel;
    MouseClickWatcher *m_clickWatcher;
    bool m_isHighlighted = false;
};

} // namespace text_message_editor_view_impl
