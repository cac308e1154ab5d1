#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class EntityPictureEditorNeeds;
class MButton;

namespace entity_picture_editor_impl {

class Model;
class ModelEvent;

// The editor's row of actions: open a file, take a camera shot, discard adjustments and
// filter, delete the stored picture (after a confirmation) and save.
class ActionsView : public QWidget
{
    Q_OBJECT

public:
    ActionsView(EntityPictureEditorNeeds *needs, Model *model, QWidget *parent);

    // The open-file dialog: (caption, start folder, filter) -> chosen path, empty when
    // cancelled. The platform's dialog unless one is set, as tests do.
    using OpenFileDialog = std::function<QString(const QString &caption, const QString &folder, const QString &filter)>;
    static void setOpenFileDialog(const OpenFileDialog &dialog);

    MButton *loadPictureFromDiskButton() const { return m_loadPictureFromDiskButton; }
    MButton *loadPictureFromCameraButton() const { return m_loadPictureFromCameraButton; }
    MButton *resetButton() const { return m_resetButton; }
    MButton *deletePictureButton() const { return m_deletePictureButton; }
    MButton *saveButton() const { return m_saveButton; }

signals:
    void saveEntityPictureRequested();

public slots:
    void onModelEvent(const entity_picture_editor_impl::ModelEvent &event);
    void updateControlsState();
    void onDeletePictureButtonClicked();
    void onLoadPictureFromDiskButtonClicked();
    void onLoadPictureFromCameraButtonClicked();

private:
    void onPictureNotLoaded();

    QPointer<EntityPictureEditorNeeds> m_needs;
    Model *m_model;
    MButton *m_loadPictureFromDiskButton;
    MButton *m_loadPictureFromCameraButton;
    MButton *m_resetButton;
    MButton *m_deletePictureButton;
    MButton *m_saveButton;
};

} // namespace entity_picture_editor_impl
