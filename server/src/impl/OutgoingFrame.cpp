#include "impl/OutgoingFrame.h"

#include "ServerErrorEvent.h"
#include "ServerOptions.h"
#include "core/NetworkMessage.h"
#include "core/Response.h"
#include "core/registry/MessageClass.h"
#include "impl/MemoryBudget.h"
#include "serialization/DataFrame.h"

#include <QDebug>

namespace ombrix_server_impl {

namespace csp = client_server_protocol;

namespace {

constexpr int FrameLimit = ombrix_server::ServerOptions::MaxFramePayloadLength;

// What goes out in place of a response that does not fit.
std::unique_ptr<csp::NetworkMessage> substituteFor(const csp::Response &response)
{
    const QString reason = QStringLiteral("The answer is too large to send.");
    const csp::NetworkMessageType type = response.type();
    if (type.requestType().hasErrorResponse()) {
        const csp::registry::MessageClass *messageClass = csp::registry::findMessageClass(type);
        if (messageClass && messageClass->createErrorResponse)
            return std::unique_ptr<csp::NetworkMessage>(
                messageClass->createErrorResponse(response.requestId(), csp::ResponseError(reason)));
    }
    return std::make_unique<csp::ServerErrorEvent>(
        QStringLiteral("The answer to request %1 is too large to send.").arg(response.requestId()));
}

} // namespace

OutgoingFrame::OutgoingFrame(QByteArray bytes, std::shared_ptr<MemoryBudget> budget)
    : m_bytes(std::move(bytes)), m_budget(std::move(budget))
{
    if (m_budget)
        m_budget->add(m_bytes.size());
}

OutgoingFrame::~OutgoingFrame()
{
    if (m_budget)
        m_budget->release(m_bytes.size());
}

QByteArray encodePayloadWithinLimit(const csp::NetworkMessage &message)
{
    QByteArray payload = message.toByteArray(true);
    if (payload.size() <= FrameLimit)
        return payload;
    qWarning().noquote() << message.type().name() << "of" << payload.size() << "bytes exceeds the frame limit of"
                         << FrameLimit << "bytes and is not sent";
    if (!message.isResponse())
        return QByteArray();
    const std::unique_ptr<csp::NetworkMessage> substitute =
        substituteFor(static_cast<const csp::Response &>(message));
    payload = substitute ? substitute->toByteArray(true) : QByteArray();
    return payload.size() <= FrameLimit ? payload : QByteArray();
}

SharedFrame encodeFrame(const csp::NetworkMessage &message, const std::shared_ptr<MemoryBudget> &budget)
{
    const QByteArray payload = encodePayloadWithinLimit(message);
    if (payload.isEmpty())
        return nullptr;
    return std::make_shared<const OutgoingFrame>(DataFrame(payload).toByteArray(), budget);
}

} // namespace ombrix_server_impl
