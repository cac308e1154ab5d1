/*
 * Maps type numbers to names and back-checks numbers from outside, with the position in kNames
 * serving as the type number. The table's length is also the upper bound for fromInt and all.
 */
#include "serialization/ArgType.h"

namespace {
const char *const kNames[] = {
    "Invalid",    "Bool",       "Int8",      "UInt8",         "Int16",      "UInt16",
    "Int32",      "UInt32",     "Int64",     "UInt64",        "Float",      "Double",
    "Int8List",   "UInt8List",  "Int16List", "UInt16List",    "Int32List",  "UInt32List",
    "Int64List",  "UInt64List", "FloatList", "DoubleList",    "ArgList",    "BitArray",
    "ByteArray",  "ByteArrayList", "String", "StringList",    "Point",      "PointF",
    "Size",       "SizeF",      "Line",      "LineF",         "Rect",       "RectF",
};
constexpr int kCount = int(sizeof(kNames) / sizeof(kNames[0]));
// Catches a changed number of names, but not a changed order.
static_assert(kCount == 36);
} // namespace

QString ArgType::name() const
{
    // The signed cast makes bytes above 127 negative, so 200 yields the text "-56" instead of
    // indexing past the table.
    const int v = static_cast<signed char>(m_value);
    if (v >= 0 && v < kCount)
        return QString::fromLatin1(kNames[v]);
    return QString::number(v);
}

ArgType ArgType::fromInt(int value)
{
    // Accepts 1 to 35; 0, negatives and 36 upwards all become Invalid.
    if (value <= 0 || value >= kCount)
        return ArgType(Invalid);
    return ArgType(static_cast<Value>(value));
}

QList<ArgType> ArgType::all()
{
    QList<ArgType> out;
    out.reserve(kCount);
    // Starts at 0, so Invalid is part of the result.
    for (int i = 0; i < kCount; ++i)
        out.append(ArgType(static_cast<Value>(i)));
    return out;
}
