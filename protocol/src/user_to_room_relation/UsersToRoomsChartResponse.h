/*
 * Answers a chart request with either a full chart or the null chart, which tells the client to
 * keep the one it has. The nested serializer gives the null chart a wire form of its own, so both
 * outcomes fit in the same single element.
 */
#pragma once

#include "core/Message.h"
#include "serializers/NetworkMessageUtil.h"

#include "UsersToRoomsChart.h"

namespace client_server_protocol {

// The users-to-rooms chart of the sender; the null chart when the client's chart is
// current. No error element.
class UsersToRoomsChartResponse : public Message<UsersToRoomsChartResponse, Response>
{
    OMBRIX_MESSAGE(UsersToRoomsChartResponse)

public:
    // Leaves the error element off the wire, so the constructor below hands the base an empty
    // ResponseError.
    static constexpr bool kErrorOnWire = false;

    UsersToRoomsChartResponse() = default;
    UsersToRoomsChartResponse(int requestId, const UsersToRoomsChart &chart)
        : Message(requestId, ResponseError()), m_chart(chart)
    {
    }

    const UsersToRoomsChart &chart() const { return m_chart; }

    // The null chart travels as empty bytes.
    struct ChartSerializer
    {
        static QByteArray toByteArray(const UsersToRoomsChart &chart)
        {
            // This test comes before the general writer so that a null chart becomes zero bytes,
            // the one form that fromByteArray turns back into a null chart.
            if (chart.isNull())
                return QByteArray();
            return client_server_protocol_impl::NetworkMessageUtil::toByteArray(chart);
        }
        static bool fromByteArray(const QByteArray &bytes, UsersToRoomsChart *chart)
        {
            // Empty bytes are a valid answer and not a failed read, hence true. For other bytes
            // the parser's own result decides.
            if (bytes.isEmpty()) {
                *chart = UsersToRoomsChart();
                return true;
            }
            return client_server_protocol_impl::NetworkMessageUtil::fromByteArray(bytes, chart);
        }
    };

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_chart, Serialized<UsersToRoomsChart, ChartSerializer>).withLabel("m_chart.toString()"))

private:
    UsersToRoomsChart m_chart;
};

} // namespace client_server_protocol
