/*
 * Turns messages into the encoded frames that connections send, holding each payload to the frame
 * limit first. encodeFrame asks encodePayloadWithinLimit for the bytes, which in turn falls back
 * on errorAnswer when a response is too large. The result is wrapped in a shared frame that books
 * its size in the memory budget for as long as it lives.
 */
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

} // namespace

std::unique_ptr<csp::NetworkMessage> errorAnswer(csp::NetworkMessageType responseType, int requestId,
                                                 const QString &reason)
{
    // Falls through to the event below when the registry has no class for the type or the class
    // has no factory, so the requester still gets an answer.
    if (responseType.requestType().hasErrorResponse()) {
        const csp::registry::MessageClass *messageClass = csp::registry::findMessageClass(responseType);
        if (messageClass && messageClass->createErrorResponse)
            return std::unique_ptr<csp::NetworkMessage>(
                messageClass->createErrorResponse(requestId, csp::ResponseError(reason)));
    }
    return std::make_unique<csp::ServerErrorEvent>(QStringLiteral("Request %1: %2").arg(requestId).arg(reason));
}

OutgoingFrame::OutgoingFrame(QByteArray bytes, std::shared_ptr<MemoryBudget> budget,
                             csp::NetworkMessageType responseType, int requestId)
    : m_bytes(std::move(bytes)), m_budget(std::move(budget)), m_responseType(responseType), m_requestId(requestId)
{
    // The bytes never change after construction and the frame can't be copied, so the destructor
    // releases exactly what is added here. The shared pointer keeps the budget alive until then.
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
    const auto &response = static_cast<const csp::Response &>(message);
    const std::unique_ptr<csp::NetworkMessage> substitute =
        errorAnswer(response.type(), response.requestId(), QStringLiteral("The answer is too large to send."));
    payload = substitute ? substitute->toByteArray(true) : QByteArray();
    // The substitute is measured once more but not replaced again, so an oversized error answer
    // ends as empty bytes rather than in recursion.
    return payload.size() <= FrameLimit ? payload : QByteArray();
}

SharedFrame encodeFrame(const csp::NetworkMessage &message, const std::shared_ptr<MemoryBudget> &budget)
{
    const QByteArray payload = encodePayloadWithinLimit(message);
    if (payload.isEmpty())
        return nullptr;
    if (!message.isResponse())
        return std::make_shared<const OutgoingFrame>(DataFrame(payload).toByteArray(), budget);
    // The frame carries the original response's type and request id even when its payload is the
    // substitute error or event, so it still counts as the answer to that request.
    const auto &response = static_cast<const csp::Response &>(message);
    return std::make_shared<const OutgoingFrame>(DataFrame(payload).toByteArray(), budget, response.type(),
                                                 response.requestId());
}

} // namespace ombrix_server_impl
