/*
 * Reads one web address out of a text by narrowing a window of indexes. The window is first cut at
 * white space and then at the first "?" or "#"; its front then moves over scheme, user info, host,
 * port and path, each step starting where the one before stopped. The parts are views into the
 * text. A step that fails ends the parse; otherwise the address runs from the start index to the
 * point reached. Remembered searches belong to the text and all other results to one parse, so the
 * text has to be set before addresses are parsed by index.
 */
#include "href_tokenizer/impl/HrefTokenizerUrlParser.h"

#include <QUrl>

namespace href_tokenizer_impl {

void HrefTokenizerUrlParser::setText(QStringView text)
{
    m_text = text;
    // The remembered searches hold indexes into the previous text, so they must go when the text
    // changes. reset() leaves them alone, which lets them serve several parses of one text.
    for (Search *search : {&m_spaceSearch, &m_queryOrFragmentStartSearch, &m_queryOrFragmentEndSearch,
                           &m_fragmentAfterQueryEndSearch, &m_colonSearch, &m_closingBracketSearch,
                           &m_regNameEndSearch}) {
        *search = Search();
    }
    reset();
}

bool HrefTokenizerUrlParser::parseUrl(QStringView input, bool noScheme)
{
    setText(input);
    return parseUrl(0, noScheme);
}

// A true result means that the syntax was read to an end; whether QUrl accepts the address is told
// separately by isUrlValid(). After a false result url() is empty, except when the port was bad:
// then it holds the address in front of the port's colon.
bool HrefTokenizerUrlParser::parseUrl(qsizetype start, bool noScheme)
{
    reset();
    if (start < 0 || start > m_text.size())
        return false;
    m_start = start;
    m_noScheme = noScheme;

    if (!initInput())
        return false;
    // This has to come before the scheme and the authority are read, as it moves m_end to the "?"
    // or "#". A ":", "@" or "/" inside a query then cannot be taken for a delimiter of the earlier
    // parts.
    readTmpQueryAndFragment();
    if (!readScheme())
        return false;
    readAuthorityStart();
    if (m_hasAuthority) {
        readUserInfo();
        if (!readHost())
            return false;
        if (!readPort())
            return false;
    }
    if (!readPath())
        return false;

    qsizetype end = m_pos;
    if (m_pos == m_end) {
        // The fragment is asked first because it lies behind the query when both are present.
        if (m_fragmentEnd >= 0)
            end = m_fragmentEnd;
        else if (m_queryEnd >= 0)
            end = m_queryEnd;
    }
    setUrl(end);
    return true;
}

template <typename Predicate>
qsizetype HrefTokenizerUrlParser::findForward(Search &search, qsizetype index, Predicate isMatch) const
{
    // An index inside the remembered range has the same first match, since nothing between from
    // and found matches. With from 3 and found 20, a search from 8 returns 20 at once, while one
    // from 21 scans anew and replaces the range. Each Search must therefore be used with one
    // predicate only.
    if (search.from >= 0 && index >= search.from && index <= search.found)
        return search.found;
    qsizetype i = index;
    const qsizetype size = m_text.size();
    while (i < size && !isMatch(i))
        ++i;
    search.from = index;
    search.found = i;
    return i;
}

void HrefTokenizerUrlParser::reset()
{
    m_start = m_pos = m_end = 0;
    m_query = m_fragment = m_scheme = m_user = m_password = m_host = m_port = m_path = m_url = QStringView();
    m_queryEnd = m_fragmentEnd = -1;
    m_noScheme = m_hasAuthority = false;
    m_isHostIPv4 = m_isHostIPv6 = m_isHostIPvFuture = false;
    m_isUrlValid = false;
    clearError();
}

bool HrefTokenizerUrlParser::initInput()
{
    m_pos = m_start;
    // A start on white space or at the end of the text gives an empty window, and the parse fails
    // without an error text.
    m_end = findForward(m_spaceSearch, m_start, [this](qsizetype i) { return m_text[i].isSpace(); });
    return m_pos < m_end;
}

void HrefTokenizerUrlParser::readTmpQueryAndFragment()
{
    const qsizetype mark = findForward(m_queryOrFragmentStartSearch, m_pos, [this](qsizetype i) {
        return m_text[i] == u'?' || m_text[i] == u'#';
    });
    // The search runs over the whole text, so a mark at or behind m_end belongs to something after
    // the white space.
    if (mark >= m_end)
        return;
    // Both parts run over the same characters; a query ends at a "#" that starts the
    // fragment, while a "?" belongs to either part.
    const auto isPartEnd = [this](qsizetype i) { return !isQueryOrFragmentCharAt(i); };
    const qsizetype partEnd = findForward(m_queryOrFragmentEndSearch, mark + 1, isPartEnd);
    if (m_text[mark] == u'?') {
        m_query = mid(mark + 1, partEnd);
        m_queryEnd = partEnd;
        if (partEnd < m_end && m_text[partEnd] == u'#') {
            // This search has its own memory because it starts behind the "#" that ended the other
            // one; sharing one would overwrite the range that later starts can reuse.
            m_fragmentEnd = findForward(m_fragmentAfterQueryEndSearch, partEnd + 1, isPartEnd);
            m_fragment = mid(partEnd + 1, m_fragmentEnd);
        }
    } else {
        m_fragment = mid(mark + 1, partEnd);
        m_fragmentEnd = partEnd;
    }
    m_end = mark;
}

bool HrefTokenizerUrlParser::readScheme()
{
    if (m_noScheme)
        return true;
    const qsizetype colon = findForward(m_colonSearch, m_pos, [this](qsizetype i) { return m_text[i] == u':'; });
    // A colon behind the window is no scheme delimiter for this address.
    if (colon >= m_end) {
        setError(QStringLiteral("Scheme not found"));
        return false;
    }
    const QStringView scheme = mid(m_pos, colon);
    if (!isSchemeValid(scheme)) {
        setError(QStringLiteral("Scheme contains invalid characters"));
        return false;
    }
    m_scheme = scheme;
    m_pos = colon + 1;
    return true;
}

void HrefTokenizerUrlParser::readAuthorityStart()
{
    // The form without a scheme has no "//" either, so its host begins right at the start.
    if (m_noScheme) {
        m_hasAuthority = true;
        return;
    }
    if (m_end - m_pos >= 2 && m_text[m_pos] == u'/' && m_text[m_pos + 1] == u'/') {
        m_pos += 2;
        m_hasAuthority = true;
    }
}

void HrefTokenizerUrlParser::readUserInfo()
{
    if (m_noScheme)
        return;
    // Reading on over user-info characters ends at the first "@" exactly when the
    // text before that "@" is valid user info; otherwise nothing is taken.
    qsizetype i = m_pos;
    while (i < m_end) {
        const QChar c = m_text[i];
        // The "%" test gets a view that ends at m_end, so an escape cut off by the end of the
        // window does not count.
        if (isUnreserved(c) || isSubDelimiter(c) || c == u':')
            ++i;
        else if (isPercentEncodedAt(mid(m_pos, m_end), i - m_pos))
            i += 3;
        else
            break;
    }
    if (i >= m_end || m_text[i] != u'@')
        return;
    const QStringView userInfo = mid(m_pos, i);
    // Splitting at the first colon leaves later ones in the password: "a:b:c@" gives the user "a"
    // and the password "b:c".
    const qsizetype colon = userInfo.indexOf(u':');
    if (colon < 0) {
        m_user = userInfo;
    } else {
        m_user = userInfo.first(colon);
        m_password = userInfo.sliced(colon + 1);
    }
    m_pos = i + 1;
}

bool HrefTokenizerUrlParser::readHost()
{
    // An empty host is no error yet; readPath() accepts it only if a "/" follows.
    if (m_pos >= m_end)
        return true;
    if (m_text[m_pos] == u'[')
        return readIPv6OrIPvFuture();
    const qsizetype ipv4Length = readIPv4();
    if (ipv4Length > 0) {
        const qsizetype next = m_pos + ipv4Length;
        // The address must be the whole host. In "1.2.3.4.example" a dot follows the four numbers,
        // so the host is read again as a registered name.
        if (next == m_end || m_text[next] == u'/' || m_text[next] == u':') {
            m_host = mid(m_pos, next);
            m_isHostIPv4 = true;
            m_pos = next;
            return true;
        }
    }
    return readRegName(ipv4Length > 0, ipv4Length);
}

bool HrefTokenizerUrlParser::readIPv6OrIPvFuture()
{
    const qsizetype close = findForward(m_closingBracketSearch, m_pos + 1,
                                        [this](qsizetype i) { return m_text[i] == u']'; });
    if (close >= m_end) {
        setError(QStringLiteral("IPv6 enclosing bracket not found"));
        return false;
    }
    const QStringView address = mid(m_pos + 1, close);
    if (isIPv6(address)) {
        m_isHostIPv6 = true;
    } else if (isIPvFuture(address)) {
        m_isHostIPvFuture = true;
    } else {
        setError(QStringLiteral("Invalid IPv6 or IPvFuture"));
        return false;
    }
    // The host is kept without its brackets; the flags tell which kind it is.
    m_host = address;
    m_pos = close + 1;
    return true;
}

qsizetype HrefTokenizerUrlParser::readIPv4() const
{
    qsizetype i = m_pos;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (i >= m_end || m_text[i] != u'.')
                return 0;
            ++i;
        }
        const qsizetype partStart = i;
        int value = 0;
        while (i < m_end && i - partStart < 3 && isAsciiDigit(m_text[i]))
            value = value * 10 + toNumber(m_text[i++]);
        const qsizetype length = i - partStart;
        if (length == 0 || value > 255 || (length > 1 && m_text[partStart] == u'0'))
            return 0;
    }
    if (i < m_end && (m_text[i].isLetterOrNumber()))
        return 0;
    return i - m_pos;
}

