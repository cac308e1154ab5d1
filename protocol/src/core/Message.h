#pragma once

// The pattern of every message class: a class declares its members and one table of
// fields; writing (toArgs), reading (fromArgs), the debug text (toString) and the
// failure log come from Message<Derived, Base>.
//
//   // nudge/SendNudgeRequest.h
//   class SendNudgeRequest : public Message<SendNudgeRequest, Request>
//   {
//       OMBRIX_MESSAGE(SendNudgeRequest)
//   public:
//       SendNudgeRequest() = default;                          // the null message
//       SendNudgeRequest(int requestId, qint64 roomId, const FlatSet<qint64> &userIds)
//           : Message(requestId), m_roomId(roomId), m_userIds(userIds) {}
//       qint64 roomId() const { return m_roomId; }
//       const FlatSet<qint64> &userIds() const { return m_userIds; }
//
//       OMBRIX_MESSAGE_FIELDS(                                 // wire order after the id
//           OMBRIX_FIELD(m_roomId, Int64),
//           OMBRIX_FIELD(m_userIds, IdSet))                    // (leaves a public section)
//   private:
//       qint64 m_roomId = 0;                                   // null-message values
//       FlatSet<qint64> m_userIds;
//   };
//
// Base is Request, Response or NetworkMessage, after the class name's ending. The base
// writes and reads a request's Int32 id and a response's Int32 id and ByteArray error
// before the fields. Base constructors: Message() null; Message(requestId) for
// requests; Message(requestId, error) for responses (a response without own
// members just writes `using Message::Message;`); Message(false) for the others.
//
// Fields: OMBRIX_FIELD(m_member, Codec) with a codec of core/MessageField.h (Int64,
// String, IdSet, Enum<UserStatus>, Serialized<User, UserSerializer>, ByteForm<...>) and
// modifiers:
//   .whenMore()  .whenSizeAbove(n)  .whenSizeIs(n)  .withPrevious()  .orElse(value)
//       optional trailing elements (a group: the first with a condition, the rest
//       .withPrevious()); an absent element keeps the member's default or orElse's.
//   .secret()    passwords, keys, tokens, session ids, codes: shown by length only, and
//                a failed read logs element types and lengths instead of the values.
//   .keptOutOfFailureLog()   a record holding secrets inside: debug text as declared,
//                  but a failed read logs element types and lengths only.
//   .bySize() .byName() .hidden() .withLabel("m_users.size()")   debug text only.
//
// Class-wide options, as static constexpr members when the default does not fit:
//   kDebugHead     entries before the fields (DebugHead flags). Defaults: requests
//                  m_isNull and requestId(); responses the text of Response::toString;
//                  others m_isNull.
//   kErrorOnWire   false for the responses that write no ResponseError element.
//   kFailureLog    FailureLog::ReaderErrorText for the classes that log the reader's own
//                  error text instead of "Wrong args:".
//
// A class with a wire form the table cannot say (counted groups, by-index reads with
// gaps, checks between fields) defines its own static fromArgs and, as needed, toArgs
// and toString; logReadFailure gives it the same failure log. A class that needs one
// check after a normal read wraps the base: X m = Message::fromArgs(args); ...
//
// Registration: one line X(ClassName) in core/registry/<Family>Messages.cpp, whose
// compile-time check refuses a class whose type, base or constructors do not fit.

#include "core/MessageField.h"
#include "core/NetworkMessage.h"
#include "core/Request.h"
#include "core/Response.h"

#include <QDebug>
#include <QMessageLogger>

#include <tuple>
#include <type_traits>

