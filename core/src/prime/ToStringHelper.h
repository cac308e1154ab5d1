#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>

#include <concepts>
#include <type_traits>

// Builds the uniform debug text of a value type: ClassName[name=value, ...], or
// ClassName[Null] when the first entry is a null flag ("m_isNull"/"isNull()") that
// is "true". Typical use:
//   ToStringHelper h(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
//   h.append("m_isNull", m_isNull);
//   h.append("m_host", m_host);
//   return h.toString();
class ToStringHelper
{
public:
    ToStringHelper(const QString &className, const QString &baseText);

    // The text between the first "[" (when not at index 0) and a final "]";
    // otherwise the text unchanged.
    static QString extractToStringBody(const QString &text);

    void append(const QString &name, const QString &value);
    void append(const QString &name, const QByteArray &value);
    void append(const QString &name, const char *value);
    void append(const QString &name, bool value);
    void append(const QString &name, const QSize &value);
    void append(const QString &name, const QMap<QString, QString> &value);

    // A list or sorted set of integers: "{1,2,3}".
    template <typename Container>
        requires(std::integral<std::remove_cvref_t<typename Container::value_type>>
                 && !std::same_as<Container, QByteArray>)
    void append(const QString &name, const Container &values)
    {
        QString text = QStringLiteral("{");
        bool first = true;
        for (const auto &v : values) {
            if (!first)
                text += QLatin1Char(',');
            first = false;
            text += QString::number(v);
        }
        text += QLatin1Char('}');
        append(name, text);
    }

    // Integers are formatted by the caller (QString::number); this keeps them from
    // silently turning into "true".
    template <typename T>
        requires(std::integral<T> && !std::same_as<T, bool>)
    void append(const QString &name, T value) = delete;

    QString toString() const;

private:
    QString m_className;
    QStringList m_entries; // name, value, name, value, ...
};
