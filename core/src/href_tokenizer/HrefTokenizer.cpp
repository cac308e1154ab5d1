/*
 * Splits a text into links, e-mail addresses and the plain text between them. tokenize stores the
 * text, collects URL and e-mail tokens separately, removes overlaps and then merges both lists,
 * filling the gaps. Matching runs on a copy with valid UTF-16, while token texts are cut from the
 * original, so both must have the same length. The pruning and merging steps rely on lists sorted
 * by position.
 */
#include "href_tokenizer/HrefTokenizer.h"

#include "href_tokenizer/impl/EmailAddressMatcher.h"
#include "href_tokenizer/impl/HrefTokenizerUrlParser.h"
#include "href_tokenizer/impl/HtmlLinkMatcher.h"

#include <QStringView>

// Finds only the start of a URL; the parser finds its end. Group 1 is the scheme, group 2 a prefix
// such as "www" or "ww2", and findUrlTokens tells them apart by group 1.
const QRegularExpression HrefTokenizer::UrlStartRegExp(
    QStringLiteral("\\b(https?|ftp|file|telnet|ombrix)://|\\b(ww(?:w|\\d))\\."),
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
// findTokens recognizes this pattern by its text and runs EmailAddressMatcher instead, so a change
// here has to be made there too.
const QRegularExpression HrefTokenizer::EmailAddressRegExp(
    QStringLiteral("\\b(mailto:)?[\\w._%+-]+@[\\w.-]+\\.[\\w]{1,16}\\b"),
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
// The dot does not match a newline, so the anchor's content and closing tag must be on one line,
// though the opening tag may span several. HtmlLinkMatcher has to follow any change.
const QRegularExpression HrefTokenizer::HtmlLinkRegExp(QStringLiteral("<[Aa]\\s[^>]*>.*?</[Aa]>"));

namespace {

// Replaces each unpaired surrogate by U+FFFD, one unit for one unit, so that match positions also
// hold in the original text.
QString withoutLoneSurrogates(const QString &text)
{
    if (QStringView(text).isValidUtf16())
        return text;
    QString result = text;
    QChar *data = result.data();
    const qsizetype size = result.size();
    for (qsizetype i = 0; i < size; ++i) {
        // A valid pair is stepped over whole; otherwise its second half would be taken for a lone
        // one.
        if (data[i].isHighSurrogate() && i + 1 < size && data[i + 1].isLowSurrogate())
            ++i;
        else if (data[i].isSurrogate())
            data[i] = QChar::ReplacementCharacter;
    }
    return result;
}

} // namespace

HrefTokenizer::HrefTokenizer()
    : m_urlStartRegExp(UrlStartRegExp)
    , m_emailAddressRegExp(EmailAddressRegExp)
    , m_htmlLinkRegExp(HtmlLinkRegExp)
    , m_parser(std::make_unique<href_tokenizer_impl::HrefTokenizerUrlParser>())
{
}

// The parser cannot be shared through its unique_ptr, so the copy gets its own and is given the
// same text.
HrefTokenizer::HrefTokenizer(const HrefTokenizer &other)
    : m_urlStartRegExp(other.m_urlStartRegExp)
    , m_emailAddressRegExp(other.m_emailAddressRegExp)
    , m_htmlLinkRegExp(other.m_htmlLinkRegExp)
    , m_isHtmlLinkPassEnabled(other.m_isHtmlLinkPassEnabled)
    , m_text(other.m_text)
    , m_matchSubject(other.m_matchSubject)
    , m_parser(std::make_unique<href_tokenizer_impl::HrefTokenizerUrlParser>())
{
    m_parser->setText(m_text);
}

HrefTokenizer &HrefTokenizer::operator=(const HrefTokenizer &other)
{
    m_urlStartRegExp = other.m_urlStartRegExp;
    m_emailAddressRegExp = other.m_emailAddressRegExp;
    m_htmlLinkRegExp = other.m_htmlLinkRegExp;
    m_isHtmlLinkPassEnabled = other.m_isHtmlLinkPassEnabled;
    m_text = other.m_text;
    m_matchSubject = other.m_matchSubject;
    m_parser->setText(m_text);
    return *this;
}

HrefTokenizer::~HrefTokenizer() = default;

// Although const, it overwrites the stored text, the match subject and the parser's text, so one
// instance must not be used by two threads at once.
QList<HrefToken> HrefTokenizer::tokenize(const QString &text) const
{
    m_text = text;
    m_matchSubject = withoutLoneSurrogates(text);
    m_parser->setText(m_text);
    if (text.isEmpty())
        return {};

    QList<HrefToken> urlTokens = findTokens(m_urlStartRegExp);
    QList<HrefToken> emailTokens = findTokens(m_emailAddressRegExp);
    // Anchors are pruned from the URLs before the URLs prune the e-mails, so a URL dropped here no
    // longer removes an e-mail address that overlaps it. The anchor tokens themselves are not
    // returned.
    if (m_isHtmlLinkPassEnabled)
        removeIntersectingTokens(findTokens(m_htmlLinkRegExp), &urlTokens);
    removeIntersectingTokens(urlTokens, &emailTokens);
    return makeResultingTokens(urlTokens, emailTokens);
}

QList<HrefToken> HrefTokenizer::findTokens(const QRegularExpression &expression) const
{
    // The e-mail and anchor expressions run through equivalent linear-time matchers.
    if (expression.pattern() == UrlStartRegExp.pattern())
        return findUrlTokens();
    if (expression.pattern() == EmailAddressRegExp.pattern())
        return findEmailAddressTokens();
    if (expression.pattern() == HtmlLinkRegExp.pattern())
        return findHtmlLinkTokens();
    // Any other pattern runs as a real regular expression.
    return findRegExpTokens(expression);
}

QList<HrefToken> HrefTokenizer::findUrlTokens() const
{
    QList<HrefToken> tokens;
    const qsizetype size = m_text.size();
    qsizetype index = 0;
    while (index < size) {
        // Skipping the UTF-16 check avoids scanning the whole text on every pass, and is allowed
        // because the subject was repaired beforehand. Matching from an offset still lets \b see
        // the character before it.
        const QRegularExpressionMatch match = m_urlStartRegExp.match(
            m_matchSubject, index, QRegularExpression::NormalMatch,
            QRegularExpression::DontCheckSubjectStringMatchOption);
        if (!match.hasMatch())
            break;
        const qsizetype start = match.capturedStart(0);
        const qsizetype matchEnd = match.capturedEnd(0);
        const bool noScheme = match.capturedLength(1) <= 0;
        m_parser->parseUrl(start, noScheme);
        if (m_parser->isUrlValid()) {
            const qsizetype end = start + m_parser->url().size();
            tokens.append(makeToken(noScheme ? HrefTokenType::WwwUrl : HrefTokenType::Url, start, end));
            // Continues behind the URL, but at least behind the matched prefix, so the loop
            // advances even if the URL is shorter.
            index = qMax(end, matchEnd);
        } else {
            index = matchEnd;
        }
    }
    return tokens;
}

QList<HrefToken> HrefTokenizer::findEmailAddressTokens() const
{
    QList<HrefToken> tokens;
    const href_tokenizer_impl::EmailAddressMatcher matcher(m_text);
    qsizetype start = 0;
    qsizetype end = 0;
    // Each search starts where the previous match ended, so tokens come out sorted and do not
    // overlap.
    while (end < m_text.size() && matcher.match(end, &start, &end))
        tokens.append(makeToken(HrefTokenType::EmailAddress, start, end));
    return tokens;
}

QList<HrefToken> HrefTokenizer::findHtmlLinkTokens() const
{
    QList<HrefToken> tokens;
    href_tokenizer_impl::HtmlLinkMatcher matcher(m_text);
    qsizetype start = 0;
    qsizetype end = 0;
    // The type is a placeholder, since tokenize uses just the ranges of these tokens.
    while (end < m_text.size() && matcher.match(end, &start, &end))
        tokens.append(makeToken(HrefTokenType::TextNormal, start, end));
    return tokens;
}

QList<HrefToken> HrefTokenizer::findRegExpTokens(const QRegularExpression &expression) const
{
    QList<HrefToken> tokens;
    qsizetype index = 0;
    while (index < m_text.size()) {
        const QRegularExpressionMatch match = expression.match(m_matchSubject, index);
        if (!match.hasMatch())
            break;
        tokens.append(makeToken(HrefTokenType::TextNormal, match.capturedStart(0), match.capturedEnd(0)));
        // An empty match at 3 continues at 4 instead of finding itself again.
        index = qMax(match.capturedEnd(0), match.capturedStart(0) + 1);
    }
    return tokens;
}

// Walks both lists once, which needs each sorted and free of overlaps. With a token at 5-10,
// pruning 0-3, 8-12 and 20-25 keeps the first and the last.
void HrefTokenizer::removeIntersectingTokens(const QList<HrefToken> &tokens, QList<HrefToken> *tokensToPrune)
{
    if (!tokensToPrune || tokens.isEmpty() || tokensToPrune->isEmpty())
        return;
    QList<HrefToken> kept;
    kept.reserve(tokensToPrune->size());
    qsizetype a = 0;
    qsizetype b = 0;
    while (a < tokens.size() && b < tokensToPrune->size()) {
        const HrefToken &tokenA = tokens.at(a);
        const HrefToken &tokenB = tokensToPrune->at(b);
        // Ends are exclusive, so tokens that merely touch do not intersect. `a` stays put, as the
        // same token may also overlap the next candidate.
        if (tokenA.startIndex() < tokenB.endIndex() && tokenB.startIndex() < tokenA.endIndex()) {
            ++b; // dropped
        } else if (tokenA.startIndex() < tokenB.startIndex()) {
            ++a;
        } else {
            kept.append(tokenB);
            ++b;
        }
    }
    for (; b < tokensToPrune->size(); ++b)
        kept.append(tokensToPrune->at(b));
    *tokensToPrune = kept;
}

// Merges the two lists by start index. A URL at 4-13 in a text of 17 units gives plain text 0-4,
// the URL and plain text 13-17, so the joined token texts equal the source.
QList<HrefToken> HrefTokenizer::makeResultingTokens(const QList<HrefToken> &urlTokens,
                                                    const QList<HrefToken> &emailTokens) const
{
    QList<HrefToken> result;
    qsizetype position = 0;
    const auto append = [&](const HrefToken &token) {
        // Adjacent tokens get no empty text token between them.
        if (token.startIndex() > position)
            result.append(makeToken(HrefTokenType::TextNormal, position, token.startIndex()));
        result.append(token);
        position = token.endIndex();
    };
    qsizetype u = 0;
    qsizetype e = 0;
    while (u < urlTokens.size() || e < emailTokens.size()) {
        if (e < emailTokens.size()
            && (u >= urlTokens.size() || emailTokens.at(e).startIndex() <= urlTokens.at(u).startIndex())) {
            append(emailTokens.at(e++));
        } else {
            append(urlTokens.at(u++));
        }
    }
    if (position < m_text.size())
        result.append(makeToken(HrefTokenType::TextNormal, position, m_text.size()));
    return result;
}

HrefToken HrefTokenizer::makeToken(HrefTokenType type, qsizetype start, qsizetype end) const
{
    // Cut from the original text, so a lone surrogate survives in the token.
    return HrefToken(type, m_text.sliced(start, end - start), int(start));
}
