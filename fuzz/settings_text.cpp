// The text parsers behind the settings file and user input: CSV lines, number lists,
// versions, host-port and address texts, stored passwords and the edit distances.
// Everything accepted must round-trip; nothing may fault.
#include "misc/HostPort.h"
#include "misc/IpV4Address.h"
#include "misc/PasswordEncryptor.h"
#include "prime/CsvUtil.h"
#include "prime/StringUtil.h"
#include "prime/Version.h"

#include <QtGlobal>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    // Calls abort directly so that the fuzzer records the input as a crash, whatever the build
    // type.
    if (!condition)
        std::abort();
}

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QtMessageHandler previous = qInstallMessageHandler(quiet);
    Q_UNUSED(previous);
    // Invalid UTF-8 is replaced during decoding, so the round trips below compare against this
    // decoded text and not the raw bytes.
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    QStringList items;
    // The parsed items are compared, not the line, because different CSV spellings can give the
    // same items.
    if (CsvUtil::fromCsv(text, &items)) {
        QStringList again;
        check(CsvUtil::fromCsv(CsvUtil::toCsv(items), &again));
        check(again == items);
    }
    QList<qint64> numbers;
    // The third argument must be the same in all three calls for the lists to be comparable.
    if (CsvUtil::fromCsv(text, &numbers, 10)) {
        QList<qint64> again;
        check(CsvUtil::fromCsv(CsvUtil::toCsv(numbers, 10), &again, 10));
        check(again == numbers);
    }

    const Version version = Version::fromString(text);
    if (!version.isNull())
        check(Version::fromString(version.toMajorMinorPatchBuildString()) == version);

    const HostPort hostPort = HostPort::fromHostPortString(text);
    if (!hostPort.isNull())
        check(HostPort::fromHostPortString(hostPort.toHostPortString()) == hostPort);
    const IpV4Address address = IpV4Address::fromDotSeparatedString(text);
    if (!address.isNull())
        check(IpV4Address::fromDotSeparatedString(IpV4Address::toDotSeparatedString(address.value())) == address);

    // Tests for null, not for empty, so an empty but non-null password must also survive being
    // encrypted and decrypted.
    const QString decrypted = PasswordEncryptor::decryptPassword(text);
    if (!decrypted.isNull())
        check(PasswordEncryptor::decryptPassword(PasswordEncryptor::encryptPassword(decrypted)) == decrypted);
    // Here the input serves as the plain password. Empty text is excused from matching, but both
    // calls still run for it because they stand to the left of the ||.
    check(PasswordEncryptor::decryptPassword(PasswordEncryptor::encryptPassword(text)) == text || text.isEmpty());

    // The edit distances on two halves, kept short: the substring table is quadratic.
    const QString a = text.left(qMin<qsizetype>(text.size() / 2, 200));
    // Starts at the midpoint, not where the first part was cut. With 500 characters, a takes 0 to
    // 199 and b takes 250 to 449; with 5, they get 2 and 3.
    const QString b = text.mid(text.size() / 2, 200);
    const int d = StringUtil::damerauLevenshteinDistance(a, b);
    // Replacing character by character and adding the rest never costs more than the longer
    // length, so lengths 2 and 3 allow at most 3.
    check(d >= 0 && d <= qMax(a.size(), b.size()));
    QString matched;
    int start = 0;
    const int sd = StringUtil::damerauLevenshteinDistanceSubstringMatch(a, b, &matched, &start, 5);
    check(sd >= 0);
    // The matched text may be empty but never longer than the first argument.
    check(matched.size() <= a.size());
    // These three take the full text, not the shortened halves. Their results are dropped, as only
    // returning without a fault matters.
    StringUtil::splitCamelCase(text);
    StringUtil::htmlToPlainText(text);
    StringUtil::fromHtmlEscaped(text);
    return 0;
}
