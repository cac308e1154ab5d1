#pragma once

// The value types that ArgList, ArgMap and ArgReader read and write, one row each:
//   X(Suffix, ValueType, ReaderTypeName)
// Suffix is both the name part of the operations (appendInt32, getInt32, insertInt32,
// nextInt32) and the ArgType enumerator of the element. ReaderTypeName is the type
// name used in ArgReader's error text.
//
// Scalars are passed by value, all other types by const reference.

#define OMBRIX_ARG_SCALAR_TYPES(X)                                                 \
    X(Bool, bool, "bool")                                                          \
    X(Int8, signed char, "qint8")                                                  \
    X(UInt8, unsigned char, "quint8")                                              \
    X(Int16, short, "qint16")                                                      \
    X(UInt16, unsigned short, "quint16")                                           \
    X(Int32, int, "qint32")                                                        \
    X(UInt32, unsigned int, "quint32")                                             \
    X(Int64, long long, "qint64")                                                  \
    X(UInt64, unsigned long long, "quint64")                                       \
    X(Float, float, "float")                                                       \
    X(Double, double, "double")

// Lists of numbers: 32-bit count, then the values.
#define OMBRIX_ARG_NUMBER_LIST_TYPES(X)                                            \
    X(Int8List, QList<signed char>, "QList<qint8>")                                \
    X(UInt8List, QList<unsigned char>, "QList<quint8>")                            \
    X(Int16List, QList<short>, "QList<qint16>")                                    \
    X(UInt16List, QList<unsigned short>, "QList<quint16>")                         \
    X(Int32List, QList<int>, "QList<qint32>")                                      \
    X(UInt32List, QList<unsigned int>, "QList<quint32>")                           \
    X(Int64List, QList<long long>, "QList<qint64>")                                \
    X(UInt64List, QList<unsigned long long>, "QList<quint64>")                     \
    X(FloatList, QList<float>, "QList<float>")                                     \
    X(DoubleList, QList<double>, "QList<double>")

#define OMBRIX_ARG_COMPOUND_TYPES(X)                                               \
    OMBRIX_ARG_NUMBER_LIST_TYPES(X)                                                \
    X(ArgList, ArgList, "ArgList")                                                 \
    X(ByteArray, QByteArray, "QByteArray")                                         \
    X(String, QString, "QString")                                                  \
    X(StringList, QList<QString>, "QStringList")                                   \
    X(Point, QPoint, "QPoint")                                                     \
    X(Size, QSize, "QSize")                                                        \
    X(Rect, QRect, "QRect")

#define OMBRIX_ARG_TYPES(X)                                                        \
    OMBRIX_ARG_SCALAR_TYPES(X)                                                     \
    OMBRIX_ARG_COMPOUND_TYPES(X)
