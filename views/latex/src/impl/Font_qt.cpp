/*
 * Loads a font file from the resources and remembers its family by path, so that later fonts from
 * the same file reuse it without registering it again.
 */
#include "impl/Font_qt.h"

#include "impl/ResourcePath.h"

#include <QFile>
#include <QFontDatabase>

namespace tex {

QHash<QString, QString> Font_qt::_loaded_families;

Font_qt::Font_qt(const std::string &file, float)
{
    const QString path = mapResourcePath(file);
    m_font.setPointSizeF(0.5);
    // Returning early leaves m_loaded false and the default family in place.
    if (!QFile::exists(path))
        return;
    const auto known = _loaded_families.constFind(path);
    if (known != _loaded_families.constEnd()) {
        m_font.setFamily(known.value());
        m_loaded = true;
        return;
    }
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        return;
    // Only successes are remembered, so a file that failed is tried again next time.
    _loaded_families.insert(path, families.first());
    m_font.setFamily(families.first());
    m_loaded = true;
}

} // namespace tex
