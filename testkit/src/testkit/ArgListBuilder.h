#pragma once

// Hand-built argument lists for tests, element by element, the way a peer writes
// them: testkit::Args().i32(7).str("ann").i64s({1, 2}). Header-only; a test that uses
// it links the core library, which holds ArgList.
#include "serialization/ArgList.h"

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <ostream>

// Readable values in GoogleTest's failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const ArgList &args, std::ostream *out)
{
    *out << args.toString().toStdString();
}

namespace testkit {

class Args
{
public:
    Args &b(bool v) { return m_args.appendBool(v), *this; }
    Args &i8(signed char v) { return m_args.appendInt8(v), *this; }
    Args &i16(short v) { return m_args.appendInt16(v), *this; }
    Args &u16(unsigned short v) { return m_args.appendUInt16(v), *this; }
    Args &i32(int v) { return m_args.appendInt32(v), *this; }
    Args &u32(unsigned int v) { return m_args.appendUInt32(v), *this; }
    Args &i64(qint64 v) { return m_args.appendInt64(v), *this; }
    Args &dbl(double v) { return m_args.appendDouble(v), *this; }
    Args &str(const QString &v) { return m_args.appendString(v), *this; }
    Args &strs(const QStringList &v) { return m_args.appendStringList(v), *this; }
    Args &bytes(const QByteArray &v) { return m_args.appendByteArray(v), *this; }
    Args &i16s(const QList<short> &v) { return m_args.appendInt16List(v), *this; }
    Args &i64s(const QList<qint64> &v) { return m_args.appendInt64List(v), *this; }
    Args &size(const QSize &v) { return m_args.appendSize(v), *this; }

    // The error element of a response: an empty byte array, or one holding an Int8
    // code and a String text.
    Args &noError() { return bytes(QByteArray()); }
    Args &error(signed char code, const QString &text)
    {
        ArgList error;
        error.appendInt8(code);
        error.appendString(text);
        return bytes(error.data());
    }

    const ArgList &list() const { return m_args; }
    QByteArray data() const { return m_args.data(); }
    operator ArgList() const { return m_args; }

private:
    ArgList m_args;
};

} // namespace testkit
