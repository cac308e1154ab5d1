#pragma once

#include "Network.h"
#include "RequestWatcher.h"
#include "ViewContext.h"
#include "core/Response.h"

#include <QObject>

#include <functional>
#include <optional>

namespace permissions_dialog_impl {

// The layer a table column sent, kept on view until the local data holds it or the request
// fails, so that a second edit builds on the first instead of undoing it.
template<typename Permissions>
class SentLayer
{
public:
    // What the column shows: the layer on its way, else the stored one. Once the stored
    // layer is the one sent, the change has arrived.
    Permissions shown(const Permissions &stored)
    {
        if (m_sent == stored)
            m_sent.reset();
        return m_sent.value_or(stored);
    }

    // Sends the request for the layer; a refusal, a time-out or a request never sent gives
    // the stored layer back to view (reload runs then).
    void send(const client_server_protocol::Request &request, const Permissions &sent, ViewContext *viewContext,
              QObject *receiver, std::function<void()> reload)
    {
        m_sent = sent;
        RequestWatcher *watcher = viewContext->network()->sendUserTriggeredRequest(request, receiver);
        const auto dropSent = [this, sent, reload] {
            if (m_sent == sent)
                m_sent.reset();
            reload();
        };
        RequestWatcher::follow(
            watcher, receiver,
            [dropSent](const client_server_protocol::Response &response) {
                if (response.error().hasError())
                    dropSent();
            },
            dropSent);
    }

private:
    std::optional<Permissions> m_sent;
};

} // namespace permissions_dialog_impl
