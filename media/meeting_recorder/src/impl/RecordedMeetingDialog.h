/*
 * Declares the dialog offered after a recording, which is tied to one file, one room and one view
 * context. popup() is the entry point, and the two key functions identify the open dialog and the
 * open viewer. The user's choice flows from the two radio buttons and the room selector through
 * destinationRoomId() to canSendToRoom(), which decides whether Send is enabled. The private
 * update methods each refresh one part of the dialog and are called by signals.
 */
#pragma once

#include <QPointer>
#include <QWidget>

class MButton;
class MCheckBox;
class MLabel;
class PermissionWatcher;
class PopupBoxSection;
class QBoxLayout;
class QFileSystemWatcher;
class QFrame;
class QVBoxLayout;
class SvgIconWidget;
class ToolWidgetKey;
class ViewContext;

namespace meeting_recorder_impl {

class RoomSelectorWidget;

// "Recording saved": the recorded file with Play and Show in folder, the choice of the
// room to send it to, Delete record and Send. Goes away when the file disappears.
class RecordedMeetingDialog : public QWidget
{
    Q_OBJECT

public:
    // Shows the dialog of that recording; one per recording and profile.
    static void popup(qint64 roomId, const QString &filePathName, ViewContext *viewContext);
    static ToolWidgetKey dialogKey(qint64 roomId, const QString &filePathName, ViewContext *viewContext);
    static ToolWidgetKey viewerKey(const QString &filePathName, ViewContext *viewContext);

    // Expects a valid view context, which is used at once and kept as a plain pointer, so it must
    // outlive the dialog.
    RecordedMeetingDialog(qint64 roomId, const QString &filePathName, ViewContext *viewContext, QWidget *parent);

    QSize sizeHint() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The recording's own room, or the selector's choice when the other room is checked.
    qint64 destinationRoomId() const;
    bool canSendToRoom(qint64 roomId) const;
    QString filePathName() const { return m_filePathName; }

    // The controls belong to the dialog, so these pointers are valid only as long as it lives.
    MButton *playButton() const { return m_playButton; }
    MButton *folderButton() const { return m_folderButton; }
    MButton *deleteButton() const { return m_deleteButton; }
    MButton *sendButton() const { return m_sendButton; }
    MCheckBox *thisRoomChoice() const { return m_thisRoomChoice; }
    MCheckBox *otherRoomChoice() const { return m_otherRoomChoice; }
    RoomSelectorWidget *roomSelector() const { return m_roomSelector; }
    MLabel *roomLabel() const { return m_roomLabel; }
    MLabel *detailsLabel() const { return m_detailsLabel; }
    QBoxLayout *cardButtonBox() const { return m_cardButtonBox; }
    QBoxLayout *footerButtonBox() const { return m_footerButtonBox; }

    void playRecord();
    void deleteRecord();
    void sendRecord();
    void updateButtonLayouts();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void createControls();
    void layoutControls();
    void checkRecordedFileExists();
    void removeRecordedFile();
    void updateRoomName();
    void updateDestination();
    void updateSendButton();
    void updateColors();
    void updateWindowHeight();

    qint64 m_roomId;
    QString m_filePathName;
    ViewContext *m_viewContext;
    MLabel *m_titleLabel = nullptr;
    MLabel *m_roomLabel = nullptr;
    SvgIconWidget *m_checkIcon = nullptr;
    PopupBoxSection *m_fileCard = nullptr;
    QFrame *m_iconTile = nullptr;
    SvgIconWidget *m_fileTypeIcon = nullptr;
    MLabel *m_fileNameLabel = nullptr;
    MLabel *m_detailsLabel = nullptr;
    MButton *m_playButton = nullptr;
    MButton *m_folderButton = nullptr;
    MCheckBox *m_thisRoomChoice = nullptr;
    MCheckBox *m_otherRoomChoice = nullptr;
    RoomSelectorWidget *m_roomSelector = nullptr;
    QFrame *m_footerLine = nullptr;
    MButton *m_deleteButton = nullptr;
    MButton *m_sendButton = nullptr;
    // Null until layoutControls() has run, which updateButtonLayouts() uses to ignore early
    // resizes.
    QVBoxLayout *m_dialogLayout = nullptr;
    QVBoxLayout *m_cardLayout = nullptr;
    QBoxLayout *m_cardButtonBox = nullptr;
    QBoxLayout *m_footerButtonBox = nullptr;
    // Belongs to the scroll area, not to the dialog. The guarded pointer turns null if the
    // viewport is destroyed first, and the width is then taken from the parent.
    QPointer<QWidget> m_viewport;
    QFileSystemWatcher *m_fileWatcher = nullptr;
    // The attach permission in the room the recording would go to.
    PermissionWatcher *m_attachPermissionWatcher = nullptr;
    // The room the watcher was made for; a different destination means that the watcher must be
    // replaced.
    qint64 m_attachPermissionRoomId = 0;
};

} // namespace meeting_recorder_impl
