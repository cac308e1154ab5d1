/*
 * Passes user pictures to the picture model while letting only the newest request take effect.
 * Every accepted picture or load raises the generation number, and a finished load compares the
 * number it captured with the current one before it touches any state.
 */
#include "impl/model/PictureLoader.h"

#include "impl/common/FutureContinuation.h"

#include "impl/model/Model.h"
#include "impl/model/PictureModel.h"

namespace entity_picture_editor_impl {

PictureLoader::PictureLoader(Model *model, QObject *parent)
    : QObject(parent)
    , m_model(model)
{
}

void PictureLoader::setPicture(const QImage &image)
{
    // Returns before the cancel, so a null picture leaves a running load undisturbed.
    if (image.isNull())
        return;
    m_pending.cancel();
    ++m_generation;
    m_loading = false;
    m_model->pictureModel()->setOriginalPicture(image);
}

void PictureLoader::load(const QFuture<QImage> &picture, const QString &fileNameToReport)
{
    m_pending.cancel();
    m_pending = picture;
    const quint64 generation = ++m_generation;
    m_loading = true;
    const auto finish = [this, generation, fileNameToReport](const QImage &image) {
        // With load 1 replaced by load 2, the late end of 1 stops here: no picture, no failure
        // report, and isLoading stays true for 2.
        if (generation != m_generation)
            return;
        // Cleared first, so receivers of the picture event already see isLoading as false.
        m_loading = false;
        m_pending = QFuture<QImage>();
        if (!image.isNull())
            m_model->pictureModel()->setOriginalPicture(image);
        else if (!fileNameToReport.isEmpty())
            emit pictureNotLoaded(fileNameToReport);
    };
    // A load that ends without a result (a failed or cancelled decoding) ends as a null picture.
    FutureContinuation::whenFinished(m_pending, this, [finish](const QFuture<QImage> &done) {
        finish(!done.isCanceled() && done.resultCount() > 0 ? done.result() : QImage());
    });
}

} // namespace entity_picture_editor_impl
