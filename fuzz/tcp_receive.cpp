// The receive path of the TLS connection over a stream delivered in chunks: frames are
// cut and their payloads turned into messages until the first framing fault, which ends
// the connection. The first input byte
// chooses the chunk sizes; the rest is the stream.
#include "core/NetworkMessage.h"
#include "impl/TcpConnection.h"
#include "serialization/DataFrame.h"

#include <QObject>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void discardMessages(QtMsgType, const QMessageLogContext &, const QString &) {}

class FeedableConnection : public network_impl::TcpConnection
{
public:
    FeedableConnection() : TcpConnection(HostPort(), ProxySettings()) {}

    void feed(const QByteArray &bytes)
    {
        m_receiveBuffer.append(bytes);
        processReceiveBuffer();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static const bool quiet = (qInstallMessageHandler(discardMessages), true);
    (void)quiet;
    quint32 state = data[0] | 1u;
    const QByteArray stream(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const QByteArray signature(DataFrame::DataFrameSignature, DataFrame::SignatureSize);

    FeedableConnection connection;
    qsizetype messages = 0;
    QObject::connect(&connection, &network_impl::TcpConnection::incomingNetworkMessageCreated,
                     [&](std::shared_ptr<client_server_protocol::NetworkMessage> message) {
                         check(message != nullptr);
                         (void)message->toString();
                         ++messages;
                     });
    qsizetype fed = 0;
    while (fed < stream.size()) {
        state = state * 1103515245u + 12345u;
        const qsizetype chunk = qMin<qsizetype>(stream.size() - fed, 1 + (state >> 16) % 96);
        connection.feed(stream.mid(fed, chunk));
        fed += chunk;
        const QByteArray &buffer = connection.receiveBuffer();
        // What is kept is one incomplete frame at most, or the start of a signature.
        check(buffer.size() < network_impl::TcpConnection::MaxDataLength + DataFrame::HeaderSize);
        if (!buffer.contains(signature))
            check(buffer.size() < DataFrame::SignatureSize);
        else
            check(buffer.startsWith(signature));
    }
    // Every frame of a stream of whole frames is cut off.
    check(messages <= stream.size() / DataFrame::HeaderSize);
    return 0;
}
