/*
 * Collects names and values as alternating strings and joins them into one bracketed text when
 * toString is called. The typed append overloads only format their value and hand it to the
 * QString one, which alone writes m_entries, so the list keeps an even length. Call order is
 * output order, and a null flag is recognised only in first place.
 */
#include "prime/ToStringHelper.h"

ToStringHelper::ToStringHelper(const QString &className, const QString &baseText)
    : m_className(className)
{
    // The base class fields come first, under an empty name, which toString prints without "=".
    if (!baseText.isEmpty())
        append(QString(), extractToStringBody(baseText));
}

QString ToStringHelper::extractToStringBody(const QString &text)
{
    const qsizetype open = text.indexOf(QLatin1Char('['));
    // "Foo[a=1]" has its bracket at 3 and length 8, so mid(4, 3) gives "a=1".
    if (open > 0 && text.endsWith(QLatin1Char(']')))
        return text.mid(open + 1, text.size() - open - 2);
    return text;
}

void ToStringHelper::append(const QString &name, const QString &value)
{
    static const QString suffix = QStringLiteral(".toString()");
    // Lets callers pass the expression text: "m_host.toString()" is shown as "m_host".
    if (name.endsWith(suffix))
        m_entries << name.left(name.size() - suffix.size());
    else
        m_entries << name;
    m_entries << value;
}

void ToStringHelper::append(const QString &name, const QByteArray &value)
{
    append(name, QString::fromLatin1(value.toHex()));
}

void ToStringHelper::append(const QString &name, const char *value)
{
    // Without this overload a string literal would convert to bool and print "true".
    append(name, QString::fromUtf8(value));
}

void ToStringHelper::append(const QString &name, bool value)
{
    append(name, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void ToStringHelper::append(const QString &name, const QSize &value)
{
    append(name, QStringLiteral("QSize[%1x%2]").arg(value.width()).arg(value.height()));
}

void ToStringHelper::append(const QString &name, const QMap<QString, QString> &value)
{
    QString text = QStringLiteral("{");
    for (auto it = value.constBegin(); it != value.constEnd(); ++it) {
        if (it != value.constBegin())
            text += QStringLiteral(", ");
        text += it.key() + QLatin1Char('=') + it.value();
    }
    text += QLatin1Char('}');
    append(name, text);
}

QString ToStringHelper::toString() const
{
    qsizetype i = 0;
    if (!m_entries.isEmpty()
        && (m_entries.at(0) == QLatin1String("m_isNull") || m_entries.at(0) == QLatin1String("isNull()"))) {
        if (m_entries.at(1) == QLatin1String("true"))
            return m_className + QStringLiteral("[Null]");
        // A false flag is left out of the text.
        i = 2;
    }
    QString body;
    for (; i < m_entries.size(); i += 2) {
        const QString &name = m_entries.at(i);
        if (!name.isEmpty())
            body += name + QLatin1Char('=');
        body += m_entries.at(i + 1);
        // An empty base body adds no leading comma.
        if (i + 2 < m_entries.size() && !body.isEmpty())
            body += QStringLiteral(", ");
    }
    return m_className + QLatin1Char('[') + body + QLatin1Char(']');
}
