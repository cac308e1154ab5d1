#include "palette/MPalettePointer.h"

#include <QHash>
#include <QMutex>

namespace {

const QString &pointerName()
{
    static const QString name = QStringLiteral("MPalettePointer");
    return name;
}

// The objects that were given a pointer, with how many: only their children are looked
// at, so that a look-up does not inspect every sibling of every ancestor.
QMutex &hostsMutex()
{
    static QMutex mutex;
    return mutex;
}

QHash<const QObject *, int> &hosts()
{
    static QHash<const QObject *, int> objects;
    return objects;
}

} // namespace

MPalettePointer::MPalettePointer(MPalette *palette, QObject *parent)
    : QObject(parent)
    , m_palette(palette)
    , m_host(parent)
{
    setObjectName(pointerName());
    if (m_host) {
        const QMutexLocker locker(&hostsMutex());
        ++hosts()[m_host];
    }
}

MPalettePointer::~MPalettePointer()
{
    if (!m_host)
        return;
    const QMutexLocker locker(&hostsMutex());
    const auto found = hosts().find(m_host);
    if (found != hosts().end() && --found.value() <= 0)
        hosts().erase(found);
}

MPalettePointer *MPalettePointer::findFirstInParentChain(const QObject *object)
{
    for (const QObject *o = object; o; o = o->parent()) {
        {
            const QMutexLocker locker(&hostsMutex());
            if (!hosts().contains(o))
                continue;
        }
        for (QObject *child : o->children()) {
            auto *pointer = qobject_cast<MPalettePointer *>(child);
            if (pointer && pointer->objectName() == pointerName())
                return pointer;
        }
    }
    return nullptr;
}
