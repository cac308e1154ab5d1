/*
 * Loads the glyph list from the Qt resources on first use and keeps a copy stripped of comments
 * and blank lines.
 */
#include "impl/Resources.h"

#include "prime/StringUtil.h"

#include <QStringList>

// Stays outside the namespace because Q_INIT_RESOURCE declares a global function and would not
// link from inside one.
void init_text_message_editor_core_impl_resources()
{
    Q_INIT_RESOURCE(text_message_editor_gui);
}

namespace text_message_editor_gui_impl {

Resources::Resources()
{
    init_text_message_editor_core_impl_resources();
    QString text;
    if (StringUtil::loadFromResource(QStringLiteral(":/text_message_editor_gui/adobe-glyph-list-for-new-fonts.txt"),
                                     &text)) {
        m_glyphList = cleanGlyphList(text);
    }
}

const Resources &Resources::globalInstance()
{
    static const Resources instance;
    return instance;
}

QString Resources::cleanGlyphList(const QString &text)
{
    QStringList lines;
    for (QString line : text.split(QLatin1Char('\n'))) {
        const qsizetype comment = line.indexOf(QLatin1Char('#'));
        // A line such as "0041;A;X # note" is cut at the # and then trimmed to "0041;A;X".
        if (comment >= 0)
            line.truncate(comment);
        line = line.trimmed();
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace text_message_editor_gui_impl
