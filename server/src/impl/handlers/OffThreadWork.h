#pragma once

#include "impl/ClientConnection.h"
#include "impl/MessageHandlerTable.h"
#include "impl/ServerCore.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <type_traits>
#include <utility>

namespace ombrix_server_impl {

// Runs slow work (a password hash) on the server's worker pool and hands its result to
// done(core, connection, result) on the server's thread, while the connection that asked
// still exists.
template<typename Work, typename Done>
void runOffThreadThen(HandlerContext &context, Work work, Done done)
{
    using Result = std::invoke_result_t<Work>;
    ServerCore *core = &context.core;
    auto *watcher = new QFutureWatcher<Result>(core);
    const QPointer<ClientConnection> connection(&context.connection);
    QObject::connect(watcher, &QFutureWatcherBase::finished, core, [core, watcher, connection, done] {
        watcher->deleteLater();
        if (connection)
            done(*core, *connection, watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(core->workerPool(), std::move(work)));
}

} // namespace ombrix_server_impl
