#pragma once

#include <QFuture>
#include <QImage>

#include <functional>

class QObject;

namespace entity_picture_editor_impl {

// Runs a function on the context's thread once a picture's future has finished,
// cancelled or not, unless the context is gone by then. Stands in for QFuture::then with
// a context object, which in Qt 6.4 asserts when the context dies before the future ends.
class FutureContinuation
{
public:
    FutureContinuation() = delete;

    static void whenFinished(const QFuture<QImage> &future, QObject *context,
                             const std::function<void(const QFuture<QImage> &)> &function);
};

} // namespace entity_picture_editor_impl
