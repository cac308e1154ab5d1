#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Whether the session named by an InitConnectionRequest is still logged in. Carries no
// ResponseError on the wire: an error response writes StatusUnknownError.
class InitConnectionResponse : public Message<InitConnectionResponse, Response>
{
    OMBRIX_MESSAGE(InitConnectionResponse)

public:
    // There is no 2.
    enum Status : signed char {
        StatusIsLoggedIn = 0,
        StatusLoginRequired = 1,
        StatusUnknownError = 3,
    };

    static constexpr bool kErrorOnWire = false;

    InitConnectionResponse() = default;
    InitConnectionResponse(int requestId, const ResponseError &error) : Message(requestId, error) {}
    InitConnectionResponse(int requestId, Status status) : Message(requestId, ResponseError()), m_status(status) {}

    Status status() const { return m_status; }

    // Any number outside the table logs and gives StatusUnknownError.
    static Status castToStatus(signed char statusValue);
    static QString statusName(Status status);

    QString toString() const override;

    // The status as an Int8 element, read through castToStatus.
    struct StatusElement
    {
        using Type = Status;
        static void write(::ArgList &args, Type value) { args.appendInt8(value); }
        static bool read(::ArgReader &reader, Type *value)
        {
            const signed char number = reader.nextInt8();
            if (reader.hasError())
                return false;
            *value = castToStatus(number);
            return true;
        }
    };

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_status, StatusElement))

private:
    Status m_status = StatusUnknownError;
};

} // namespace client_server_protocol
