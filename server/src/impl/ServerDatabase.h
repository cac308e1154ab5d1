#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

struct sqlite3;

namespace ombrix_server_impl {

// The organisation in one SQLite file: users (with salted password hashes), rooms,
// memberships, text messages and the server's own properties. Every statement is
// prepared with bound values; each write is committed before the call returns.
class ServerDatabase
{
public:
    static constexpr int SchemaVersion = 1;

    struct User
    {
        qint64 id = -1;
        QString name;
        QString passwordHash;
        bool isAdministrator = false;
        bool isActive = true;
    };

    ServerDatabase() = default;
    ~ServerDatabase();
    ServerDatabase(const ServerDatabase &) = delete;
    ServerDatabase &operator=(const ServerDatabase &) = delete;

    bool open(const QString &filePath, QString *errorText);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    QString filePath() const { return m_filePath; }

    // Runs the function inside one transaction; rolled back when it returns false.
    template<typename F>
    bool transaction(F function)
    {
        if (!exec("BEGIN IMMEDIATE"))
            return false;
        if (!function()) {
            exec("ROLLBACK");
            return false;
        }
        return exec("COMMIT");
    }

    // A random id made and stored at the first start.
    QByteArray serverId();

    qint64 userCount();
    // -1 on failure (for instance a name already taken, compared without case).
    qint64 addUser(const QString &name, const QString &passwordHash, bool isAdministrator);
    std::optional<User> findUserByName(const QString &name);
    bool setUserActive(qint64 userId, bool isActive);

    qint64 addRoom(const QString &name, qint64 createdUtcInMillis);
    bool addMembership(qint64 userId, qint64 roomId, bool isModerator);
    bool isMember(qint64 userId, qint64 roomId);
    QList<qint64> roomMemberIds(qint64 roomId);

    qint64 addTextMessage(qint64 roomId, qint64 authorId, const QString &text, qint64 createdUtcInMillis);
    qint64 textMessageCount(qint64 roomId);

    QString lastErrorText() const;

private:
    class Statement;

    bool exec(const char *sql);
    bool createSchema();

    sqlite3 *m_db = nullptr;
    QString m_filePath;
};

} // namespace ombrix_server_impl
