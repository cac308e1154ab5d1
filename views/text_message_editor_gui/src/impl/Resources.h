#pragma once

#include <QString>

// Registers the module's Qt resources (the glyph list); safe to call more than once.
void init_text_message_editor_core_impl_resources();

namespace text_message_editor_gui_impl {

// The module's resource texts, read once per process.
class Resources
{
public:
    static const Resources &globalInstance();

    // The Adobe Glyph List For New Fonts without comments or blank lines: one
    // "code;name;character name" line per glyph. Empty when the resource cannot be read.
    const QString &glyphList() const { return m_glyphList; }

    static QString cleanGlyphList(const QString &text);

private:
    Resources();

    QString m_glyphList;
};

} // namespace text_message_editor_gui_impl
