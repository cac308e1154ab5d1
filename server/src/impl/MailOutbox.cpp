/*
 * Writes each mail as a file of its own into the outbox folder. send checks the headers, the
 * folder and the number of mails first, then writes under a .part name and renames to .eml once
 * the bytes are synced, so a reader that takes only *.eml files never meets half a mail. A failed
 * step ends in false with a reason.
 */
#include "impl/MailOutbox.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>

#include <openssl/rand.h>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ombrix_server_impl {

namespace {

// Gives two hex digits per byte, or a null string when OpenSSL has no random bytes; the caller
// must test for that.
QString randomHex(int byteCount)
{
    QByteArray bytes(byteCount, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(bytes.data()), byteCount) != 1)
        return QString();
    return QString::fromLatin1(bytes.toHex());
}

// A line break in a header value would end the header and let the rest pass as further headers or
// as body.
bool hasLineBreak(const QString &text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

} // namespace

MailOutbox::MailOutbox(const QString &folderPath) : m_folderPath(folderPath) {}

// Counts finished mails only: .part files do not match, and a folder that does not exist yet gives
// 0.
int MailOutbox::mailCount() const
{
    return int(QDir(m_folderPath).entryList({QStringLiteral("*.eml")}, QDir::Files).size());
}

bool MailOutbox::send(const QString &to, const QString &subject, const QString &text, qint64 nowUtcInMillis,
                      QString *errorText)
{
    // Callers may pass null for errorText; they then get only the false.
    const auto fail = [errorText](const QString &reason) {
        if (errorText)
            *errorText = reason;
        return false;
    };
    if (hasLineBreak(to) || hasLineBreak(subject))
        return fail(QStringLiteral("a header holds a line break"));
    if (!QDir().mkpath(m_folderPath))
        return fail(QStringLiteral("cannot create the outbox folder"));
    // Set on each send, since mkpath also succeeds for a folder that already exists with wider
    // permissions.
    QFile::setPermissions(m_folderPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The class removes no mail itself, so a full outbox refuses new ones until files are taken
    // out of the folder.
    if (mailCount() >= MaxMails)
        return fail(QStringLiteral("the outbox holds %1 mails").arg(MaxMails));

    // The sequence starts again with each MailOutbox object; the 16 random digits keep names apart
    // when time and sequence repeat. Zero padding makes the order of the names follow the numbers.
    const QString suffix = randomHex(8);
    if (suffix.isEmpty())
        return fail(QStringLiteral("no random bytes for the file name"));
    // Names sort in the order of sending.
    const QString baseName = QStringLiteral("%1-%2-%3")
                                 .arg(nowUtcInMillis, 13, 10, QLatin1Char('0'))
                                 .arg(++m_sequence, 10, 10, QLatin1Char('0'))
                                 .arg(suffix);
    const QString partPath = QDir(m_folderPath).filePath(baseName + QStringLiteral(".part"));
    const QString mailPath = QDir(m_folderPath).filePath(baseName + QStringLiteral(".eml"));

    // The C locale keeps day and month names English whatever the system's language; the time is
    // UTC, which matches the fixed +0000.
    const QString date = QLocale::c().toString(QDateTime::fromMSecsSinceEpoch(nowUtcInMillis, Qt::UTC),
                                               QStringLiteral("ddd, dd MMM yyyy hh:mm:ss +0000"));
    QString body = text;
    // Going through a bare \n first keeps an existing \r\n from becoming \r\r\n.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
    const QByteArray bytes = (QStringLiteral("To: ") + to + QStringLiteral("\r\nSubject: ") + subject
                              + QStringLiteral("\r\nDate: ") + date
                              + QStringLiteral("\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n") + body
                              + QStringLiteral("\r\n"))
                                 .toUtf8();

    // Created with its final mode, so that the text is never readable by others.
    const QByteArray nativePath = QFile::encodeName(partPath);
    // O_EXCL makes the open fail rather than write into a file that is already there.
    const int fd = ::open(nativePath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return fail(QStringLiteral("cannot create a mail file"));
    qsizetype written = 0;
    // write may take only part of the bytes or be interrupted by a signal, so the loop goes on
    // from where it stopped.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += n;
    }
    // Synced before the rename, so that the .eml name does not appear ahead of its contents; a
    // short write skips the sync and counts as failure.
    const bool synced = written == bytes.size() && ::fsync(fd) == 0;
    ::close(fd);
    // QFile::rename does not replace an existing file. On failure the part file goes, so that no
    // remains pile up.
    if (!synced || !QFile::rename(partPath, mailPath)) {
        QFile::remove(partPath);
        return fail(QStringLiteral("cannot write a mail file"));
    }
    return true;
}

} // namespace ombrix_server_impl
