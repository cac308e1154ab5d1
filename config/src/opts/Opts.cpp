/*
 * Stores typed settings as text in a tree of nodes. A putter formats its value and hands it to
 * putString(), which walks the path and creates nodes; a getter finds the text through
 * findValue(), which creates nothing, and parses it. String lists are the exception: each occupies
 * a child node of its own. Each text form is shared by a getter and its putter, so a change to one
 * side needs the same change on the other.
 */
#include "opts/Opts.h"

#include "prime/CsvUtil.h"
#include "prime/Scalars.h"

#include <QDebug>
#include <QLocale>
#include <QMetaObject>
#include <QObject>

#include <type_traits>

namespace {

// Contains a month name, so the text depends on the locale; getDate() and putDate() both use the C
// locale to stay independent of the user's language.
const QString kDateFormat = QStringLiteral("dd MMM yyyy");

// Serves the log messages only. A type missing from the chain is reported as "double".
template <typename T>
const char *numberTypeName()
{
    if constexpr (std::is_same_v<T, qint8>)
        return "qint8";
    else if constexpr (std::is_same_v<T, quint8>)
        return "quint8";
    else if constexpr (std::is_same_v<T, qint16>)
        return "qint16";
    else if constexpr (std::is_same_v<T, quint16>)
        return "quint16";
    else if constexpr (std::is_same_v<T, qint32>)
        return "qint32";
    else if constexpr (std::is_same_v<T, quint32>)
        return "quint32";
    else if constexpr (std::is_same_v<T, qint64>)
        return "qint64";
    else if constexpr (std::is_same_v<T, quint64>)
        return "quint64";
    else if constexpr (std::is_same_v<T, float>)
        return "float";
    else
        return "double";
}

// 8-bit numbers would print as characters.
template <typename T>
auto printable(T value)
{
    if constexpr (sizeof(T) == 1)
        return int(value);
    else
        return value;
}

// The base argument exists only for integers, hence the choice at compile time.
template <typename T>
bool parseNumber(const QString &text, T *value)
{
    if constexpr (std::is_floating_point_v<T>)
        return Scalars::fromString(text, value);
    else
        return Scalars::fromString(text, value, 10);
}

// Keeps six significant digits, so a stored number may be rounded: 0.1234567 becomes "0.123457"
// and 1234567 becomes "1.23457e+06".
QString numberText(double value)
{
    return QString::number(value, 'g', 6);
}

// QRect's (x, y, width, height) constructor and its width and height overflow on
// extreme values; this is the same arithmetic modulo 2^32, so every stored rectangle
// reads back with the width and height it was written with.
int wrapped(qint64 value)
{
    // Going through unsigned types keeps the low 32 bits: 2147483648 turns into -2147483648, and
    // 4294967296 into 0.
    return int(quint32(quint64(value)));
}

} // namespace

// Resolves one path step per call: "a/b/c" looks for child "a", in it child "b", and there the
// value "c". A missing child gives null, just as a missing value does.
const QString *Opts::findValue(const QString &key) const
{
    const qsizetype slash = key.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return m_values.find(key);
    const Opts *child = m_children.findChild(key.left(slash));
    return child ? child->findValue(key.mid(slash + 1)) : nullptr;
}

// Leaves *value alone when the key is missing, which lets a caller tell an absent value from an
// empty one.
bool Opts::getString(const QString &key, QString *value) const
{
    const QString *found = findValue(key);
    if (!found)
        return false;
    *value = *found;
    return true;
}

QString Opts::getString(const QString &key, const QString &defaultValue) const
{
    const QString *found = findValue(key);
    return found ? *found : defaultValue;
}

bool Opts::getBool(const QString &key, bool defaultValue) const
{
    const QString *found = findValue(key);
    if (!found)
        return defaultValue;
    // Surrounding blanks and letter case do not matter: " true " is accepted, whereas "1" is
    // logged and gives the default.
    const QString strValue = found->trimmed().toUpper();
    if (strValue == QLatin1String("TRUE"))
        return true;
    if (strValue == QLatin1String("FALSE"))
        return false;
    qCritical() << "Invalid strValue:" << strValue << "; TRUE or FALSE expected.";
    return defaultValue;
}

