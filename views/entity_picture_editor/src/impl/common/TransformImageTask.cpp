/*
 * Runs a picture through a fixed chain of optional steps on the global thread pool: filter, colour
 * adjustments, rotation, zoom, crop and scaling. execAsync queues a copy of the task and returns
 * its future; executeTask handles the promise, and makeTransformedImage does the work. Before each
 * requested step beginStep informs the observer and looks for a cancellation, so a cancelled task
 * stops between steps, not inside one. An option without a value skips its step, and the observer
 * hears nothing of it.
 */
#include "impl/common/TransformImageTask.h"

#include "impl/common/AdjustmentsApplyer.h"
#include "impl/common/FiltersApplyer.h"

#include "ExecutionMonitor.h"

#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QThreadPool>

namespace entity_picture_editor_impl {

namespace {

struct AdjustmentStep
{
    TransformStep step;
    // A pointer to member names the option to read, so one loop can serve all the adjustments.
    std::optional<int> TransformImageTaskOptions::*value;
    AdjustmentType type;
    bool changesColours;
};

// The adjustment steps between the filter and the crop, in pipeline order.
const AdjustmentStep adjustmentSteps[] = {
    {TransformStep::Brightness, &TransformImageTaskOptions::brightness, AdjustmentType::Brightness, true},
    {TransformStep::Contrast, &TransformImageTaskOptions::contrast, AdjustmentType::Contrast, true},
    {TransformStep::Saturation, &TransformImageTaskOptions::saturation, AdjustmentType::Saturation, true},
    {TransformStep::Lightness, &TransformImageTaskOptions::lightness, AdjustmentType::Lightness, true},
    {TransformStep::Hue, &TransformImageTaskOptions::hue, AdjustmentType::Hue, true},
    {TransformStep::Rotation, &TransformImageTaskOptions::rotation, AdjustmentType::Rotation, false},
    {TransformStep::Zoom, &TransformImageTaskOptions::zoom, AdjustmentType::Zoom, false},
};

// Guards stepObserver, which pool threads read while another thread may replace it.
QMutex observerMutex;
TransformImageTask::StepObserver stepObserver;

// The colour filters read and write 32-bit ARGB pixels; other formats are converted once,
// before the first step that changes colours.
void prepareForColours(QImage *image)
{
    if (image->format() != QImage::Format_ARGB32)
        image->convertTo(QImage::Format_ARGB32);
}

// The covered part of the picture at its place in the area, black elsewhere.
QImage cropped(const QImage &image, const QRect &area)
{
    // Null when the area is empty or memory runs out; a painter could not work on it.
    QImage result(area.size(), QImage::Format_ARGB32_Premultiplied);
    if (result.isNull())
        return result;
    result.fill(Qt::black);
    // Example: a 100 x 80 picture and a 50 x 50 area at (-10, 0) share 40 x 50 pixels at (0, 0).
    // They are drawn at (10, 0), which leaves a black strip 10 pixels wide on the left.
    const QRect covered = image.rect() & area;
    if (!covered.isEmpty()) {
        QPainter painter(&result);
        painter.setClipRect(result.rect());
        // Source replaces the black instead of blending with it, so transparent pixels of the
        // picture stay transparent.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(covered.topLeft() - area.topLeft(), image, covered);
    }
    return result;
}

} // namespace

TransformImageTask::TransformImageTask(const QImage &image, const TransformImageTaskOptions &options)
    : m_image(image)
    , m_options(options)
    , m_promise(std::make_shared<QPromise<QImage>>())
{
}

QFuture<QImage> TransformImageTask::execAsync(const QImage &image, const TransformImageTaskOptions &options)
{
    TransformImageTask task(image, options);
    QFuture<QImage> future = task.future();
    // The job holds its own copy of the task, because the local one is gone when this function
    // returns; both share one promise.
    QThreadPool::globalInstance()->start(
        [task]() mutable { ExecutionMonitor::execute([&task] { task.executeTask(); }); }, 0);
    return future;
}

QFuture<QImage> TransformImageTask::future() const
{
    return m_promise->future();
}

void TransformImageTask::executeTask()
{
    // Cancelled while still queued: the promise is never started, and its destruction ends the
    // future as cancelled.
    if (m_promise->isCanceled())
        return;
    m_promise->start();
    const QImage image = makeTransformedImage();
    // Keeps the null image of an interrupted run from being reported as a result.
    if (!m_promise->isCanceled())
        m_promise->addResult(image);
    m_promise->finish();
}

QImage TransformImageTask::makeTransformedImage() const
{
    if (m_image.isNull())
        return QImage();
    // Shares the pixels until a step writes to them, so m_image is not changed.
    QImage image = m_image;

    if (m_options.filterId) {
        if (!beginStep(TransformStep::Filter))
            return QImage();
        if (FiltersApplyer::isEffective(*m_options.filterId)) {
            prepareForColours(&image);
            FiltersApplyer::applyFilter(&image, *m_options.filterId);
        }
    }
    for (const AdjustmentStep &step : adjustmentSteps) {
        const std::optional<int> &value = m_options.*step.value;
        if (!value)
            continue;
        if (!beginStep(step.step))
            return QImage();
        // Tested after beginStep, so the observer also hears of a neutral step, but before the
        // conversion, which such a step does not need.
        if (*value == AdjustmentsApplyer::neutralValue(step.type))
            continue;
        if (step.changesColours)
            prepareForColours(&image);
        AdjustmentsApplyer::applyAdjustment(step.type, *value, &image);
    }
    if (m_options.cropArea) {
        if (!beginStep(TransformStep::Crop))
            return QImage();
        // The area is measured in the picture as rotation and zoom left it; one that equals the
        // whole picture needs no copy.
        if (*m_options.cropArea != image.rect())
            image = cropped(image, *m_options.cropArea);
    }
    if (m_options.targetSize) {
        if (!beginStep(TransformStep::Scaling))
            return QImage();
        // The proportions are not kept: a 200 x 100 picture with a 64 x 64 target is squeezed to
        // exactly that size.
        if (image.size() != *m_options.targetSize)
            image = image.scaled(*m_options.targetSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

void TransformImageTask::setStepObserver(const StepObserver &observer)
{
    QMutexLocker locker(&observerMutex);
    stepObserver = observer;
}

bool TransformImageTask::beginStep(TransformStep step) const
{
    // Copied under the lock and called outside it, so that an observer may itself call
    // setStepObserver without a deadlock, and a slow one does not hold up other tasks.
    StepObserver observer;
    {
        QMutexLocker locker(&observerMutex);
        observer = stepObserver;
    }
    if (observer)
        observer(step, m_promise->future());
    // Read after the observer has run, so a cancellation made there through the future still
    // prevents this step.
    return !m_promise->isCanceled();
}

} // namespace entity_picture_editor_impl
