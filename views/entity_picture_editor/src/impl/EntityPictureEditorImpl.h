#pragma once

#include "EntityPictureEditor.h"

#include "widgets/unsaved_changes/UnsavedChangesGuard.h"

#include <QPointer>

namespace entity_picture_editor_impl {

class CentralWidget;
class Model;
class PicturesController;

class EntityPictureEditorImpl : public EntityPictureEditor
{
    Q_OBJECT

public:
    EntityPictureEditorImpl(EntityPictureEditorNeeds *needs, QWidget *parent);

    QSize sizeHint() const override;
    void setEntityPicture(const QImage &image) override;

    Model *model() const { return m_model; }
    PicturesController *picturesController() const { return m_picturesController; }
    CentralWidget *centralWidget() const { return m_centralWidget; }
    // The question about unsaved changes while it is shown.
    UnsavedChangesBox *unsavedChangesBox() const { return m_unsavedChangesBox; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void onUnsavedChangesAnswered(bool save);

    EntityPictureEditorNeeds *m_needs;
    Model *m_model;
    PicturesController *m_picturesController;
    CentralWidget *m_centralWidget;
    QPointer<UnsavedChangesBox> m_unsavedChangesBox;
    // Saving after the user closed the window; it goes once the picture is handed over.
    bool m_closingAfterSave = false;
};

} // namespace entity_picture_editor_impl
