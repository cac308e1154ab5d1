#pragma once

#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QByteArray>
#include <QDebug>

#include <tuple>
#include <type_traits>
#include <utility>

namespace client_server_protocol_impl {

namespace entity_codec_detail {

// The ArgReader operation for each value type, e.g. NextArg<qint64>::from(reader) is nextInt64().
template <typename Value>
struct NextArg;

#define OMBRIX_ENTITY_CODEC_NEXT_ARG(Suffix, Type, ReaderName)                                               \
    template <>                                                                                              \
    struct NextArg<Type>                                                                                     \
    {                                                                                                        \
        static Type from(ArgReader &reader) { return reader.next##Suffix(); }                                \
    };
OMBRIX_ARG_TYPES(OMBRIX_ENTITY_CODEC_NEXT_ARG)
#undef OMBRIX_ENTITY_CODEC_NEXT_ARG

template <typename Signature>
struct Parameters;

template <typename Class, typename Result, typename... Args>
struct Parameters<Result (Class::*)(Args...) const>
{
    using Values = std::tuple<std::decay_t<Args>...>;

    // Braced initialisation reads the elements in parameter order.
    static Values next(ArgReader &reader) { return Values{NextArg<std::decay_t<Args>>::from(reader)...}; }
};

} // namespace entity_codec_detail

// Reads one element per parameter of make, in order, each as the ArgList type that stores the
// parameter's type (ArgValueTypes.h: qint64 an Int64, qint8 an Int8, QString a String …).
// Only when all of them read is *target set to make(values...); otherwise the reader holds
// the error and *target stays unchanged.
template <typename T, typename Make>
bool readArgs(ArgReader &reader, T *target, Make make)
{
    auto values = entity_codec_detail::Parameters<decltype(&Make::operator())>::next(reader);
    if (reader.hasError())
        return false;
    *target = std::apply(make, std::move(values));
    return true;
}

enum class ReadFailure { LogCritical, Silent };

// The single-entity form of the serializers: empty bytes are the null entity, anything else
// an ArgList read by readArgs. On a failure the reader's error text is logged as critical
// (unless Silent) and *entity stays unchanged.
template <typename T, typename Make>
bool readEntity(const QByteArray &bytes, T *entity, Make make, ReadFailure onFailure = ReadFailure::LogCritical)
{
    if (bytes.isEmpty()) {
        *entity = T();
        return true;
    }
    ArgReader reader(bytes);
    if (readArgs(reader, entity, make))
        return true;
    if (onFailure == ReadFailure::LogCritical)
        qCritical() << reader.errorText();
    return false;
}

} // namespace client_server_protocol_impl