bool HrefTokenizerUrlParser::readRegName(bool isIPv4, qsizetype ipv4Length)
{
    const qsizetype end = findForward(m_regNameEndSearch, m_pos, [this](qsizetype i) { return !isRegNameCharAt(i); });
    const qsizetype nameEnd = qMin(end, m_end);
    if (nameEnd == m_pos)
        return true; // no host, as in ombrix:///room/1
    // The length is checked before the name is copied into a string for QUrl, which bounds that
    // work for a very long run of name characters.
    if (nameEnd - m_pos > MaxHostNameLength) {
        setError(QStringLiteral("Host name too long"));
        return false;
    }
    const QStringView name = mid(m_pos, nameEnd);
    QUrl url;
    url.setHost(name.toString(), QUrl::TolerantMode);
    if (!url.isValid()) {
        setError(url.errorString());
        return false;
    }
    m_host = name;
    m_isHostIPv4 = isIPv4 && name.size() == ipv4Length;
    m_pos = nameEnd;
    return true;
}

bool HrefTokenizerUrlParser::readPort()
{
    if (m_pos >= m_end || m_text[m_pos] != u':')
        return true;
    const qsizetype colon = m_pos;
    qsizetype i = colon + 1;
    qint64 value = 0;
    for (; i < m_end; ++i) {
        const QChar c = m_text[i];
        if (isAsciiDigit(c)) {
            value = value * 10 + toNumber(c);
            // Checking after each digit stops the loop at the first value over the limit, so a
            // long row of digits cannot overflow the number.
            if (value > 65535) {
                setError(QStringLiteral("Port value exceeds maximum"));
                break;
            }
        } else if (c.isLetter() || c == u'_') {
            setError(QStringLiteral("Port not a number"));
            break;
        } else {
            break;
        }
    }
    if (m_hasError) {
        setUrl(colon);
        return false;
    }
    m_port = mid(colon + 1, i);
    m_pos = i;
    return true;
}