namespace client_server_protocol {

namespace DebugHead {
enum : unsigned {
    None = 0,
    IsNull = 1,         // "m_isNull"
    IsNullAccessor = 2, // "isNull()"
    RequestId = 4,      // "requestId()"
    RequestText = 8,    // the text of Request::toString as the first entry
    ResponseText = 16,  // the text of Response::toString as the first entry
};
} // namespace DebugHead

enum class FailureLog { WrongArgs, ReaderErrorText };

// "Int32, String(5), ByteArray(16)": the element types and lengths of a list without
// its values, for the failure logs of messages that carry secrets.
QString argTypesAndLengths(const ArgList &args);

template <typename Derived, typename Base>
class Message : public Base
{
    static_assert(std::is_same_v<Base, Request> || std::is_same_v<Base, Response>
                      || std::is_same_v<Base, NetworkMessage>,
                  "a message derives from Request, Response or NetworkMessage");

public:
    static constexpr bool isRequestClass = std::is_same_v<Base, Request>;
    static constexpr bool isResponseClass = std::is_same_v<Base, Response>;

    ArgList toArgs() const override
    {
        ArgList args;
        if constexpr (isRequestClass || isResponseClass)
            args.appendInt32(this->m_requestId);
        if constexpr (isResponseClass) {
            if constexpr (errorOnWire())
                args.appendByteArray(this->m_error.toByteArray());
        }
        std::apply([&](const auto &...field) { (field.write(self(), args), ...); }, fieldTable());
        return args;
    }

    QString toString() const override
    {
        constexpr unsigned head = debugHead();
        QString baseText;
        if constexpr ((head & DebugHead::ResponseText) != 0 && isResponseClass)
            baseText = Response::toString();
        if constexpr ((head & DebugHead::RequestText) != 0 && isRequestClass)
            baseText = Request::toString();
        ToStringHelper helper(NetworkMessageType(Derived::kType).name(), baseText);
        if constexpr ((head & DebugHead::IsNull) != 0)
            helper.append("m_isNull", this->m_isNull);
        if constexpr ((head & DebugHead::IsNullAccessor) != 0)
            helper.append("isNull()", this->m_isNull);
        if constexpr ((head & DebugHead::RequestId) != 0 && (isRequestClass || isResponseClass))
            helper.append("requestId()", QString::number(this->m_requestId));
        std::apply([&](const auto &...field) { (field.appendDebug(self(), helper), ...); }, fieldTable());
        return helper.toString();
    }

    // The message read from the arguments; the null message (after one critical log
    // line) when an element is missing, of another type or does not decode.
    static Derived fromArgs(const ArgList &args)
    {
        Derived message;
        ArgReader reader(args);
        int requestId = 0;
        ResponseError error;
        if constexpr (isRequestClass || isResponseClass)
            requestId = reader.nextInt32();
        if constexpr (isResponseClass) {
            if constexpr (errorOnWire()) {
                const QByteArray errorBytes = reader.nextByteArray();
                if (!reader.hasError())
                    error = ResponseError::fromResponseElement(errorBytes);
            }
        }
        bool ok = !reader.hasError();
        bool previousPresent = true;
        std::apply(
            [&](const auto &...field) {
                ((ok = ok && readField(field, message, reader, args.size(), &previousPresent)), ...);
            },
            fieldTable());
        if (!ok || reader.hasError()) {
            logReadFailure(args, reader);
            return Derived();
        }
        message.m_isNull = false;
        if constexpr (isRequestClass || isResponseClass)
            message.m_requestId = requestId;
        if constexpr (isResponseClass)
            message.m_error = error;
        return message;
    }

    // The failure log of the class's reader, with the class's own source file.
    static void logReadFailure(const ArgList &args, const ArgReader &reader)
    {
        if constexpr (failureLog() == FailureLog::ReaderErrorText)
            readFailureLogger().critical() << reader.errorText();
        else if (hasSecretField())
            logReadFailureWithoutValues(args);
        else
            readFailureLogger().critical() << "Wrong args:" << args.toString();
    }

    // "Wrong args:" with element types and lengths only, for hand-written readers whose
    // list may hold secrets.
    static void logReadFailureWithoutValues(const ArgList &args)
    {
        readFailureLogger().critical() << "Wrong args:" << argTypesAndLengths(args);
    }

