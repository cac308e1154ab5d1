#include "palette/MPalettePointer.h"

namespace {

const QString &pointerName()
{
    static const QString name = QStringLiteral("MPalettePointer");
    return name;
}

} // namespace

MPalettePointer::MPalettePointer(MPalette *palette, QObject *parent)
    : QObject(parent)
    , m_palette(palette)
{
    setObjectName(pointerName());
}

MPalettePointer *MPalettePointer::findFirstInParentChain(const QObject *object)
{
    for (const QObject *o = object; o; o = o->parent()) {
        for (QObject *child : o->children()) {
            auto *pointer = qobject_cast<MPalettePointer *>(child);
            if (pointer && pointer->objectName() == pointerName())
                return pointer;
        }
    }
    return nullptr;
}