bool HrefTokenizerUrlParser::readPath()
{
    if (m_hasAuthority) {
        if (m_pos < m_end && m_text[m_pos] == u'/') {
            // After an authority the path must start with "/" or be empty. When it is empty, the
            // address ends behind the host or port, whatever character comes next.
            readPathAbempty();
        } else if (m_host.isEmpty()) {
            setError(QStringLiteral("Path after empty authority is empty or doesn't start with '/'"));
            return false;
        }
        return true;
    }
    // The result of the rootless form is not needed, because a path without an authority may also
    // be empty.
    if (!readPathAbsolute())
        readPathRootless();
    return true;
}

void HrefTokenizerUrlParser::readPathAbempty()
{
    const qsizetype start = m_pos;
    qsizetype i = m_pos;
    // Each round takes one "/" and the segment after it. The segment may be empty, so "/a//b" is
    // read as a whole.
    while (i < m_end && m_text[i] == u'/')
        i = skipPathSegment(i + 1);
    m_path = mid(start, i);
    m_pos = i;
}

bool HrefTokenizerUrlParser::readPathAbsolute()
{
    if (m_pos >= m_end || m_text[m_pos] != u'/')
        return false;
    qsizetype i = m_pos + 1;
    const qsizetype afterFirstSegment = skipPathSegment(i);
    // Further segments are read only after a first one that is not empty. A path beginning with
    // "//" does not get here, since readAuthorityStart() takes those slashes.
    if (afterFirstSegment > i)
        i = skipPathSegments(afterFirstSegment);
    m_path = mid(m_pos, i);
    m_pos = i;
    return true;
}

