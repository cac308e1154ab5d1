#pragma once

#include <QWidget>

class MButton;
class UnsavedChangesGuard;
class ViewContext;

namespace room_actions_impl {

class PublicRoomNameEdit;

// Gives a group chat a new name; closes once the request is sent, unless nothing changed.
class RenamePublicRoomDialog : public QWidget
{
    Q_OBJECT

public:
    RenamePublicRoomDialog(qint64 roomId, ViewContext *viewContext, QWidget *parent);

    QSize sizeHint() const override;

    static void popup(qint64 roomId, ViewContext *viewContext);
    static QString titleText();

    PublicRoomNameEdit *nameEdit() const { return m_nameEdit; }
    MButton *renameButton() const { return m_renameButton; }

private slots:
    void adjustControls();
    void saveAndClose();

private:
    qint64 m_roomId;
    ViewContext *m_viewContext;
    PublicRoomNameEdit *m_nameEdit;
    MButton *m_renameButton;
    UnsavedChangesGuard *m_guard;
};

} // namespace room_actions_impl
