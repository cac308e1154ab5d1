#include "search/RenderedPhraseFilter.h"

#include <QChar>

namespace {

constexpr char32_t ObjectReplacement = QChar::ObjectReplacementCharacter;

// Shown as nothing, or as something else, by the renderer.
bool isInvisible(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return (category == QChar::Other_Control || category == QChar::Other_Format) && !QChar::isSpace(c);
}

// What markup and dropped white space between two shown characters always contain.
bool isBreak(char32_t c, RenderedPhraseFilter::Markup markup)
{
    if (QChar::isSpace(c))
        return true;
    if (markup == RenderedPhraseFilter::Markup::Html)
        return c == U'<';
    return c < 0x80 && ((c >= U'!' && c <= U'/') || (c >= U':' && c <= U'@') || (c >= U'[' && c <= U'`')
                        || (c >= U'{' && c <= U'~'));
}

} // namespace

RenderedPhraseFilter::RenderedPhraseFilter(const QString &phrase, Qt::CaseSensitivity sensitivity)
    : m_sensitivity(sensitivity)
{
    m_isAlwaysRendered = phrase.isEmpty() || !phrase.isValidUtf16();
    for (const uint c : phrase.toUcs4()) {
        if (m_isAlwaysRendered)
            break;
        if (c == U' ') {
            if (m_tokens.isEmpty() || m_tokens.last() != SpaceRun)
                m_tokens.append(SpaceRun);
        } else if (QChar::isSpace(c) || c == ObjectReplacement || isInvisible(c)) {
            m_isAlwaysRendered = true;
        } else {
            m_tokens.append(m_sensitivity == Qt::CaseSensitive ? c : QChar::toCaseFolded(c));
        }
    }
}

bool RenderedPhraseFilter::matches(char32_t token, char32_t character) const
{
    if (token == SpaceRun)
        return QChar::isSpace(character);
    return token == (m_sensitivity == Qt::CaseSensitive ? character : QChar::toCaseFolded(character));
}

bool RenderedPhraseFilter::mayContain(const QString &source, Markup markup) const
{
    if (m_isAlwaysRendered)
        return true;
    const QList<uint> text = source.toUcs4();
    for (const uint c : text) {
        if (c == U'&' || c == ObjectReplacement || isInvisible(c))
            return true;
    }
    const qsizetype n = text.size();
    // nextBreak[i]: the first break at or after i, n when there is none.
    QList<qsizetype> nextBreak(n + 1, n);
    for (qsizetype i = n - 1; i >= 0; --i)
        nextBreak[i] = isBreak(text.at(i), markup) ? i : nextBreak.at(i + 1);
    // Where the phrase so far can end: its last token matched at that position, every
    // gap before it empty or holding a break.
    QList<bool> ends(n, false);
    bool any = false;
    for (qsizetype q = 0; q < n; ++q)
        any |= ends[q] = matches(m_tokens.first(), text.at(q));
    for (qsizetype t = 1; t < m_tokens.size() && any; ++t) {
        qsizetype first = 0;
        while (!ends.at(first))
            ++first;
        // A gap after the earliest end reaches a break soonest.
        const qsizetype reach = first + 1 <= n ? nextBreak.at(first + 1) : n;
        QList<bool> next(n, false);
        any = false;
        for (qsizetype q = first + 1; q < n; ++q) {
            if ((ends.at(q - 1) || q > reach) && matches(m_tokens.at(t), text.at(q))) {
                next[q] = true;
                any = true;
            }
        }
        ends = std::move(next);
    }
    return any;
}