namespace {

// T is deduced from the default, so the type of that argument decides which number type the text
// is parsed as. A missing key gives the default silently; only text that fails to parse is logged.
template <typename T>
T getNumber(const QString *found, const QString &key, T defaultValue)
{
    if (!found)
        return defaultValue;
    const QString trimmed = found->trimmed();
    T value = defaultValue;
    if (parseNumber(trimmed, &value))
        return value;
    qCritical() << "Cannot parse string" << trimmed << "as " << numberTypeName<T>() << " (found by name" << key
                << "); Default value will be returned:" << printable(defaultValue) << ".";
    return defaultValue;
}

template <typename T>
QList<T> getNumberList(const QString *found, const QString &key, const QList<T> &defaultValue)
{
    if (!found)
        return defaultValue;
    const QString trimmed = found->trimmed();
    // Parsing fills a local list, so elements read before a failure are dropped and the default is
    // returned whole.
    QList<T> value;
    if (CsvUtil::fromCsv(trimmed, &value, 10))
        return value;
    qCritical() << "Cannot deserialize " << numberTypeName<T>() << "list from string" << trimmed << "(found by name"
                << key << ");"
                << "Default value will be returned:" << CsvUtil::toCsv(defaultValue, 10) << ".";
    return defaultValue;
}

} // namespace

qint8 Opts::getInt8(const QString &key, qint8 defaultValue) const { return getNumber(findValue(key), key, defaultValue); }
quint8 Opts::getUInt8(const QString &key, quint8 defaultValue) const { return getNumber(findValue(key), key, defaultValue); }
qint16 Opts::getInt16(const QString &key, qint16 defaultValue) const { return getNumber(findValue(key), key, defaultValue); }
quint16 Opts::getUInt16(const QString &key, quint16 defaultValue) const { return getNumber(findValue(key), key, defaultValue); }
qint32 Opts::getInt32(const QString &key, qint32 defaultValue) const { return getNumber(findValue(key), key, defaultValue); }
quint32 Opts::getUInt32(const QString &key, quint32 defaultValue) const { return getNumber(findValue(key), key, defaultValue); }
qint64 Opts::getInt64(const QString &key, qint64 defaultValue) const { return getNumber(findValue(key), key, defaultValue); }
quint64 Opts::getUInt64(const QString &key, quint64 defaultValue) const { return getNumber(findValue(key), key, defaultValue); }
float Opts::getFloat(const QString &key, float defaultValue) const { return getNumber(findValue(key), key, defaultValue); }
double Opts::getDouble(const QString &key, double defaultValue) const { return getNumber(findValue(key), key, defaultValue); }

// Returns an invalid date both for a missing key and for text in another form; neither is logged.
QDate Opts::getDate(const QString &key) const
{
    const QString *found = findValue(key);
    return found ? QLocale::c().toDate(*found, kDateFormat) : QDate();
}

QList<int> Opts::getInt32List(const QString &key, const QList<int> &defaultValue) const
{
    return getNumberList(findValue(key), key, defaultValue);
}

QList<qint64> Opts::getInt64List(const QString &key, const QList<qint64> &defaultValue) const
{
    return getNumberList(findValue(key), key, defaultValue);
}

QRect Opts::getRect(const QString &key, const QRect &defaultValue) const
{
    const QString *found = findValue(key);
    if (!found)
        return defaultValue;
    QList<int> buffer;
    // Unreadable or empty text gives the default without a log entry; only a readable list of the
    // wrong length is reported.
    if (!CsvUtil::fromCsv(*found, &buffer, 10) || buffer.isEmpty())
        return defaultValue;
    if (buffer.size() != 4) {
        qCritical() << "buffer.GetLength() != 4; buffer=" << CsvUtil::toCsv(buffer, 10);
        return defaultValue;
    }
    // The stored numbers are x, y, width and height, while QRect keeps inclusive corners. So
    // 10,20,300,200 becomes right 10+300-1=309 and bottom 20+200-1=219.
    return QRect(QPoint(buffer[0], buffer[1]), QPoint(wrapped(qint64(buffer[0]) + buffer[2] - 1),
                                                      wrapped(qint64(buffer[1]) + buffer[3] - 1)));
}

// Succeeds only if the child exists, has a Size and holds every element from 0 up to it; otherwise
// *value stays unchanged. A stored Size of 0 succeeds with an empty list.
bool Opts::getStringList(const QString &key, QStringList *value) const
{
    const Opts *child = m_children.findChild(key);
    if (!child)
        return false;
    // -1 marks a missing Size, and also one that does not parse.
    const qint32 size = child->getInt32(QStringLiteral("Size"), -1);
    if (size == -1)
        return false;
    QStringList result;
    // Grown one found element at a time: a huge stored Size costs nothing.
    for (qint32 i = 0; i < size; ++i) {
        const QString *element = child->m_values.find(QString::number(i));
        if (!element)
            return false;
        result.append(*element);
    }
    *value = result;
    return true;
}

QStringList Opts::getStringList(const QString &key, const QStringList &defaultValue) const
{
    QStringList value;
    return getStringList(key, &value) ? value : defaultValue;
}