bool HrefTokenizerUrlParser::readPathRootless()
{
    const qsizetype afterFirstSegment = skipPathSegment(m_pos);
    if (afterFirstSegment == m_pos)
        return false;
    const qsizetype i = skipPathSegments(afterFirstSegment);
    m_path = mid(m_pos, i);
    m_pos = i;
    return true;
}

void HrefTokenizerUrlParser::setUrl(qsizetype end)
{
    m_url = mid(m_start, end);
    m_isUrlValid = !m_url.isEmpty() && QUrl(m_url.toString(), QUrl::TolerantMode).isValid();
}

// Returns the index behind one path character, or the same index if there is none, which is how
// skipPathSegment() knows where to stop. An escape counts as one character of three units; a "%"
// without two hex digits ends the path.
qsizetype HrefTokenizerUrlParser::skipPchar(qsizetype index, bool colonAllowed) const
{
    if (index >= m_end)
        return index;
    const QChar c = m_text[index];
    if (isUnreserved(c) || isSubDelimiter(c) || c == u'@' || (colonAllowed && c == u':'))
        return index + 1;
    if (isPercentEncodedAt(mid(m_start, m_end), index - m_start))
        return index + 3;
    return index;
}

qsizetype HrefTokenizerUrlParser::skipPathSegment(qsizetype index) const
{
    for (;;) {
        const qsizetype next = skipPchar(index, true);
        if (next == index)
            return index;
        index = next;
    }
}

qsizetype HrefTokenizerUrlParser::skipPathSegments(qsizetype index) const
{
    while (index < m_end && m_text[index] == u'/')
        index = skipPathSegment(index + 1);
    return index;
}

// Tests a single position and does not step over a whole escape. That is enough for a run, because
// the two hex digits after a "%" pass as unreserved characters: all three positions of "%41"
// count.
bool HrefTokenizerUrlParser::isPcharAt(qsizetype index) const
{
    const QChar c = m_text[index];
    return isUnreserved(c) || isSubDelimiter(c) || c == u'@' || c == u':' || isPercentEncodedAt(m_text, index);
}

bool HrefTokenizerUrlParser::isQueryOrFragmentCharAt(qsizetype index) const
{
    const QChar c = m_text[index];
    return c == u'/' || c == u'?' || isPcharAt(index);
}

// Narrower than the path rule: sub-delimiters such as "," or ")" end a host name, as do ":" and
// "/".
bool HrefTokenizerUrlParser::isRegNameCharAt(qsizetype index) const
{
    const QChar c = m_text[index];
    if (isAsciiAlpha(c) || isAsciiDigit(c) || c == u'_' || c == u'-' || c == u'.' || c == u'\u3002'
        || c == u'\uFF0E' || c == u'\uFF61') {
        return true;
    }
    if (c.unicode() > 0x7F)
        return c.isLetterOrNumber();
    return isPercentEncodedAt(m_text, index);
}

void HrefTokenizerUrlParser::setError(const QString &text)
{
    m_hasError = true;
    m_errorText = text;
}

void HrefTokenizerUrlParser::clearError()
{
    m_hasError = false;
    m_errorText.clear();
}

