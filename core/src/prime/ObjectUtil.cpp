/*
 * Reads and writes QObject properties by name through the meta-object, with one shared lookup
 * whose invalid result stands for every kind of miss.
 */
#include "prime/ObjectUtil.h"

#include <QMetaProperty>
#include <QObject>

namespace {

QMetaProperty declaredProperty(const QObject *object, const char *name)
{
    if (!object || !name)
        return QMetaProperty();
    const QMetaObject *meta = object->metaObject();
    // The index also covers properties inherited from base classes.
    const int index = meta->indexOfProperty(name);
    return index < 0 ? QMetaProperty() : meta->property(index);
}

} // namespace

QVariant ObjectUtil::getDeclaredProperty(const QObject *object, const char *name)
{
    const QMetaProperty property = declaredProperty(object, name);
    if (!property.isValid() || !property.isReadable())
        return QVariant();
    return property.read(object);
}

bool ObjectUtil::setDeclaredProperty(QObject *object, const char *name, const QVariant &value)
{
    const QMetaProperty property = declaredProperty(object, name);
    if (!property.isValid() || !property.isReadable() || !property.isWritable())
        return false;
    // May still fail, for instance when the value cannot be converted to the property's type.
    return property.write(object, value);
}
