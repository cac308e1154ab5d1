#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The text smileys and legacy names of an emoticon; null for emoticons without any.
class EmoticonSignInfo
{
public:
    EmoticonSignInfo() = default;
    EmoticonSignInfo(const QList<QString> &signs, const QString &title, const QString &htmlTagName, int order);
    EmoticonSignInfo(const EmoticonSignInfo &other) = default;
    EmoticonSignInfo &operator=(const EmoticonSignInfo &other) = default;

    bool isNull() const { return m_isNull; }
    // The smileys that stand for the emoticon, in table order.
    const QStringList &signs() const { return m_signs; }
    const QString &title() const { return m_title; }
    // The name in image tags of the older message format.
    const QString &htmlTagName() const { return m_htmlTagName; }
    // The rank among the emoticons with signs; meaningless when null.
    int order() const { return m_order; }

private:
    bool m_isNull = true;
    QStringList m_signs;
    QString m_title;
    QString m_htmlTagName;
    int m_order = 0;
};
