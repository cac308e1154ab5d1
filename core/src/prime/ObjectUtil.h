#pragma once

#include <QVariant>

class QObject;

// Access to the properties declared in an object's meta-object (not dynamic ones).
class ObjectUtil
{
public:
    ObjectUtil() = delete;

    // Invalid when the property is not declared or not readable.
    static QVariant getDeclaredProperty(const QObject *object, const char *name);
    // False unless the property is declared, readable and writable and the write succeeds.
    static bool setDeclaredProperty(QObject *object, const char *name, const QVariant &value);
};
