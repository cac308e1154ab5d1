#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace serialization_impl {

// Debug texts of numeric lists and byte arrays, e.g. Int32List(10)[1, 2, 3 .. 8, 9, 10]:
// up to 7 elements are shown in full, longer lists by their first and last three.
class ArgListToStringHelper
{
public:
    static QString toStringInt8List(const QList<signed char> &list);
    static QString toStringUInt8List(const QList<unsigned char> &list);
    static QString toStringInt16List(const QList<short> &list);
    static QString toStringUInt16List(const QList<unsigned short> &list);
    static QString toStringInt32List(const QList<int> &list);
    static QString toStringUInt32List(const QList<unsigned int> &list);
    static QString toStringInt64List(const QList<long long> &list);
    static QString toStringUInt64List(const QList<unsigned long long> &list);
    static QString toStringFloatList(const QList<float> &list);
    static QString toStringDoubleList(const QList<double> &list);
    static QString toStringByteArray(const QByteArray &bytes);
};

} // namespace serialization_impl
