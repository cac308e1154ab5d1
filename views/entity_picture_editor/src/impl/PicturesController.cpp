/*
 * Turns model events into image transformations and puts their results back into the model. A new
 * original resets adjustments and filter and renders everything; a crop change renders the
 * previews only, and a colour or filter change only the edited picture. Each request takes a
 * rising id, cancels what is pending in its own list and, when finished, drops results older than
 * itself. Saving renders the original afresh with the current settings and hands the image to the
 * host, checking the permission both before and after the work.
 */
#include "impl/PicturesController.h"

#include "EntityPictureEditorNeeds.h"
#include "impl/common/FutureContinuation.h"
#include "impl/common/TransformImageTask.h"
#include "impl/model/AdjustmentModel.h"
#include "impl/model/AdjustmentsModel.h"
#include "impl/model/FilterModel.h"
#include "impl/model/FiltersModel.h"
#include "impl/model/Model.h"
#include "impl/model/PictureModel.h"

#include "dpi/DpiInfo.h"

#include <QDebug>
#include <QWidget>

#include <cmath>

namespace entity_picture_editor_impl {

namespace {

constexpr int FilterPreviewSizeInDip = 80;

// A future can finish without a result, and asking it for one would then be invalid; a null image
// stands for that case.
QImage resultOf(const QFuture<QImage> &future)
{
    return future.resultCount() > 0 ? future.result() : QImage();
}

} // namespace

PicturesController::PicturesController(EntityPictureEditorNeeds *needs, Model *model, QWidget *widget,
                                       QObject *parent)
    : QObject(parent)
    , m_needs(needs)
    , m_model(model)
    , m_widget(widget)
{
    connect(m_needs, &EntityPictureEditorNeeds::entityPictureUpdated, this, &PicturesController::reloadUserPicture);
    // Connected before the first load, so that the events caused by the load below already start
    // the rendering.
    connect(m_model, &Model::modelEvent, this, &PicturesController::onModelEvent);
    reloadUserPicture();
}

// Resets adjustments and filter directly as well, so they return to their start values even if the
// new picture brings no change event.
void PicturesController::reloadUserPicture()
{
    m_model->pictureModel()->resetOriginalPicture(m_needs->entityPicture());
    m_model->adjustmentsModel()->reset();
    m_model->filtersModel()->reset();
}

void PicturesController::onModelEvent(const ModelEvent &event)
{
    switch (event.type()) {
    case ModelEventType::AdjustmentsChanged:
        handle(static_cast<const AdjustmentsChangedModelEvent &>(event));
        break;
    case ModelEventType::CurrentFilterChanged:
        handle(static_cast<const CurrentFilterChangedModelEvent &>(event));
        break;
    case ModelEventType::OriginalPictureChanged:
        handle(static_cast<const OriginalPictureChangedModelEvent &>(event));
        break;
    case ModelEventType::EditedPictureCropAreaChanged:
        handle(static_cast<const EditedPictureCropAreaChangedModelEvent &>(event));
        break;
    default:
        break;
    }
}

void PicturesController::handle(const AdjustmentsChangedModelEvent &event)
{
    // The previews depend on rotation, zoom and crop but not on the colour adjustments, so moving
    // brightness, for example, renders one picture instead of one per filter as well.
    if (event.newSnapshot.rotation != event.oldSnapshot.rotation || event.newSnapshot.zoom != event.oldSnapshot.zoom)
        refreshFilterPictures();
    refreshEditedPicture();
}

void PicturesController::handle(const CurrentFilterChangedModelEvent &)
{
    // The previews stay as they are, since each shows its own filter whichever is selected.
    refreshEditedPicture();
}

void PicturesController::handle(const OriginalPictureChangedModelEvent &)
{
    // The resets come first so that the new picture is not rendered with the old settings. The
    // explicit refreshes are needed because resetting values that are already at their defaults
    // may send no event.
    m_model->adjustmentsModel()->reset();
    m_model->filtersModel()->reset();
    refreshEditedPicture();
    refreshFilterPictures();
}

void PicturesController::handle(const EditedPictureCropAreaChangedModelEvent &)
{
    refreshFilterPictures();
}

void PicturesController::refreshEditedPicture()
{
    // Cancelled before the null test too; otherwise an older rendering could arrive later and
    // replace the empty picture.
    m_editedPictureTaskResults.canselAndClearAllAsyncTaskResults();
    const QImage &original = m_model->pictureModel()->originalPicture();
    if (original.isNull()) {
        m_model->pictureModel()->setEditedPicture(QImage());
        return;
    }
    const AdjustmentsSnapshot adjustments = m_model->adjustmentsModel()->adjustmentsSnapshot();
    // No crop area is set: the whole picture is rendered, so the view can move it under the frame
    // without a new transformation.
    TransformImageTaskOptions options;
    options.filterId = m_model->filtersModel()->currentFilter();
    options.rotation = adjustments.rotation;
    options.zoom = adjustments.zoom;
    options.brightness = adjustments.brightness;
    options.contrast = adjustments.contrast;
    options.saturation = adjustments.saturation;
    options.lightness = adjustments.lightness;
    options.hue = adjustments.hue;

    // All kinds of task share this counter, so within any list a smaller id means an older
    // request.
    const qint64 id = m_nextTaskId++;
    const QFuture<QImage> future = TransformImageTask::execAsync(original, options);
    FutureContinuation::whenFinished(future, this, [this, id](const QFuture<QImage> &done) {
        if (done.isCanceled())
            return;
        m_editedPictureTaskResults.canselAndRemoveAsyncTaskResultsPreviousToTask(id);
        m_model->pictureModel()->setEditedPicture(resultOf(done));
    });
    m_editedPictureTaskResults.appendAsyncTaskResult(id, future);
}

AsyncTaskResultsList PicturesController::filterPictureTaskResults(FilterId filterId) const
{
    return m_filterPictureTaskResults.value(filterId);
}

void PicturesController::refreshFilterPictures()
{
    // Each filter has its own list. In a shared one, the filter with the highest id could finish
    // first and discard the results of the others as outdated.
    for (FilterId filterId : FilterId::all())
        m_filterPictureTaskResults[filterId].canselAndClearAllAsyncTaskResults();

    const QImage &original = m_model->pictureModel()->originalPicture();
    const QRect &cropArea = m_model->pictureModel()->editedPictureCropArea();
    if (original.isNull() || !cropArea.isValid()) {
        for (FilterId filterId : FilterId::all())
            m_model->filtersModel()->getFilterModelByFilterEnum(filterId)->setImage(QImage());
        return;
    }

    const DpiInfo dpi(m_widget);
    const QSize logical = dpi.dipToLogicalSize(FilterPreviewSizeInDip);
    // Previews are rendered in device pixels to stay sharp: 80 logical pixels at a device pixel
    // ratio of 1.5 give 120.
    const QSize targetSize(int(std::round(logical.width() * dpi.m_devicePixelRatio)),
                           int(std::round(logical.height() * dpi.m_devicePixelRatio)));
    const AdjustmentsModel *adjustments = m_model->adjustmentsModel();
    for (FilterId filterId : FilterId::all()) {
        // Brightness, contrast, saturation, lightness and hue keep their defaults here, so a
        // preview shows the filter's effect alone.
        TransformImageTaskOptions options;
        options.cropArea = cropArea;
        options.targetSize = targetSize;
        options.filterId = filterId;
        options.rotation = adjustments->getAdjustmentModel(AdjustmentType::Rotation)->value();
        options.zoom = adjustments->getAdjustmentModel(AdjustmentType::Zoom)->value();

        const qint64 id = m_nextTaskId++;
        const QFuture<QImage> future = TransformImageTask::execAsync(original, options);
        FutureContinuation::whenFinished(future, this, [this, id, filterId](const QFuture<QImage> &done) {
            if (done.isCanceled())
                return;
            m_filterPictureTaskResults[filterId].canselAndRemoveAsyncTaskResultsPreviousToTask(id);
            m_model->filtersModel()->getFilterModelByFilterEnum(filterId)->setImage(resultOf(done));
        });
        m_filterPictureTaskResults[filterId].appendAsyncTaskResult(id, future);
    }
}

// Unlike the options for the edited picture these include the crop area, and unlike those for the
// previews they set no target size. The values are copied now, so later edits do not affect a save
// already running.
TransformImageTaskOptions PicturesController::makeTransformImageTaskOptionsForPictureSaving() const
{
    const AdjustmentsSnapshot adjustments = m_model->adjustmentsModel()->adjustmentsSnapshot();
    TransformImageTaskOptions options;
    options.cropArea = m_model->pictureModel()->editedPictureCropArea();
    options.filterId = m_model->filtersModel()->currentFilter();
    options.rotation = adjustments.rotation;
    options.zoom = adjustments.zoom;
    options.brightness = adjustments.brightness;
    options.contrast = adjustments.contrast;
    options.saturation = adjustments.saturation;
    options.lightness = adjustments.lightness;
    options.hue = adjustments.hue;
    return options;
}

bool PicturesController::canSave() const
{
    if (!m_needs->canUpdateEntityPicture()) {
        qWarning() << "Not saving the picture: the user may not change it";
        return false;
    }
    // Removing the stored picture is the delete button's alone.
    if (m_model->pictureModel()->originalPicture().isNull()) {
        qWarning() << "Not saving the picture: there is none";
        return false;
    }
    return true;
}

void PicturesController::handOver(const QImage &image)
{
    // A failed transformation must not reach the host as an empty picture.
    if (image.isNull()) {
        qWarning() << "Not saving the picture: the transformation gave none";
        return;
    }
    // The permission may have been withdrawn while the picture was made.
    if (!m_needs->canUpdateEntityPicture()) {
        qWarning() << "Not saving the picture: the user may not change it";
        return;
    }
    m_needs->updateEntityPicture(image);
}

void PicturesController::saveEntityPictureAsync()
{
    // Comes before the check, so a save that is refused still drops the one pending before it.
    m_saveTaskResults.canselAndClearAllAsyncTaskResults();
    if (!canSave())
        return;
    const qint64 id = m_nextTaskId++;
    const QFuture<QImage> future = TransformImageTask::execAsync(m_model->pictureModel()->originalPicture(),
                                                                 makeTransformImageTaskOptionsForPictureSaving());
    FutureContinuation::whenFinished(future, this, [this, id](const QFuture<QImage> &done) {
        if (done.isCanceled())
            return;
        m_saveTaskResults.canselAndRemoveAsyncTaskResultsPreviousToTask(id);
        handOver(resultOf(done));
    });
    m_saveTaskResults.appendAsyncTaskResult(id, future);
}

// When saving is refused, `done` runs before this method returns, so the caller must be ready for
// that. Otherwise it runs from the continuation, which is bound to this controller: the controller
// has to live until then, or `done` is not called. The future is not added to m_saveTaskResults,
// so a later saveEntityPictureAsync() does not cancel it.
void PicturesController::saveEntityPicture(const std::function<void()> &done)
{
    m_saveTaskResults.canselAndClearAllAsyncTaskResults();
    if (!canSave()) {
        done();
        return;
    }
    const QFuture<QImage> future = TransformImageTask::execAsync(m_model->pictureModel()->originalPicture(),
                                                                 makeTransformImageTaskOptionsForPictureSaving());
    FutureContinuation::whenFinished(future, this, [this, done](const QFuture<QImage> &finished) {
        // Cancelling skips only the hand-over; `done` still runs, and after it, so that a closing
        // window neither waits forever nor closes too early.
        if (!finished.isCanceled())
            handOver(resultOf(finished));
        done();
    });
}

} // namespace entity_picture_editor_impl
