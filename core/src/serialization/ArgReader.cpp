/*
 * Steps through an ArgList with one index, which moves only when an element is read with its exact
 * type. Both constructors lead to the same m_args pointer, so reading is the same for borrowed and
 * owned lists. The first failed read sets the error text, which then blocks all further reads.
 */
#include "serialization/ArgReader.h"

#include <limits>

ArgReader::ArgReader(const ArgList &args) : m_args(&args) {}

// m_ownedArgs must stay declared before m_args, since members initialize in declaration order and
// m_args takes its pointer.
ArgReader::ArgReader(const QByteArray &bytes)
    : m_ownedArgs(std::make_unique<ArgList>()), m_args(m_ownedArgs.get())
{
    if (!ArgList::fromByteArray(bytes, m_ownedArgs.get()))
        m_errorText = QStringLiteral("Cannot create ArgList from QByteArray");
}

ArgReader::~ArgReader() = default;

bool ArgReader::hasNext() const
{
    return m_nextIndex >= 0 && m_nextIndex < m_args->size() && !hasError();
}

ArgType ArgReader::argTypeOfNext() const
{
    return m_args->argTypeAt(m_nextIndex);
}

template <typename T>
T ArgReader::next(bool (ArgList::*getter)(qint64, T *) const, const char *typeName)
{
    if (hasError())
        return T();
    T value;
    // The limit check keeps the increment from overflowing int. On a failed read the index stays
    // put, so the error text names the failing element.
    if (m_nextIndex < std::numeric_limits<int>::max() && (m_args->*getter)(m_nextIndex, &value)) {
        ++m_nextIndex;
        return value;
    }
    m_errorText = QStringLiteral("Cannot read ") + QLatin1String(typeName) + QStringLiteral(" by index ")
        + QString::number(m_nextIndex);
    return T();
}

#define OMBRIX_ARG_READER_DEFINE_NEXT(Suffix, Type, ReaderName)                                    \
    Type ArgReader::next##Suffix() { return next<Type>(&ArgList::get##Suffix, ReaderName); }
OMBRIX_ARG_TYPES(OMBRIX_ARG_READER_DEFINE_NEXT)
#undef OMBRIX_ARG_READER_DEFINE_NEXT

QString ArgReader::toString() const
{
    return QStringLiteral("ArgReader[m_args=") + m_args->toString()
        + (m_ownedArgs ? m_ownedArgs->toString() : QStringLiteral("nullptr"))
        + QStringLiteral(", m_nextIndex=") + QString::number(m_nextIndex)
        + QStringLiteral(", m_errorText=") + m_errorText + QLatin1Char(']');
}