    static QMessageLogger readFailureLogger()
    {
        return QMessageLogger(Derived::kSourceFile, Derived::kSourceLine, Derived::kReaderFunction, "default");
    }

    static bool hasSecretField()
    {
        return std::apply([](const auto &...field) { return (false || ... || field.isSecret); }, fieldTable());
    }

    Message()
        requires(isRequestClass || isResponseClass)
        : Base(Derived::kType)
    {
    }
    Message()
        requires(!isRequestClass && !isResponseClass)
        : Base(Derived::kType, true)
    {
    }
    explicit Message(int requestId)
        requires isRequestClass
        : Base(Derived::kType, requestId)
    {
    }
    explicit Message(bool isNull)
        requires(!isRequestClass && !isResponseClass)
        : Base(Derived::kType, isNull)
    {
    }
    // The (request id, error) constructor of responses; the error responses of
    // NetworkMessage::createErrorResponse are built with it.
    Message(int requestId, const ResponseError &error)
        requires isResponseClass
        : Base(Derived::kType, requestId, error)
    {
    }

protected:
    Message(const Message &) = default;
    Message &operator=(const Message &) = default;

private:
    const Derived &self() const { return static_cast<const Derived &>(*this); }

    static const auto &fieldTable()
    {
        if constexpr (requires { Derived::fields(); }) {
            return Derived::fields();
        } else {
            static const std::tuple<> none;
            return none;
        }
    }

    template <typename Field>
    static bool readField(const Field &field, Derived &message, ArgReader &reader, qint64 argCount,
                          bool *previousPresent)
    {
        bool present = false;
        const bool ok = field.read(message, reader, argCount, *previousPresent, &present);
        *previousPresent = present;
        return ok;
    }

    static constexpr unsigned debugHead()
    {
        if constexpr (requires { Derived::kDebugHead; })
            return Derived::kDebugHead;
        else if constexpr (isRequestClass)
            return DebugHead::IsNull | DebugHead::RequestId;
        else if constexpr (isResponseClass)
            return DebugHead::ResponseText;
        else
            return DebugHead::IsNull;
    }

    static constexpr bool errorOnWire()
    {
        if constexpr (requires { Derived::kErrorOnWire; })
            return Derived::kErrorOnWire;
        else
            return true;
    }

    static constexpr FailureLog failureLog()
    {
        if constexpr (requires { Derived::kFailureLog; })
            return Derived::kFailureLog;
        else
            return FailureLog::WrongArgs;
    }
};

} // namespace client_server_protocol

// Inside the class body: the type of the class (its table row bears the class name)
// and the log context of its reader (the class's header and the line of this macro).
#define OMBRIX_MESSAGE(Class)                                                                  \
public:                                                                                        \
    using Self = Class;                                                                        \
    static constexpr ::client_server_protocol::NetworkMessageType::Value kType =               \
        ::client_server_protocol::NetworkMessageType::Class;                                   \
    static constexpr const char *kSourceFile = __FILE__;                                       \
    static constexpr int kSourceLine = __LINE__;                                               \
    static constexpr const char *kReaderFunction =                                             \
        "static client_server_protocol::" #Class " client_server_protocol::" #Class            \
        "::fromArgs(const ArgList &)";                                                         \
                                                                                               \
private:

// The table of fields, in wire order after the request id (and error). Codecs are
// looked up in client_server_protocol::wire first.
#define OMBRIX_MESSAGE_FIELDS(...)                                                             \
public:                                                                                        \
    static const auto &fields()                                                                \
    {                                                                                          \
        using namespace ::client_server_protocol::wire;                                        \
        static const auto table = std::make_tuple(__VA_ARGS__);                                \
        return table;                                                                          \
    }

// One field: the member and its codec (a type of core/MessageField.h or the family's own).
#define OMBRIX_FIELD(member, ...)                                                              \
    ::client_server_protocol::makeMessageField<__VA_ARGS__>(&Self::member, #member)
