/*
 * Keeps the pending codes in a hash by user name and address, with the time given by the caller. A
 * registration runs through admitCodeRequest, issueCode, checkCode and then forget: checkCode
 * leaves a matching code in place, so the caller has to end it. Otherwise a code ends with its
 * lifetime or its wrong tries.
 */
#include "impl/VerificationCodeStore.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

namespace ombrix_server_impl {

VerificationCodeStore::VerificationCodeStore()
    : m_perEmailAddress(MaxCodesPerEmailAddress, CodeRequestWindowInMillis, MaxPendingCodes)
    , m_perSource(MaxCodesPerSource, CodeRequestWindowInMillis, MaxPendingCodes)
{
}

QString VerificationCodeStore::keyOf(const QString &userName, const QString &emailAddress)
{
    // The e-mail address cannot hold a line feed (it passed its validator).
    return userName.toLower() + u'\n' + emailAddress.toLower();
}

VerificationCodeStore::Admission VerificationCodeStore::admitCodeRequest(const QString &emailAddress,
                                                                         const QString &source,
                                                                         qint64 nowUtcInMillis)
{
    const QString address = emailAddress.toLower();
    // Both limiters are asked before either one counts, so a request refused by one of them, or by
    // a full store, uses up nothing of the other.
    if (!m_perEmailAddress.wouldAdmit(address, nowUtcInMillis))
        return Admission::TooManyForEmailAddress;
    if (!m_perSource.wouldAdmit(source, nowUtcInMillis))
        return Admission::TooManyForSource;
    if (m_codes.size() >= MaxPendingCodes) {
        expire(nowUtcInMillis);
        if (m_codes.size() >= MaxPendingCodes)
            return Admission::StoreFull;
    }
    m_perEmailAddress.admit(address, nowUtcInMillis);
    m_perSource.admit(source, nowUtcInMillis);
    return Admission::Admitted;
}

QString VerificationCodeStore::randomCode()
{
    // Bytes from 250 to 255 are drawn again: 137 gives the digit 7, 252 gives none, so the loop
    // may take more than six rounds.
    QString code;
    code.reserve(CodeLength);
    while (code.size() < CodeLength) {
        unsigned char byte = 0;
        if (RAND_bytes(&byte, 1) != 1)
            return QString();
        // 250 is the largest multiple of 10 below 256: no digit is more likely.
        if (byte < 250)
            code.append(QChar(u'0' + byte % 10));
    }
    return code;
}

QString VerificationCodeStore::issueCode(const QString &userName, const QString &emailAddress,
                                         qint64 nowUtcInMillis)
{
    const QString key = keyOf(userName, emailAddress);
    // A pair that already has a code gets it replaced, which does not make the store grow, so a
    // full store does not stand in its way.
    if (!m_codes.contains(key) && m_codes.size() >= MaxPendingCodes) {
        expire(nowUtcInMillis);
        if (m_codes.size() >= MaxPendingCodes)
            return QString();
    }
    const QString code = randomCode();
    if (code.isEmpty())
        return QString();
    m_codes.insert(key, Entry{code, nowUtcInMillis + CodeLifetimeInMillis, MaxAttemptsPerCode});
    return code;
}

bool VerificationCodeStore::checkCode(const QString &userName, const QString &emailAddress, const QString &code,
                                      qint64 nowUtcInMillis)
{
    const auto it = m_codes.find(keyOf(userName, emailAddress));
    if (it == m_codes.end())
        return false;
    if (nowUtcInMillis >= it->expiresUtcInMillis) {
        m_codes.erase(it);
        return false;
    }
    const QByteArray expected = it->code.toLatin1();
    const QByteArray given = code.toLatin1();
    // The lengths come first, as CRYPTO_memcmp reads the expected number of bytes from both sides.
    // Its running time does not depend on where they differ.
    const bool isMatch = given.size() == expected.size()
        && CRYPTO_memcmp(given.constData(), expected.constData(), size_t(expected.size())) == 0;
    // attemptsLeft starts at 5, so the fifth wrong try brings it to 0 and removes the code.
    if (!isMatch && --it->attemptsLeft <= 0)
        m_codes.erase(it);
    return isMatch;
}

void VerificationCodeStore::forget(const QString &userName, const QString &emailAddress)
{
    m_codes.remove(keyOf(userName, emailAddress));
}

void VerificationCodeStore::expire(qint64 nowUtcInMillis)
{
    // erase gives the entry after the removed one, so the iterator is moved on only in the other
    // branch.
    for (auto it = m_codes.begin(); it != m_codes.end();) {
        if (nowUtcInMillis >= it->expiresUtcInMillis)
            it = m_codes.erase(it);
        else
            ++it;
    }
    m_perEmailAddress.expire(nowUtcInMillis);
    m_perSource.expire(nowUtcInMillis);
}

} // namespace ombrix_server_impl
