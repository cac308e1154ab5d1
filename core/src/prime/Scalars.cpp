/*
 * Turns text into numbers through QString's own parsers and writes the target only after the
 * parser has reported success, so a failed call leaves the old value in place. Most overloads
 * share parseInto; the two 8-bit ones range-check a 16-bit result themselves, as QString has no
 * 8-bit parser.
 */
#include "prime/Scalars.h"

namespace {

// The parser is handed a flag to set; its result is used only when that flag came back true.
template <typename T, typename Parse>
bool parseInto(T *value, Parse parse)
{
    bool ok = false;
    const auto parsed = parse(&ok);
    if (!ok)
        return false;
    *value = static_cast<T>(parsed);
    return true;
}

} // namespace

bool Scalars::fromString(const QString &text, qint8 *value, int base)
{
    bool ok = false;
    const short parsed = text.toShort(&ok, base);
    // "200" parses as a short but is refused here; a bare cast would store -56. In base 16 "FF" is
    // 255 and is refused too, not read as -1.
    if (!ok || parsed < -128 || parsed > 127)
        return false;
    *value = static_cast<qint8>(parsed);
    return true;
}

bool Scalars::fromString(const QString &text, quint8 *value, int base)
{
    bool ok = false;
    const ushort parsed = text.toUShort(&ok, base);
    if (!ok || parsed > 255)
        return false;
    *value = static_cast<quint8>(parsed);
    return true;
}

bool Scalars::fromString(const QString &text, qint16 *value, int base)
{
    return parseInto(value, [&](bool *ok) { return text.toShort(ok, base); });
}

bool Scalars::fromString(const QString &text, quint16 *value, int base)
{
    return parseInto(value, [&](bool *ok) { return text.toUShort(ok, base); });
}

bool Scalars::fromString(const QString &text, int *value, int base)
{
    return parseInto(value, [&](bool *ok) { return text.toInt(ok, base); });
}

bool Scalars::fromString(const QString &text, uint *value, int base)
{
    return parseInto(value, [&](bool *ok) { return text.toUInt(ok, base); });
}

bool Scalars::fromString(const QString &text, qint64 *value, int base)
{
    return parseInto(value, [&](bool *ok) { return text.toLongLong(ok, base); });
}

bool Scalars::fromString(const QString &text, quint64 *value, int base)
{
    return parseInto(value, [&](bool *ok) { return text.toULongLong(ok, base); });
}

bool Scalars::fromString(const QString &text, float *value)
{
    return parseInto(value, [&](bool *ok) { return text.toFloat(ok); });
}

bool Scalars::fromString(const QString &text, double *value)
{
    return parseInto(value, [&](bool *ok) { return text.toDouble(ok); });
}
