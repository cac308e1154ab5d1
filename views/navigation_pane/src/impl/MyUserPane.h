#pragma once

#include <QWidget>

class ModelEvent;
class UserPictureWidget;
class ViewContext;

namespace navigation_pane_impl {

class MyPresenceStatusButton;
class MyUserPaneButtonsBar;

// My live picture, the shortcut buttons and my presence, over the room list; tinted red
// while talking to any room is switched on.
class MyUserPane : public QWidget
{
    Q_OBJECT

public:
    MyUserPane(ViewContext *viewContext, QWidget *parent);

    UserPictureWidget *pictureWidget() const { return m_picture; }
    MyPresenceStatusButton *presenceStatusButton() const { return m_presenceStatusButton; }
    MyUserPaneButtonsBar *buttonsBar() const { return m_buttonsBar; }
    QColor fillColor() const;

public slots:
    void onModelEvent(const ModelEvent &event);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ViewContext *m_viewContext;
    UserPictureWidget *m_picture;
    MyPresenceStatusButton *m_presenceStatusButton;
    MyUserPaneButtonsBar *m_buttonsBar;
};

} // namespace navigation_pane_impl
