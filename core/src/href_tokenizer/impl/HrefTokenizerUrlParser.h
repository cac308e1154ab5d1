#pragma once

#include <QString>
#include <QStringView>

namespace href_tokenizer_impl {

// Reads a web address at a given start in a text as far as the generic URI syntax
// (RFC 3986) allows, with a few extensions (non-ASCII letters and numbers count as
// unreserved; a host may hold "_" and the ideographic and full-width full stops).
//
// The tokenizer parses many starts of one text. Every search for a delimiter ahead
// (white space, "?" or "#", "]", the end of a query or of a host name) is remembered
// for the next start, so that the parses of one text together read it a bounded
// number of times, however the starts overlap.
class HrefTokenizerUrlParser
{
public:
    HrefTokenizerUrlParser() = default;

    // The text that parseUrl(start, ...) reads; forgets the remembered searches. The
    // text must outlive the parses.
    void setText(QStringView text);

    // Parses an address at the beginning of the input, which runs to the end of the
    // text set with setText (the input is set as the text here).
    bool parseUrl(QStringView input, bool noScheme);
    // Parses an address beginning at the index of the text. Afterwards url() and
    // isUrlValid() tell what was found.
    bool parseUrl(qsizetype start, bool noScheme);

    QStringView url() const { return m_url; }
    qsizetype urlStart() const { return m_start; }
    bool isUrlValid() const { return m_isUrlValid; }
    bool hasError() const { return m_hasError; }
    const QString &errorText() const { return m_errorText; }

    QStringView scheme() const { return m_scheme; }
    QStringView user() const { return m_user; }
    QStringView password() const { return m_password; }
    QStringView host() const { return m_host; }
    QStringView port() const { return m_port; }
    QStringView path() const { return m_path; }
    QStringView query() const { return m_query; }
    QStringView fragment() const { return m_fragment; }
    bool hasAuthority() const { return m_hasAuthority; }
    bool isHostIPv4() const { return m_isHostIPv4; }
    bool isHostIPv6() const { return m_isHostIPv6; }
    bool isHostIPvFuture() const { return m_isHostIPvFuture; }

    // A registered host name longer than this is not a host (DNS allows 253).
    static constexpr qsizetype MaxHostNameLength = 253;

    static bool isAsciiAlpha(QChar c);
    static bool isAsciiDigit(QChar c);
    static bool isHex(QChar c);
    static int toNumber(QChar c);
    static bool isUnreserved(QChar c);
    static bool isSubDelimiter(QChar c);
    static bool isGeneralDelimiter(QChar c);
    static bool isReserved(QChar c);
    static bool isPercentEncodedAt(QStringView ref, qsizetype index);
    static bool isSchemeValid(QStringView scheme);
    static bool isUserInfoValid(QStringView userInfo);
    static bool isIPv4(QStringView text);
    static bool isIPv6(QStringView text);
    static bool isIPvFuture(QStringView text);

private:
    // A remembered forward search: [from, found) holds no match and found is the
    // first match at or after from (the text size when there is none).
    struct Search
    {
        qsizetype from = -1;
        qsizetype found = -1;
    };

    template <typename Predicate>
    qsizetype findForward(Search &search, qsizetype index, Predicate isMatch) const;

    void reset();
    bool initInput();
    void readTmpQueryAndFragment();
    bool readScheme();
    void readAuthorityStart();
    void readUserInfo();
    bool readHost();
    bool readIPv6OrIPvFuture();
    qsizetype readIPv4() const;
    bool readRegName(bool isIPv4, qsizetype ipv4Length);
    bool readPort();
    bool readPath();
    void readPathAbempty();
    bool readPathAbsolute();
    bool readPathRootless();
    void setUrl(qsizetype end);

    qsizetype skipPchar(qsizetype index, bool colonAllowed) const;
    qsizetype skipPathSegment(qsizetype index) const;
    qsizetype skipPathSegments(qsizetype index) const;

    bool isPcharAt(qsizetype index) const;
    bool isQueryOrFragmentCharAt(qsizetype index) const;
    bool isRegNameCharAt(qsizetype index) const;

    QStringView mid(qsizetype from, qsizetype to) const { return m_text.sliced(from, to - from); }
    void setError(const QString &text);
    void clearError();

    QStringView m_text;

    Search m_spaceSearch;
    Search m_queryOrFragmentStartSearch;
    Search m_queryOrFragmentEndSearch;
    Search m_fragmentAfterQueryEndSearch;
    Search m_colonSearch;
    Search m_closingBracketSearch;
    Search m_regNameEndSearch;

    // The working input is [m_pos, m_end) of the text.
    qsizetype m_start = 0;
    qsizetype m_pos = 0;
    qsizetype m_end = 0;

    QStringView m_query;
    QStringView m_fragment;
    qsizetype m_queryEnd = -1;
    qsizetype m_fragmentEnd = -1;
    QStringView m_scheme;
    QStringView m_user;
    QStringView m_password;
    QStringView m_host;
    QStringView m_port;
    QStringView m_path;
    QStringView m_url;

    bool m_noScheme = false;
    bool m_hasAuthority = false;
    bool m_isHostIPv4 = false;
    bool m_isHostIPv6 = false;
    bool m_isHostIPvFuture = false;
    bool m_isUrlValid = false;
    bool m_hasError = false;
    QString m_errorText;
};

} // namespace href_tokenizer_impl
