// Remote-control input events from viewers, as a sharer reads them. An accepted event
// must write back to bytes that read as an event writing the same bytes.
#include "screen_remote_control/RemoteViewerInputEvent.h"

#include <QtGlobal>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void ignoreMessage(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool quiet = (qInstallMessageHandler(ignoreMessage), true);
    (void)quiet;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::unique_ptr<RemoteViewerInputEvent> event(RemoteViewerInputEvent::createFromByteArray(bytes));
    if (!event)
        return 0;
    const QByteArray written = event->toByteArray();
    const std::unique_ptr<RemoteViewerInputEvent> again(RemoteViewerInputEvent::createFromByteArray(written));
    check(again != nullptr);
    check(again->type() == event->type());
    check(again->toByteArray() == written);
    (void)event->toString();
    return 0;
}
