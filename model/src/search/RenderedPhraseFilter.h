#pragma once

#include <QList>
#include <QString>

// Tells from the source of an HTML or Markdown text whether its rendered text can hold a
// phrase, without rendering it. It never answers no when the rendered text holds the
// phrase: the renderer shows characters of the source as they are, and between two
// characters it shows side by side it drops only markup (which contains a "<" in HTML,
// an ASCII punctuation mark in Markdown) or white space. So the phrase must be found in
// the source character by character, where every gap between two of its characters
// holds such a mark or white space, and a run of spaces in the phrase stands for white
// space of the source. Sources with character references ("&") or invisible control
// and format characters, and phrases with characters other than plain spaces that the
// renderer makes up, are always rendered.
class RenderedPhraseFilter
{
public:
    enum class Markup {
        Html,
        Markdown,
    };

    RenderedPhraseFilter(const QString &phrase, Qt::CaseSensitivity sensitivity);

    // False only when the rendered text cannot hold the phrase.
    bool mayContain(const QString &source, Markup markup) const;

private:
    // A character of the phrase, or -1 for a run of spaces.
    static constexpr char32_t SpaceRun = char32_t(-1);

    bool matches(char32_t token, char32_t character) const;

    QList<char32_t> m_tokens;
    Qt::CaseSensitivity m_sensitivity;
    // The phrase holds characters the source cannot be searched for.
    bool m_isAlwaysRendered = false;
};
