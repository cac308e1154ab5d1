#pragma once

#include "href_tokenizer/HrefToken.h"

#include <QList>
#include <QRegularExpression>
#include <QString>

#include <memory>

namespace href_tokenizer_impl {
class HrefTokenizerUrlParser;
}

// Cuts a plain text into web addresses with a scheme, "www." addresses, e-mail
// addresses and the normal text between them. The tokens cover the text exactly, in
// order. Tokenizing takes time linear in the length of the text.
//
// A tokenizer is used by one thread at a time; any number may work in parallel.
class HrefTokenizer
{
public:
    HrefTokenizer();
    // A copy shares the expressions and has a parser of its own.
    HrefTokenizer(const HrefTokenizer &other);
    HrefTokenizer &operator=(const HrefTokenizer &other);
    ~HrefTokenizer();

    QList<HrefToken> tokenize(const QString &text) const;

    // The steps of tokenize(), on the text of the last tokenize() call.
    QList<HrefToken> findTokens(const QRegularExpression &expression) const;
    // Removes from the second list every token that intersects one of the first.
    static void removeIntersectingTokens(const QList<HrefToken> &tokens, QList<HrefToken> *tokensToPrune);
    QList<HrefToken> makeResultingTokens(const QList<HrefToken> &urlTokens,
                                         const QList<HrefToken> &emailTokens) const;

    // The start of a web address; group 1 is the scheme, empty for the "www." form.
    static const QRegularExpression UrlStartRegExp;
    static const QRegularExpression EmailAddressRegExp;
    static const QRegularExpression HtmlLinkRegExp;

private:
    QList<HrefToken> findUrlTokens() const;
    QList<HrefToken> findEmailAddressTokens() const;
    QList<HrefToken> findHtmlLinkTokens() const;
    QList<HrefToken> findRegExpTokens(const QRegularExpression &expression) const;
    HrefToken makeToken(HrefTokenType type, qsizetype start, qsizetype end) const;

    QRegularExpression m_urlStartRegExp;
    QRegularExpression m_emailAddressRegExp;
    QRegularExpression m_htmlLinkRegExp;
    bool m_isHtmlLinkPassEnabled = true;

    mutable QString m_text;
    // The text with lone surrogates replaced (same length), for the regular expression
    // engine, which is spared its own validity check of the whole text on every match.
    mutable QString m_matchSubject;
    const std::unique_ptr<href_tokenizer_impl::HrefTokenizerUrlParser> m_parser;
};
