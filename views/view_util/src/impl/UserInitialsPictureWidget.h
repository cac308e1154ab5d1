#pragma once

#include <QWidget>

class ViewContext;

namespace view_util_impl {

// A user's round picture drawn from the display name (UserInitialsPictureDrawer), kept
// current from the engine's updates of the user.
class UserInitialsPictureWidget : public QWidget
{
    Q_OBJECT

public:
    UserInitialsPictureWidget(qint64 userId, ViewContext *viewContext, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qint64 m_userId;
    ViewContext *m_viewContext;
};

} // namespace view_util_impl
