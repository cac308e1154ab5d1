#pragma once

#include "impl/common/TransformImageTaskOptions.h"

#include <QFuture>
#include <QImage>
#include <QPromise>

#include <functional>
#include <memory>

namespace entity_picture_editor_impl {

// The steps of the pipeline, in the order they run.
enum class TransformStep {
    Filter,
    Brightness,
    Contrast,
    Saturation,
    Lightness,
    Hue,
    Rotation,
    Zoom,
    Crop,
    Scaling,
};

// One transformation of a picture on the global thread pool. Copies share the promise
// behind the future; when the last copy goes, an unfinished promise ends as cancelled,
// so a waiting future never hangs. Cancelling the future stops the work at the next step.
class TransformImageTask
{
public:
    TransformImageTask(const QImage &image, const TransformImageTaskOptions &options);

    // Starts the work and returns its future at once.
    static QFuture<QImage> execAsync(const QImage &image, const TransformImageTaskOptions &options);

    QFuture<QImage> future() const;
    // The pooled job: reports the result unless the future was cancelled.
    void executeTask();
    // The result, or a null image for a null source or a cancelled task.
    QImage makeTransformedImage() const;

    // Called on the working thread before every step that runs; nullptr for none. For
    // tests that watch the order of the steps or cancel between two of them.
    using StepObserver = std::function<void(TransformStep step, const QFuture<QImage> &future)>;
    static void setStepObserver(const StepObserver &observer);

private:
    bool beginStep(TransformStep step) const;

    QImage m_image;
    TransformImageTaskOptions m_options;
    std::shared_ptr<QPromise<QImage>> m_promise;
};

} // namespace entity_picture_editor_impl
