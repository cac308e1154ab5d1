#pragma once

#include "prime/FlatSet.h"

#include <QMetaType>
#include <QString>

// What a URL command asks of the client; its wire name is the value of "action".
class UrlCommandType
{
public:
    enum Value : int {
        Undefined = 0,
        Activate = 1,
        Login = 2,
        SelfRegistration = 3,
    };

    UrlCommandType() = default;
    UrlCommandType(Value value) : m_value(value) {}

    Value value() const { return m_value; }

    // "undefined", "activate", "login", "self-registration".
    QString name() const;
    // Exact, case-sensitive; Undefined, logged, for any other text.
    static UrlCommandType fromName(const QString &name);
    static const FlatSet<UrlCommandType> &all();

    friend bool operator==(UrlCommandType a, UrlCommandType b) { return a.m_value == b.m_value; }
    friend bool operator!=(UrlCommandType a, UrlCommandType b) { return a.m_value != b.m_value; }
    friend bool operator<(UrlCommandType a, UrlCommandType b) { return a.m_value < b.m_value; }

private:
    Value m_value = Undefined;
};

Q_DECLARE_METATYPE(UrlCommandType)
