#pragma once

#include <QFont>
#include <QHash>
#include <QString>

#include <string>

namespace tex {

// A font of the formula layer, read from a "/res/..." font file of the compiled-in
// resources. Each file is added to the application's fonts once per process; a file
// that is missing or unreadable leaves the default family.
class Font_qt
{
public:
    // The size is not used: glyphs are scaled when drawn.
    Font_qt(const std::string &file, float size);

    const QFont &qfont() const { return m_font; }
    QString family() const { return m_font.family(); }
    bool isLoaded() const { return m_loaded; }

    // Resource path -> family of every file added so far.
    static const QHash<QString, QString> &loadedFamilies() { return _loaded_families; }

private:
    QFont m_font;
    bool m_loaded = false;

    static QHash<QString, QString> _loaded_families;
};

} // namespace tex
