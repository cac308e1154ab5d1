#pragma once

#include <QObject>

class MPalette;

// Attaches a palette to the subtree of its parent object. The palette is not owned and
// must outlive the pointer; the pointer stays with the object it was made for.
class MPalettePointer : public QObject
{
    Q_OBJECT

public:
    MPalettePointer(MPalette *palette, QObject *parent);
    ~MPalettePointer() override;

    MPalette *palette() const { return m_palette; }

    // The first pointer among the direct children of the object or of its nearest
    // ancestor that has one; null when none does.
    static MPalettePointer *findFirstInParentChain(const QObject *object);

private:
    MPalette *m_palette = nullptr;
    const QObject *m_host = nullptr;
};
