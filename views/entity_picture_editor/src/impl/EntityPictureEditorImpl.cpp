/*
 * Joins the model, the pictures controller and the visible content into one window, and handles
 * what concerns the window as a whole: clipboard keys and closing. Pictures come in through the
 * model's loader, and saves go out through the controller, whether asked for by the actions row or
 * by the question about unsaved changes. That question is answered asynchronously, so a close with
 * pending edits is refused first and completed later by deleting the window.
 */
#include "impl/EntityPictureEditorImpl.h"

#include "EntityPictureEditorNeeds.h"
#include "impl/CentralWidget.h"
#include "impl/PictureView.h"
#include "impl/PicturesController.h"
#include "impl/common/Msg.h"
#include "impl/model/AdjustmentsModel.h"
#include "impl/model/FiltersModel.h"
#include "impl/model/Model.h"
#include "impl/model/PictureLoader.h"
#include "impl/model/PictureModel.h"

#include "dpi/DpiInfo.h"
#include "misc/MimeUtil.h"
#include "widgets/button/MAction.h"
#include "widgets/unsaved_changes/UnsavedChangesGuard.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QVBoxLayout>

namespace entity_picture_editor_impl {

EntityPictureEditorImpl::EntityPictureEditorImpl(EntityPictureEditorNeeds *needs, QWidget *parent)
    : EntityPictureEditor(parent)
    , m_needs(needs)
{
    setWindowTitle(Msg::userPictureEditor());
    // Comes first because the controller and the central widget both take the model.
    m_model = new Model(this);
    m_picturesController = new PicturesController(needs, m_model, this, this);
    m_centralWidget = new CentralWidget(needs, m_model, this);
    connect(m_centralWidget, &CentralWidget::saveEntityPictureRequested, m_picturesController,
            &PicturesController::saveEntityPictureAsync);

    setFocusProxy(m_centralWidget);
    // Set after the proxy, so that Qt passes the policy on to the central widget. Keys that the
    // focused child ignores travel up the parents to keyPressEvent here.
    setFocusPolicy(Qt::ClickFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_centralWidget);
}

QSize EntityPictureEditorImpl::sizeHint() const
{
    return DpiInfo(this).dipToLogicalSize(940, 540);
}

void EntityPictureEditorImpl::setEntityPicture(const QImage &image)
{
    m_model->pictureLoader()->setPicture(image);
}

void EntityPictureEditorImpl::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        const QMimeData *data = QApplication::clipboard()->mimeData();
        if (data && MimeUtil::containsImage(data))
            m_model->pictureLoader()->load(PictureView::mimeDataToImage(data));
    } else if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)) {
        // Puts the edited picture on the clipboard, not the original. Cut does the same as Copy
        // and leaves the picture in the editor.
        QApplication::clipboard()->setImage(m_model->pictureModel()->editedPicture());
    }
    EntityPictureEditor::keyPressEvent(event);
}

void EntityPictureEditorImpl::closeEvent(QCloseEvent *event)
{
    // The save is already under way, and the models may still count as modified, so asking again
    // would be pointless.
    if (m_closingAfterSave) {
        EntityPictureEditor::closeEvent(event);
        return;
    }
    const bool modified = m_model->pictureModel()->isModified() || m_model->adjustmentsModel()->isModified()
                          || m_model->filtersModel()->isModified();
    if (!modified) {
        EntityPictureEditor::closeEvent(event);
        return;
    }
    // Refused before asking, because popup() leaves the answer to the done signal, which arrives
    // after this handler has returned.
    event->ignore();
    // The QPointer clears itself when the box is destroyed, so a repeated close shows no second
    // box while one exists, yet can ask again later.
    if (m_unsavedChangesBox)
        return;
    m_unsavedChangesBox = new UnsavedChangesBox(this);
    // Without the right to change the picture, the only way out is to discard.
    m_unsavedChangesBox->saveAction()->setVisible(m_needs->canUpdateEntityPicture());
    connect(m_unsavedChangesBox, &UnsavedChangesBox::done, this, &EntityPictureEditorImpl::onUnsavedChangesAnswered);
    m_unsavedChangesBox->popup();
}

void EntityPictureEditorImpl::onUnsavedChangesAnswered(bool save)
{
    if (!save) {
        // Calling close() instead would end up at the question again, as the edits are still in
        // the models.
        deleteLater();
        return;
    }
    // The window goes at once; it is deleted once the picture has reached the host.
    m_closingAfterSave = true;
    hide();
    // Deletion waits for the callback because the controller and the model are children of this
    // window and would go with it.
    m_picturesController->saveEntityPicture([this] { deleteLater(); });
}

} // namespace entity_picture_editor_impl
