/*
 * Reads pictures in the background: both entry points pack their input into a function, and run
 * executes it on a pool thread and reports through a promise.
 */
#include "impl/common/ImageReadTask.h"

#include "image/ImageUtil.h"

#include "ExecutionMonitor.h"

#include <QPromise>
#include <QThreadPool>

#include <functional>
#include <memory>

namespace entity_picture_editor_impl {

namespace {

QFuture<QImage> run(std::function<QImage()> read)
{
    // An unfinished promise ends as cancelled when the job goes, also after an exception.
    auto promise = std::make_shared<QPromise<QImage> >();
    QFuture<QImage> future = promise->future();
    // QPromise can only be moved; the shared pointer keeps the job copyable, as a std::function
    // has to be.
    QThreadPool::globalInstance()->start([promise, read = std::move(read)] {
        ExecutionMonitor::execute([&] {
            if (promise->isCanceled())
                return;
            promise->start();
            const QImage image = read();
            // Asked again because a read in progress cannot be interrupted; a picture cancelled
            // meanwhile is dropped.
            if (!promise->isCanceled())
                promise->addResult(image);
            promise->finish();
        });
    });
    return future;
}

} // namespace

QFuture<QImage> ImageReadTask::readFile(const QString &path)
{
    // The path is captured by value, since the job may run after this call has returned.
    return run([path] { return ImageUtil::loadWithAutoTransform(path, QByteArray()); });
}

QFuture<QImage> ImageReadTask::decode(const QByteArray &data)
{
    return run([data] { return ImageUtil::loadWithAutoTransform(data, QByteArray()); });
}

} // namespace entity_picture_editor_impl
