#include "impl/common/FutureContinuation.h"

#include <QFutureWatcher>

namespace entity_picture_editor_impl {

void FutureContinuation::whenFinished(const QFuture<QImage> &future, QObject *context,
                                      const std::function<void(const QFuture<QImage> &)> &function)
{
    // The watcher dies with the context, and with it the call.
    auto *watcher = new QFutureWatcher<QImage>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, function] {
        watcher->deleteLater();
        function(watcher->future());
    });
    watcher->setFuture(future);
}

} // namespace entity_picture_editor_impl