// Creates the missing nodes on the way: "a/b" puts value "b" into child "a". A slash therefore
// cannot be part of a value's name here.
void Opts::putString(const QString &key, const QString &value)
{
    const qsizetype slash = key.indexOf(QLatin1Char('/'));
    if (slash < 0)
        m_values.insert(key, value);
    else
        m_children.getOrCreateChild(key.left(slash))->putString(key.mid(slash + 1), value);
}

void Opts::putBool(const QString &key, bool value) { putString(key, value ? QStringLiteral("TRUE") : QStringLiteral("FALSE")); }
// An 8-bit argument is promoted to int, so QString::number() writes digits, not a character.
void Opts::putInt8(const QString &key, qint8 value) { putString(key, QString::number(value)); }
void Opts::putUInt8(const QString &key, quint8 value) { putString(key, QString::number(value)); }
void Opts::putInt16(const QString &key, qint16 value) { putString(key, QString::number(value)); }
void Opts::putUInt16(const QString &key, quint16 value) { putString(key, QString::number(value)); }
void Opts::putInt32(const QString &key, qint32 value) { putString(key, QString::number(value)); }
void Opts::putUInt32(const QString &key, quint32 value) { putString(key, QString::number(value)); }
void Opts::putInt64(const QString &key, qint64 value) { putString(key, QString::number(value)); }
void Opts::putUInt64(const QString &key, quint64 value) { putString(key, QString::number(value)); }
void Opts::putFloat(const QString &key, float value) { putString(key, numberText(double(value))); }
void Opts::putDouble(const QString &key, double value) { putString(key, numberText(value)); }

// An invalid date is stored as empty text, which getDate() reads back as an invalid date.
void Opts::putDate(const QString &key, const QDate &value)
{
    putString(key, value.isValid() ? QLocale::c().toString(value, kDateFormat) : QString());
}

void Opts::putInt32List(const QString &key, const QList<int> &value) { putString(key, CsvUtil::toCsv(value, 10)); }
void Opts::putInt64List(const QString &key, const QList<qint64> &value) { putString(key, CsvUtil::toCsv(value, 10)); }

// Inverse of getRect(). The 64-bit sums matter at the extremes: left -2147483648 and right
// 2147483647 give 4294967296, stored as width 0; reading computes -2147483648+0-1, which wraps to
// 2147483647 again.
void Opts::putRect(const QString &key, const QRect &value)
{
    putInt32List(key, QList<int>{value.x(), value.y(), wrapped(qint64(value.right()) - value.left() + 1),
                                 wrapped(qint64(value.bottom()) - value.top() + 1)});
}

void Opts::putStringList(const QString &key, const QStringList &value)
{
    Opts *child = m_children.getOrCreateChild(key);
    // Without this, a shorter list would leave elements of the longer one behind. Anything else
    // kept in that child goes too. The list {"x", "y"} becomes Size=2, 0=x, 1=y.
    child->clear();
    child->m_values.insert(QStringLiteral("Size"), QString::number(value.size()));
    for (qsizetype i = 0; i < value.size(); ++i)
        child->m_values.insert(QString::number(i), value[i]);
}

// The pointer refers to the node inside this tree, so changes made through it are part of the
// tree. The name is not split at slashes.
Opts *Opts::getOrCreateChild(const QString &name)
{
    return m_children.getOrCreateChild(name);
}

Opts Opts::getChild(const QString &name, const Opts &defaultValue) const
{
    const Opts *child = m_children.findChild(name);
    return child ? *child : defaultValue;
}

// Uses the run-time class name from Qt's meta-object, including any namespace; a class without
// Q_OBJECT reports its nearest base that has it. The object must not be null.
Opts Opts::getChild(const QObject *object, const Opts &defaultValue) const
{
    return getChild(QString::fromLatin1(object->metaObject()->className()), defaultValue);
}

void Opts::clear()
{
    m_values.clear();
    m_children.deleteAll();
}

bool Opts::operator==(const Opts &other) const
{
    return m_values == other.m_values && m_children == other.m_children;
}

// The children write themselves into the same object after this node's own values.
QJsonObject Opts::toJson() const
{
    QJsonObject json;
    for (const auto &e : m_values.entries()) {
        if (!OptsValues::isPasswordKey(e.key))
            json.insert(e.key, e.value);
    }
    m_children.serializeIntoJson(&json);
    return json;
}

QString Opts::toString() const
{
    return QStringLiteral("Opts[m_values={") + m_values.toString() + QStringLiteral("}, m_children=")
        + m_children.toString() + QLatin1Char(']');
}
