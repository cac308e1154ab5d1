#include "serialization/ArgMap.h"

#define OMBRIX_ARG_MAP_DEFINE_INSERT(Suffix, Type, Param)                                          \
    void ArgMap::insert##Suffix(short key, Param value)                                           \
    {                                                                                             \
        ArgList list;                                                                             \
        list.append##Suffix(value);                                                               \
        m_values.insert(key, list);                                                               \
    }
#define OMBRIX_ARG_MAP_DEFINE_SCALAR(Suffix, Type, ReaderName) OMBRIX_ARG_MAP_DEFINE_INSERT(Suffix, Type, Type)
#define OMBRIX_ARG_MAP_DEFINE_COMPOUND(Suffix, Type, ReaderName)                                   \
    OMBRIX_ARG_MAP_DEFINE_INSERT(Suffix, Type, const Type &)                                      \
    Type ArgMap::get##Suffix(short key, const Type &defaultValue) const                           \
    {                                                                                             \
        Type value;                                                                               \
        return get##Suffix(key, &value) ? value : defaultValue;                                   \
    }
OMBRIX_ARG_SCALAR_TYPES(OMBRIX_ARG_MAP_DEFINE_SCALAR)
OMBRIX_ARG_COMPOUND_TYPES(OMBRIX_ARG_MAP_DEFINE_COMPOUND)
#undef OMBRIX_ARG_MAP_DEFINE_INSERT
#undef OMBRIX_ARG_MAP_DEFINE_SCALAR
#undef OMBRIX_ARG_MAP_DEFINE_COMPOUND

QByteArray ArgMap::toByteArray() const
{
    // Per entry: the key as an Int16 element, then the value's encoded bytes as a
    // ByteArray element.
    ArgList outer;
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
        outer.appendInt16(it.key());
        outer.appendByteArray(it.value().data());
    }
    return outer.data();
}

bool ArgMap::fromByteArray(const QByteArray &bytes, ArgMap *target)
{
    ArgList outer;
    if (!ArgList::fromByteArray(bytes, &outer) || outer.size() % 2 != 0)
        return false;

    QMap<short, ArgList> values;
    for (qint64 i = 0; i < outer.size(); i += 2) {
        short key;
        QByteArray valueBytes;
        ArgList value;
        if (!outer.getInt16(i, &key) || !outer.getByteArray(i + 1, &valueBytes)
            || !ArgList::fromByteArray(valueBytes, &value) || value.size() != 1) {
            return false;
        }
        values.insert(key, value);
    }
    target->m_values = values;
    return true;
}

QString ArgMap::toString() const
{
    QString text = QStringLiteral("ArgMap[");
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
        if (it != m_values.cbegin())
            text += QStringLiteral(", ");
        text += QString::number(it.key()) + QLatin1Char('=') + it.value().toString();
    }
    return text + QLatin1Char(']');
}
