/*
 * Builds short debug texts for numeric lists and byte arrays. The public methods only choose a
 * name and an element type; listText does the layout and picks the itemText overload by that type.
 * Long lists are cut in the middle, so the text stays short, while the printed count is still that
 * of the whole list.
 */
#include "serialization/impl/ArgListToStringHelper.h"

#include <QStringList>

namespace serialization_impl {

namespace {

// Lists up to this size are shown in full; longer ones by their first and last three.
constexpr qsizetype MaxFullyShown = 7;
// Twice this value must not exceed MaxFullyShown, or the two ends could overlap and show an
// element twice. The shortest list that is cut has 8 elements, of which 6 are shown.
constexpr qsizetype ShownAtEachEnd = 3;

QString itemText(signed char v) { return QString::number(int(v)); }
QString itemText(unsigned char v) { return QString::number(uint(v)); }
QString itemText(short v) { return QString::number(v); }
QString itemText(unsigned short v) { return QString::number(v); }
QString itemText(int v) { return QString::number(v); }
QString itemText(unsigned int v) { return QString::number(v); }
QString itemText(long long v) { return QString::number(v); }
QString itemText(unsigned long long v) { return QString::number(v); }
// Six significant digits: 1234567 is shown as 1.23457e+06, so the text does not always give the
// exact value.
QString itemText(float v) { return QString::number(double(v), 'g', 6); }
QString itemText(double v) { return QString::number(v, 'g', 6); }

// T is named apart from the list type because a QByteArray holds plain char. Converting to signed
// char first shows byte 0xFF as -1 on every platform.
template <typename T, typename List>
QString listText(QLatin1String name, const List &list)
{
    const qsizetype n = list.size();
    // Covers from up to but not including to; an equal pair gives an empty text, so an empty list
    // ends up as Int32List(0)[].
    const auto join = [&](qsizetype from, qsizetype to) {
        QString text;
        for (qsizetype i = from; i < to; ++i) {
            if (i > from)
                text += QStringLiteral(", ");
            text += itemText(T(list[i]));
        }
        return text;
    };
    // For the numbers 1 to 8 the ranges are 0 to 3 and 5 to 8, which gives Int32List(8)[1, 2, 3 ..
    // 6, 7, 8].
    QString text = name + QStringLiteral("(") + QString::number(n) + QStringLiteral(")[");
    if (n <= MaxFullyShown)
        text += join(0, n);
    else
        text += join(0, ShownAtEachEnd) + QStringLiteral(" .. ") + join(n - ShownAtEachEnd, n);
    return text + QLatin1Char(']');
}

} // namespace

QString ArgListToStringHelper::toStringInt8List(const QList<signed char> &list)
{
    return listText<signed char>(QLatin1String("Int8List"), list);
}

QString ArgListToStringHelper::toStringUInt8List(const QList<unsigned char> &list)
{
    return listText<unsigned char>(QLatin1String("UInt8List"), list);
}

QString ArgListToStringHelper::toStringInt16List(const QList<short> &list)
{
    return listText<short>(QLatin1String("Int16List"), list);
}

QString ArgListToStringHelper::toStringUInt16List(const QList<unsigned short> &list)
{
    return listText<unsigned short>(QLatin1String("UInt16List"), list);
}

QString ArgListToStringHelper::toStringInt32List(const QList<int> &list)
{
    return listText<int>(QLatin1String("Int32List"), list);
}

QString ArgListToStringHelper::toStringUInt32List(const QList<unsigned int> &list)
{
    return listText<unsigned int>(QLatin1String("UInt32List"), list);
}

QString ArgListToStringHelper::toStringInt64List(const QList<long long> &list)
{
    return listText<long long>(QLatin1String("Int64List"), list);
}

QString ArgListToStringHelper::toStringUInt64List(const QList<unsigned long long> &list)
{
    return listText<unsigned long long>(QLatin1String("UInt64List"), list);
}

QString ArgListToStringHelper::toStringFloatList(const QList<float> &list)
{
    return listText<float>(QLatin1String("FloatList"), list);
}

QString ArgListToStringHelper::toStringDoubleList(const QList<double> &list)
{
    return listText<double>(QLatin1String("DoubleList"), list);
}

QString ArgListToStringHelper::toStringByteArray(const QByteArray &bytes)
{
    // Each byte as a signed 8-bit number, like an Int8List.
    return listText<signed char>(QLatin1String("ByteArray"), bytes);
}

} // namespace serialization_impl