bool HrefTokenizerUrlParser::isAsciiAlpha(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool HrefTokenizerUrlParser::isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool HrefTokenizerUrlParser::isHex(QChar c)
{
    return isAsciiDigit(c) || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

// The character must be an ASCII digit; the callers test this first.
int HrefTokenizerUrlParser::toNumber(QChar c)
{
    return c.unicode() - 48;
}

bool HrefTokenizerUrlParser::isUnreserved(QChar c)
{
    if (isAsciiAlpha(c) || isAsciiDigit(c) || c == u'-' || c == u'.' || c == u'_' || c == u'~')
        return true;
    return c.unicode() > 0x7F && c.isLetterOrNumber();
}

bool HrefTokenizerUrlParser::isSubDelimiter(QChar c)
{
    switch (c.unicode()) {
    case u'!': case u'$': case u'&': case u'\'': case u'(': case u')':
    case u'*': case u'+': case u',': case u';': case u'=':
        return true;
    default:
        return false;
    }
}

bool HrefTokenizerUrlParser::isGeneralDelimiter(QChar c)
{
    switch (c.unicode()) {
    case u':': case u'/': case u'?': case u'#': case u'[': case u']': case u'@':
        return true;
    default:
        return false;
    }
}

bool HrefTokenizerUrlParser::isReserved(QChar c)
{
    return isGeneralDelimiter(c) || isSubDelimiter(c);
}

bool HrefTokenizerUrlParser::isPercentEncodedAt(QStringView ref, qsizetype index)
{
    // The size test comes first so that neither hex digit is read beyond the end of the view.
    return index >= 0 && index + 2 < ref.size() && ref[index] == u'%' && isHex(ref[index + 1])
        && isHex(ref[index + 2]);
}

bool HrefTokenizerUrlParser::isSchemeValid(QStringView scheme)
{
    if (scheme.isEmpty() || !isAsciiAlpha(scheme.front()))
        return false;
    for (const QChar c : scheme) {
        if (!isAsciiAlpha(c) && !isAsciiDigit(c) && c != u'+' && c != u'-' && c != u'.')
            return false;
    }
    return true;
}

// Applies the character rules of readUserInfo() to a complete view, in which everything must
// match; an empty view passes.
bool HrefTokenizerUrlParser::isUserInfoValid(QStringView userInfo)
{
    for (qsizetype i = 0; i < userInfo.size();) {
        const QChar c = userInfo[i];
        if (isUnreserved(c) || isSubDelimiter(c) || c == u':')
            ++i;
        else if (isPercentEncodedAt(userInfo, i))
            i += 3;
        else
            return false;
    }
    return true;
}

bool HrefTokenizerUrlParser::isIPv4(QStringView text)
{
    if (text.size() < 7 || text.size() > 15)
        return false;
    qsizetype i = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (i >= text.size() || text[i] != u'.')
                return false;
            ++i;
        }
        const qsizetype partStart = i;
        int value = 0;
        while (i < text.size() && i - partStart < 3 && isAsciiDigit(text[i]))
            value = value * 10 + toNumber(text[i++]);
        const qsizetype length = i - partStart;
        if (length == 0 || value > 255 || (length > 1 && text[partStart] == u'0'))
            return false;
    }
    // Unlike readIPv4(), nothing may follow the fourth number.
    return i == text.size();
}

bool HrefTokenizerUrlParser::isIPv6(QStringView text)
{
    // The shortest address is "::". The longest has six groups of four digits with their colons,
    // 30 characters, and an IPv4 address of 15.
    if (text.size() < 2 || text.size() > 45)
        return false;
    QStringView groupsPart = text;
    int ipv4Groups = 0;
    if (text.contains(u'.')) {
        // Six groups (or fewer with "::") and a dotted IPv4 address in place of the last two.
        const qsizetype lastColon = text.lastIndexOf(u':');
        if (lastColon < 0 || !isIPv4(text.sliced(lastColon + 1)))
            return false;
        groupsPart = text.first(lastColon + 1);
        ipv4Groups = 2;
    }

    int groups = 0;
    bool hasDoubleColon = false;
    qsizetype i = 0;
    const qsizetype size = groupsPart.size();
    if (groupsPart.startsWith(u"::")) {
        hasDoubleColon = true;
        i = 2;
    } else if (groupsPart.startsWith(u':')) {
        return false;
    }
    while (i < size) {
        const qsizetype groupStart = i;
        // Up to five digits are taken so that a group of more than four shows up in the length
        // test below.
        while (i < size && i - groupStart < 5 && isHex(groupsPart[i]))
            ++i;
        const qsizetype length = i - groupStart;
        if (length == 0 || length > 4)
            return false;
        ++groups;
        if (i == size)
            break;
        if (groupsPart[i] != u':')
            return false;
        ++i;
        if (i == size) {
            if (ipv4Groups > 0)
                break; // the colon in front of the IPv4 address
            return false;
        }
        if (groupsPart[i] == u':') {
            // Only one "::" is allowed, as with two it would be unclear how many groups each
            // stands for.
            if (hasDoubleColon)
                return false;
            hasDoubleColon = true;
            ++i;
        }
    }
    const int total = groups + ipv4Groups;
    return hasDoubleColon ? total <= 7 : total == 8;
}

bool HrefTokenizerUrlParser::isIPvFuture(QStringView text)
{
    if (text.size() < 4 || text[0] != u'v')
        return false;
    qsizetype i = 1;
    while (i < text.size() && isHex(text[i]))
        ++i;
    // At least one hex digit must stand between the "v" and the dot: "v1.a" passes, "v.ab" does
    // not.
    if (i == 1 || i >= text.size() || text[i] != u'.')
        return false;
    for (++i; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!isUnreserved(c) && !isSubDelimiter(c) && c != u':')
            return false;
    }
    return true;
}

} // namespace href_tokenizer_impl
