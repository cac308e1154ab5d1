#pragma once

#include <QString>

namespace ombrix_server_impl {

// Where the server's mail goes while it has no mail transport: each mail is one file
// (mode 0600, in a folder of mode 0700) holding its headers and its text, named so that
// the names sort in the order of sending. The folder
// holds at most MaxMails files; beyond that nothing more is written.
class MailOutbox
{
public:
    static constexpr int MaxMails = 1000;

    explicit MailOutbox(const QString &folderPath);

    const QString &folderPath() const { return m_folderPath; }

    // Writes one mail. The address and the subject must not hold line breaks. False with
    // a reason for the log when the mail could not be written.
    bool send(const QString &to, const QString &subject, const QString &text, qint64 nowUtcInMillis,
              QString *errorText);
    int mailCount() const;

private:
    QString m_folderPath;
    qint64 m_sequence = 0;
};

} // namespace ombrix_server_impl
