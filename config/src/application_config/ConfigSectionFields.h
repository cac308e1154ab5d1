/*
 * Lets a settings section describe its members in one table and derives writing, reading and
 * comparing from it. A table is a tuple of Field and DeviceField entries; the free functions at
 * the end call put, get or equal on each entry. A Field leaves the conversion of its value to a
 * codec, chosen by member type or named explicitly. As writing and reading share the table, a key
 * cannot differ between them.
 */
#pragma once

#include "misc/MediaDeviceInfo.h"
#include "opts/Opts.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtNumeric>

#include <concepts>
#include <tuple>
#include <type_traits>

// Key tables of configuration sections. A section lists its settings once, as a tuple
// of fields (key, member, default), and toOpts, fromOpts and operator== walk that
// table in order. Each key is also the name of its member.
namespace config_section_fields {

// How one member type is written to and read from a settings tree.
template <typename T>
struct Codec;

// The general template has no definition, so a member of a type without a specialization fails to
// compile instead of being stored in some default way.
template <>
struct Codec<bool>
{
    static void put(Opts *o, const QString &k, bool v) { o->putBool(k, v); }
    static bool get(const Opts &o, const QString &k, bool d) { return o.getBool(k, d); }
};

template <>
struct Codec<qint32>
{
    static void put(Opts *o, const QString &k, qint32 v) { o->putInt32(k, v); }
    static qint32 get(const Opts &o, const QString &k, qint32 d) { return o.getInt32(k, d); }
};

template <>
struct Codec<quint16>
{
    static void put(Opts *o, const QString &k, quint16 v) { o->putUInt16(k, v); }
    static quint16 get(const Opts &o, const QString &k, quint16 d) { return o.getUInt16(k, d); }
};

template <>
struct Codec<qint64>
{
    static void put(Opts *o, const QString &k, qint64 v) { o->putInt64(k, v); }
    static qint64 get(const Opts &o, const QString &k, qint64 d) { return o.getInt64(k, d); }
};

template <>
struct Codec<double>
{
    static void put(Opts *o, const QString &k, double v) { o->putDouble(k, v); }
    static double get(const Opts &o, const QString &k, double d) { return o.getDouble(k, d); }
    // Volumes and factors: qFuzzyCompare around 1, so that values near 0 compare sanely.
    static bool equal(double a, double b) { return qFuzzyCompare(1 + a, 1 + b); }
};

template <>
struct Codec<QString>
{
    static void put(Opts *o, const QString &k, const QString &v) { o->putString(k, v); }
    static QString get(const Opts &o, const QString &k, const QString &d) { return o.getString(k, d); }
};

template <>
struct Codec<QList<qint64>>
{
    static void put(Opts *o, const QString &k, const QList<qint64> &v) { o->putInt64List(k, v); }
    static QList<qint64> get(const Opts &o, const QString &k, const QList<qint64> &d) { return o.getInt64List(k, d); }
};

template <>
struct Codec<QStringList>
{
    static void put(Opts *o, const QString &k, const QStringList &v) { o->putStringList(k, v); }
    static QStringList get(const Opts &o, const QString &k, const QStringList &d) { return o.getStringList(k, d); }
};

// A string read without its surrounding blanks.
struct TrimmedString
{
    static void put(Opts *o, const QString &k, const QString &v) { o->putString(k, v); }
    // Blanks are removed on reading only; put stores the text as it is. The default passes through
    // the same trimming.
    static QString get(const Opts &o, const QString &k, const QString &d) { return o.getString(k, d).trimmed(); }
};

// Enumeration classes: stored as their number, read back through fromInt.
template <typename E>
concept EnumerationClass = requires(E e) {
    // Types such as bool or QString have no static fromInt, so they do not match here and keep
    // their own specializations.
    E::fromInt(0);
    e.value();
};

template <EnumerationClass E>
struct Codec<E>
{
    static void put(Opts *o, const QString &k, const E &v) { o->putInt32(k, int(v.value())); }
    // A missing key yields the default's number, so the result comes from fromInt in either case,
    // and that function decides what an unknown stored number becomes.
    static E get(const Opts &o, const QString &k, const E &d) { return E::fromInt(o.getInt32(k, int(d.value()))); }
};

template <typename C, typename V>
bool codecEqual(const V &a, const V &b)
{
    // Uses the codec's own comparison where it has one, as Codec<double> does, and == otherwise.
    // For 0 and 1e-13 the shifted comparison sees 1 and 1 + 1e-13 and reports them equal;
    // comparing them directly with qFuzzyCompare would not, since its tolerance shrinks to nothing
    // at 0.
    if constexpr (requires { C::equal(a, b); })
        return C::equal(a, b);
    else
        return a == b;
}

template <typename Section, typename T, typename C = Codec<T>>
struct Field
{
    QString key;
    // A pointer to member, not to an object, so one table serves all instances of the section.
    T Section::*member;
    T defaultValue;

