#pragma once

#include "prime/FlatSet.h"
#include "prime/ToStringHelper.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <concepts>
#include <optional>
#include <type_traits>

namespace client_server_protocol {

// Element codecs: how one member travels as one ArgList element. A codec has
//   using Type = <member type>;
//   static void write(ArgList &, const Type &);
//   static bool read(ArgReader &, Type *);   // false when the element is missing,
//                                            // of another type or does not decode
// Families may add codecs of their own with the same three members.
namespace wire {

#define OMBRIX_WIRE_ELEMENT(Suffix, ValueType)                                       \
    struct Suffix                                                                    \
    {                                                                                \
        using Type = ValueType;                                                      \
        static void write(::ArgList &args, const Type &value) { args.append##Suffix(value); } \
        static bool read(::ArgReader &reader, Type *value)                          \
        {                                                                            \
            *value = reader.next##Suffix();                                          \
            return !reader.hasError();                                               \
        }                                                                            \
    };

OMBRIX_WIRE_ELEMENT(Bool, bool)
OMBRIX_WIRE_ELEMENT(Int8, signed char)
OMBRIX_WIRE_ELEMENT(UInt8, unsigned char)
OMBRIX_WIRE_ELEMENT(Int16, short)
OMBRIX_WIRE_ELEMENT(UInt16, unsigned short)
OMBRIX_WIRE_ELEMENT(Int32, int)
OMBRIX_WIRE_ELEMENT(UInt32, unsigned int)
OMBRIX_WIRE_ELEMENT(Int64, long long)
OMBRIX_WIRE_ELEMENT(UInt64, unsigned long long)
OMBRIX_WIRE_ELEMENT(Double, double)
OMBRIX_WIRE_ELEMENT(ByteArray, QByteArray)
OMBRIX_WIRE_ELEMENT(String, QString)
OMBRIX_WIRE_ELEMENT(StringList, QList<QString>)
OMBRIX_WIRE_ELEMENT(Int8List, QList<signed char>)
OMBRIX_WIRE_ELEMENT(Int16List, QList<short>)
OMBRIX_WIRE_ELEMENT(Int32List, QList<int>)
OMBRIX_WIRE_ELEMENT(Int64List, QList<long long>)
OMBRIX_WIRE_ELEMENT(Size, QSize)

#undef OMBRIX_WIRE_ELEMENT

// A set of ids as an Int64List: written ascending, read sorted without duplicates.
struct IdSet
{
    using Type = FlatSet<qint64>;
    static void write(::ArgList &args, const Type &value) { args.appendInt64List(value); }
    static bool read(::ArgReader &reader, Type *value)
    {
        const QList<long long> list = reader.nextInt64List();
        if (reader.hasError())
            return false;
        *value = Type(list);
        return true;
    }
};

// A set of message type ids as an Int16List.
struct TypeIdSet
{
    using Type = FlatSet<short>;
    static void write(::ArgList &args, const Type &value) { args.appendInt16List(value.values()); }
    static bool read(::ArgReader &reader, Type *value)
    {
        const QList<short> list = reader.nextInt16List();
        if (reader.hasError())
            return false;
        *value = Type(list);
        return true;
    }
};

// An enumeration wrapper (value() and static fromInt) as its raw number. A number
// outside the enumeration is no read failure: fromInt logs it and gives its fallback.
template <typename E, typename Raw = Int8>
struct Enum
{
    using Type = E;
    static void write(::ArgList &args, const Type &value)
    {
        Raw::write(args, static_cast<typename Raw::Type>(value.value()));
    }
    static bool read(::ArgReader &reader, Type *value)
    {
        typename Raw::Type raw{};
        if (!Raw::read(reader, &raw))
            return false;
        *value = E::fromInt(raw);
        return true;
    }
};

enum class Decoding { Checked, Unchecked };

// An entity in a ByteArray element through its serializer's
//   static QByteArray toByteArray(const T &);
//   static bool fromByteArray(const QByteArray &, T *);
// Checked: bytes that do not decode fail the message. Unchecked: the decoder's result
// is taken as it is.
template <typename T, typename Serializer, Decoding decoding = Decoding::Checked>
struct Serialized
{
    using Type = T;
    static void write(::ArgList &args, const Type &value) { args.appendByteArray(Serializer::toByteArray(value)); }
    static bool read(::ArgReader &reader, Type *value)
    {
        const QByteArray bytes = reader.nextByteArray();
        if (reader.hasError())
            return false;
        const bool decoded = Serializer::fromByteArray(bytes, value);
        return decoding == Decoding::Unchecked || decoded;
    }
};

// A value with its own byte form: toByteArray() and static T fromByteArray(bytes),
// whose result is used without a test (option records, property bags).
template <typename T>
struct ByteForm
{
    using Type = T;
    static void write(::ArgList &args, const Type &value) { args.appendByteArray(value.toByteArray()); }
    static bool read(::ArgReader &reader, Type *value)
    {
        const QByteArray bytes = reader.nextByteArray();
        if (reader.hasError())
            return false;
        *value = T::fromByteArray(bytes);
        return true;
    }
};

} // namespace wire

// When a reader takes an element.
enum class Presence : unsigned char {
    Required,      // always; a missing element fails the message
    WhenMore,      // only when more elements follow
    WhenSizeAbove, // only when the list holds more than n elements
    WhenSizeIs,    // only when the list holds exactly n elements
    WithPrevious,  // together with the field before it (groups of optional elements)
};

// How a member appears in the debug text.
enum class Shown : unsigned char {
    Value,  // its value (numbers in decimal, byte arrays in hex, entities by toString)
    Length, // its length or size only
    Name,   // an enumeration by name(), under "<label>.name()"
    Hidden, // not at all
};

namespace message_field_detail {

template <typename T>
qsizetype lengthOf(const T &value)
{
    if constexpr (requires { value.size(); })
        return value.size();
    else
        return 0;
}

template <typename T>
void appendValue(ToStringHelper &helper, const QString &label, const T &value)
{
    if constexpr (std::is_same_v<T, bool>)
        helper.append(label, value);
    else if constexpr (std::is_integral_v<T> || std::is_floating_point_v<T>)
        helper.append(label, QString::number(value));
    else if constexpr (std::is_same_v<T, QList<QString>>)
        helper.append(label, QStringLiteral("{") + value.join(QLatin1Char(',')) + QStringLiteral("}"));
    else if constexpr (requires { helper.append(label, value); })
        helper.append(label, value);
    else if constexpr (requires { value.toString(); })
        helper.append(label, value.toString());
    else if constexpr (requires { value.value(); })
        helper.append(label, QString::number(value.value()));
    else if constexpr (requires { value.size(); })
        // Collections without a text of their own; such members are declared bySize()
        // or hidden(), but this branch is compiled for every field.
        helper.append(label, QString::number(value.size()));
    else
        static_assert(sizeof(T) == 0, "no debug text for this member type; use hidden() or a codec with toString");
}

} // namespace message_field_detail

// One member of a message class: where it is, how it travels and how it is shown.
// Built with OMBRIX_FIELD and refined with the modifiers below.
template <typename Owner, typename Codec>
struct MessageField
{
    using Value = typename Codec::Type;

