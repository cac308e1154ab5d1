/*
 * Turns clicks into changes of the shared model or requests to the host, and keeps the buttons in
 * step with both. Pictures from disk and from the camera enter through the model's PictureLoader,
 * while saving is merely signalled onwards and deleting is left to a confirmation dialog. Button
 * states are not set by the click handlers that edit the model: the edit comes back as a model
 * event, which leads to updateControlsState. A change of the host's permission reaches the same
 * method through its own signal.
 */
#include "impl/ActionsView.h"

#include "EntityPictureEditorNeeds.h"
#include "impl/UserPictureDeleteConfirmDialog.h"
#include "impl/camera/CameraDialog.h"
#include "impl/common/ImageReadTask.h"
#include "impl/common/Msg.h"
#include "impl/model/AdjustmentsModel.h"
#include "impl/model/FiltersModel.h"
#include "impl/model/Model.h"
#include "impl/model/PictureLoader.h"
#include "impl/model/PictureModel.h"

#include "CameraPool.h"
#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/layout/HSpacerItem.h"
#include "widgets/overlay_widget/OverlayWidget.h"
#include "widgets/toast/Toast.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>

namespace entity_picture_editor_impl {

namespace {

constexpr int SpacingInDip = 8;
constexpr long long NotAnImageToastMs = 4000;

// Built on first use and shared by all instances, so a dialog set once applies to every editor in
// the process.
ActionsView::OpenFileDialog &openFileDialog()
{
    static ActionsView::OpenFileDialog dialog;
    return dialog;
}

// The pool always lists the system-default entry first; only a camera found counts.
bool isAnyCameraPresent()
{
    for (const MediaDeviceInfo &camera : CameraPool::availableCameras()) {
        if (!camera.isDefault())
            return true;
    }
    return false;
}

} // namespace

ActionsView::ActionsView(EntityPictureEditorNeeds *needs, Model *model, QWidget *parent)
    : QWidget(parent)
    , m_needs(needs)
    , m_model(model)
{
    m_loadPictureFromDiskButton = new MButton(Glyphs::browseFiles(), this);
    m_loadPictureFromCameraButton = new MButton(Glyphs::photoCamera(), this);
    m_resetButton = new MButton(Glyphs::history(), this);
    m_deletePictureButton = new MButton(Glyphs::trashCan(), this);
    m_saveButton = new MButton(Glyphs::saveFile(), this);

    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    const QList<MButton *> buttons = {m_loadPictureFromDiskButton, m_loadPictureFromCameraButton, m_resetButton,
                                      m_deletePictureButton, m_saveButton};
    for (MButton *button : buttons)
        button->setStyle(MButtonStyleBase::global());

    // Queued because the handler opens a modal dialog with its own event loop; this way the button
    // has finished handling its click before that loop starts.
    connect(m_loadPictureFromDiskButton, &MButton::clicked, this, &ActionsView::onLoadPictureFromDiskButtonClicked,
            Qt::QueuedConnection);
    connect(m_loadPictureFromCameraButton, &MButton::clicked, this,
            &ActionsView::onLoadPictureFromCameraButtonClicked);
    // The picture model is not touched, so a newly loaded picture stays and can keep Save enabled
    // after a reset.
    connect(m_resetButton, &MButton::clicked, this, [this] {
        m_model->adjustmentsModel()->reset();
        m_model->filtersModel()->reset();
    });
    connect(m_deletePictureButton, &MButton::clicked, this, &ActionsView::onDeletePictureButtonClicked);
    connect(m_saveButton, &MButton::clicked, this, &ActionsView::saveEntityPictureRequested);
    // The loader is shared with the rest of the editor, so a failure it reports for a paste brings
    // up the toast here as well.
    connect(m_model->pictureLoader(), &PictureLoader::pictureNotLoaded, this, &ActionsView::onPictureNotLoaded);

    const DpiInfo dpi(this);
    auto *row = new QHBoxLayout(this);
    row->setSpacing(0);
    row->addWidget(m_loadPictureFromDiskButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
    row->addItem(new HSpacerItem(dpi.dipToLogicalX(SpacingInDip), row));
    row->addWidget(m_loadPictureFromCameraButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
    row->addItem(new HSpacerItem(dpi.dipToLogicalX(SpacingInDip), row));
    row->addStretch();
    row->addWidget(m_resetButton, 0, Qt::AlignRight | Qt::AlignVCenter);
    row->addItem(new HSpacerItem(dpi.dipToLogicalX(SpacingInDip), row));
    row->addWidget(m_deletePictureButton, 0, Qt::AlignRight | Qt::AlignVCenter);
    row->addItem(new HSpacerItem(dpi.dipToLogicalX(SpacingInDip), row));
    row->addWidget(m_saveButton, 0, Qt::AlignRight | Qt::AlignVCenter);
    // Needs all the buttons to exist, and sets the starting state because no model event has
    // arrived yet.
    updateControlsState();

    // Kept apart from updateControlsState, which leaves this button alone: its state depends on
    // the hardware, not on the model or the host.
    m_loadPictureFromCameraButton->setEnabled(isAnyCameraPresent());
    connect(m_model, &Model::modelEvent, this, &ActionsView::onModelEvent);
    connect(needs, &EntityPictureEditorNeeds::canUpdateEntityPictureChanged, this, &ActionsView::updateControlsState);
}

void ActionsView::setOpenFileDialog(const OpenFileDialog &dialog)
{
    // An empty function brings the platform's dialog back, since the click handler tests for one
    // before calling it.
    openFileDialog() = dialog;
}

void ActionsView::onModelEvent(const ModelEvent &event)
{
    switch (event.type()) {
    case ModelEventType::AdjustmentsChanged:
    case ModelEventType::CurrentFilterChanged:
    case ModelEventType::OriginalPictureChanged:
        updateControlsState();
        break;
    default:
        break;
    }
}

void ActionsView::updateControlsState()
{
    // Reset depends on adjustments and filter alone, while Save also counts a change in the
    // picture model. With a new picture and no adjustments, adjusted is false and isModified()
    // true, so Save is enabled and Reset is not.
    const bool adjusted = m_model->adjustmentsModel()->isModified() || m_model->filtersModel()->isModified();
    // m_needs is a QPointer and turns null if the host's object is destroyed first. canUpdate is
    // then false, which also keeps the next use of m_needs from being evaluated.
    const bool canUpdate = m_needs && m_needs->canUpdateEntityPicture();
    const PictureModel *pictures = m_model->pictureModel();
    m_resetButton->setEnabled(adjusted);
    // Looks at the picture stored by the host, not at the one being edited, so loading a file does
    // not by itself enable Delete.
    m_deletePictureButton->setEnabled(canUpdate && !m_needs->entityPicture().isNull());
    m_saveButton->setEnabled(canUpdate && (adjusted || pictures->isModified()) && !pictures->originalPicture().isNull());
    // Done on each refresh, even for a button that stays enabled, so none of these three holds the
    // keyboard focus after an edit.
    m_resetButton->clearFocus();
    m_deletePictureButton->clearFocus();
    m_saveButton->clearFocus();
}

void ActionsView::onLoadPictureFromDiskButtonClicked()
{
    const QString caption = Msg::openImage();
    const QString folder = QDir::homePath();
    const QString filter = Msg::imageFiles() + QStringLiteral(" (*.png *.jpg *.jpeg *.bmp)");
    const QString path = openFileDialog() ? openFileDialog()(caption, folder, filter)
                                          : QFileDialog::getOpenFileName(nullptr, caption, folder, filter);
    // A cancelled dialog gives an empty path, and the current picture and its edits stay as they
    // are.
    if (path.isEmpty())
        return;
    m_model->pictureLoader()->load(ImageReadTask::readFile(path), path);
}

void ActionsView::onPictureNotLoaded()
{
    Toast::popup(Msg::fileIsNoImage(), this, NotAnImageToastMs);
}

void ActionsView::onLoadPictureFromCameraButtonClicked()
{
    // Asked again because the camera may have been unplugged since the constructor enabled the
    // button.
    if (!isAnyCameraPresent()) {
        m_loadPictureFromCameraButton->setEnabled(false);
        return;
    }
    auto *dialog = new CameraDialog(m_model, this);
    dialog->setWindowTitle(Msg::cameraWindowTitle());
    PictureLoader *loader = m_model->pictureLoader();
    // The shot goes straight to setPicture, with no file to read, the same entry that a picture
    // supplied by the host takes.
    connect(dialog, &CameraDialog::imageShotFromCamera, loader, &PictureLoader::setPicture);
    OverlayWidget::showNeatly(dialog, window());
    // Relies on showNeatly having placed the dialog under an overlay, so it must come after that
    // call. If no ancestor is an overlay, the loop ends and the options are not set.
    for (QWidget *ancestor = dialog->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto *overlay = qobject_cast<OverlayWidget *>(ancestor)) {
            overlay->setMaximizePolicy(OverlayWidget::MaximizeIfSizeHintTooWide);
            overlay->setCloseOnClickOnDimmedArea(true);
            overlay->setHostedWidgetMargin(DpiInfo(this).dipToLogicalX(4));
            // Stops at the nearest overlay; one further up, which may hold the editor itself,
            // keeps its own settings.
            break;
        }
    }
}

void ActionsView::onDeletePictureButtonClicked()
{
    (new UserPictureDeleteConfirmDialog(m_needs, this))->popup();
}

} // namespace entity_picture_editor_impl