    void put(const Section &s, Opts *o) const { C::put(o, key, s.*member); }
    // Always assigns: a key missing from the tree resets the member to its default and does not
    // keep the present value.
    void get(Section &s, const Opts &o) const { s.*member = C::get(o, key, defaultValue); }
    bool equal(const Section &a, const Section &b) const { return codecEqual<C>(a.*member, b.*member); }
};

// The codec comes first so that it can be named alone, as in field<TrimmedString>(...), while the
// other types are deduced; void stands for Codec<T>. type_identity_t keeps the default out of
// deduction, so an int literal can be given for a double member.
template <typename C = void, typename Section, typename T>
auto field(const char *key, T Section::*member, const std::type_identity_t<T> &defaultValue)
{
    using Used = std::conditional_t<std::is_void_v<C>, Codec<T>, C>;
    return Field<Section, T, Used>{QString::fromLatin1(key), member, defaultValue};
}

// A device as two keys: its id and its name. The default is the system's device.
template <typename Section>
struct DeviceField
{
    QString idKey;
    QString nameKey;
    MediaDeviceInfo Section::*member;

    void put(const Section &s, Opts *o) const
    {
        o->putString(idKey, (s.*member).id());
        o->putString(nameKey, (s.*member).name());
    }
    void get(Section &s, const Opts &o) const
    {
        s.*member = MediaDeviceInfo(o.getString(idKey, QString()), o.getString(nameKey, QString()));
    }
    bool equal(const Section &a, const Section &b) const { return a.*member == b.*member; }
};

template <typename Section>
DeviceField<Section> deviceField(const char *idKey, const char *nameKey, MediaDeviceInfo Section::*member)
{
    return {QString::fromLatin1(idKey), QString::fromLatin1(nameKey), member};
}

template <typename Section, typename... F>
void put(const Section &s, Opts *o, const std::tuple<F...> &fields)
{
    // The fold runs from left to right, so keys are written in table order. It adds to the tree it
    // is given, whereas toOpts starts from an empty one.
    std::apply([&](const auto &...f) { (f.put(s, o), ...); }, fields);
}

template <typename Section, typename... F>
Opts toOpts(const Section &s, const std::tuple<F...> &fields)
{
    Opts o;
    put(s, &o, fields);
    return o;
}

template <typename Section, typename... F>
void fromOpts(Section &s, const Opts &o, const std::tuple<F...> &fields)
{
    // Sets only the members listed in the table; others keep their values.
    std::apply([&](const auto &...f) { (f.get(s, o), ...); }, fields);
}

template <typename Section, typename... F>
bool equal(const Section &a, const Section &b, const std::tuple<F...> &fields)
{
    // Stops at the first field that differs; an empty table compares as equal. A member left out
    // of the table has no influence on the result.
    return std::apply([&](const auto &...f) { return (f.equal(a, b) && ...); }, fields);
}

} // namespace config_section_fields