    Value Owner::*member;
    QString label;
    Presence presence = Presence::Required;
    int count = 0;
    Shown shown = Shown::Value;
    bool isSecret = false;
    std::optional<Value> absentValue;

    MessageField(Value Owner::*m, const char *memberName) : member(m), label(QString::fromLatin1(memberName)) {}

    // A password, key, token, session id or code: shown by length only, and read
    // failures log element types and lengths instead of values.
    MessageField secret() const
    {
        MessageField f = *this;
        f.isSecret = true;
        if (f.shown != Shown::Hidden)
            f.shown = Shown::Length;
        return f;
    }
    // A record that holds a password, key or password hash inside: its debug form stays as
    // declared (the record masks its own secrets), but a failed read logs element types and
    // lengths instead of values.
    MessageField keptOutOfFailureLog() const { return with([](MessageField &f) { f.isSecret = true; }); }
    // Shown by length (collections, large byte arrays); see also withLabel.
    MessageField bySize() const { return with([](MessageField &f) { f.shown = Shown::Length; }); }
    MessageField byName() const { return with([](MessageField &f) { f.shown = Shown::Name; }); }
    MessageField hidden() const { return with([](MessageField &f) { f.shown = Shown::Hidden; }); }
    MessageField withLabel(const char *text) const
    {
        return with([text](MessageField &f) { f.label = QString::fromLatin1(text); });
    }

    MessageField whenMore() const { return with([](MessageField &f) { f.presence = Presence::WhenMore; }); }
    MessageField whenSizeAbove(int n) const
    {
        return with([n](MessageField &f) { f.presence = Presence::WhenSizeAbove, f.count = n; });
    }
    MessageField whenSizeIs(int n) const
    {
        return with([n](MessageField &f) { f.presence = Presence::WhenSizeIs, f.count = n; });
    }
    MessageField withPrevious() const { return with([](MessageField &f) { f.presence = Presence::WithPrevious; }); }
    // The value an absent optional element gives (else the member keeps its default).
    MessageField orElse(const Value &value) const
    {
        return with([&value](MessageField &f) { f.absentValue = value; });
    }

    void write(const Owner &owner, ::ArgList &args) const { Codec::write(args, owner.*member); }

    // Reads the field into the owner; *present tells whether the element was taken.
    bool read(Owner &owner, ::ArgReader &reader, qint64 argCount, bool previousPresent, bool *present) const
    {
        switch (presence) {
        case Presence::Required:
            *present = true;
            break;
        case Presence::WhenMore:
            *present = reader.hasNext();
            break;
        case Presence::WhenSizeAbove:
            *present = argCount > count;
            break;
        case Presence::WhenSizeIs:
            *present = argCount == count;
            break;
        case Presence::WithPrevious:
            *present = previousPresent;
            break;
        }
        if (!*present) {
            if (absentValue)
                owner.*member = *absentValue;
            return true;
        }
        return Codec::read(reader, &(owner.*member));
    }

    void appendDebug(const Owner &owner, ToStringHelper &helper) const
    {
        const Value &value = owner.*member;
        switch (shown) {
        case Shown::Value:
            message_field_detail::appendValue(helper, label, value);
            break;
        case Shown::Length:
            helper.append(label, QString::number(message_field_detail::lengthOf(value)));
            break;
        case Shown::Name:
            if constexpr (requires { value.name(); })
                helper.append(label + QStringLiteral(".name()"), value.name());
            else
                message_field_detail::appendValue(helper, label, value);
            break;
        case Shown::Hidden:
            break;
        }
    }

private:
    template <typename Change>
    MessageField with(Change change) const
    {
        MessageField f = *this;
        change(f);
        return f;
    }
};

template <typename Codec, typename Owner>
MessageField<Owner, Codec> makeMessageField(typename Codec::Type Owner::*member, const char *memberName)
{
    return MessageField<Owner, Codec>(member, memberName);
}

} // namespace client_server_protocol
