#pragma once

#include <QWidget>

class MButton;
class PermissionWatcher;
class ViewContext;

namespace user_actions_impl {

// The user's round picture with an edit button over it while the mouse hovers and the
// profile may be changed; an image dropped on it opens the editor with that image.
class UserPictureControlWidget : public QWidget
{
    Q_OBJECT

public:
    UserPictureControlWidget(qint64 userId, ViewContext *viewContext, QWidget *parent);

    MButton *editButton() const { return m_editButton; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void updateEditButton();
    void onEditButtonClicked();
    void onUserPictureChanged(qint64 userId);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool mayUpdate() const;
    void openEditor(const QImage &image);

    qint64 m_userId;
    ViewContext *m_viewContext;
    MButton *m_editButton;
    PermissionWatcher *m_permissionWatcher;
};

} // namespace user_actions_impl
