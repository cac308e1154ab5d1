/*
 * Checks how a JSON file becomes a list of UserToImport records, and what the caller gets back
 * when it cannot. Both tests are tables of inputs: the fixture writes the bytes to a temporary
 * file, the reader runs on its path, and the test compares list, error text and captured log. The
 * first table holds files that are read successfully, even if entries in them are dropped; the
 * second holds files that are refused as a whole. List and error are out-parameters, so the tests
 * fill them beforehand to see whether the reader replaces or keeps them.
 */
#include "impl/import_users/ImportUsersJsonFileReader.h"

#include "testkit/LogCapture.h"
#include "user/import_users/ImportUsersRequest.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using user_actions_impl::ImportUsersJsonFileReader;

// The properties expected for a user whose entry gives none. Records are compared by their
// serialised bytes, so what is set here has to agree with what the reader sets in that case.
UserProperties defaultProperties()
{
    UserProperties properties;
    properties.setEmailAddress(QString());
    return properties;
}

// The record expected when an entry has nothing usable but a name: active, no administrator, no
// rooms. The table uses it wherever a bad value must fall back to the default.
UserToImport plainUser(const QString &name, const QString &password = QString())
{
    return UserToImport(name, password, UserStatus::Active, false, defaultProperties(), {}, {});
}

class ImportUsersReaderTest : public ::testing::Test
{
protected:
    // The counter gives each call a file of its own, users1.json, users2.json and so on, because
    // the failure table writes several files before the first one is read. The QFile closes on
    // return, so the bytes are on disk when the path is used. EXPECT is used since ASSERT does not
    // compile in a function that returns a value.
    QString write(const QByteArray &bytes)
    {
        const QString path = dir.filePath(QStringLiteral("users%1.json").arg(++m_count));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir dir;

private:
    int m_count = 0;
};

// One file that must be read successfully. An empty criticalLines is itself a check: it demands
// that nothing critical was logged at all.
struct Case
{
    const char *what;
    QByteArray json;
    QList<UserToImport> users;
    QStringList criticalLines;
};

TEST_F(ImportUsersReaderTest, FilesReadIntoTheExactRecordsAndLogLines)
{
    // The expected properties of the "every field" case. The phone text "+1 555 ,  +2 666,,777" is
    // split at commas, trimmed and rid of its empty part, which leaves three numbers; the postal
    // address is split likewise, while the e-mail text with its comma stays one string.
    UserProperties full;
    full.setTitle(QStringLiteral("Dr."));
    full.setFirstName(QStringLiteral("Erin"));
    full.setLastName(QStringLiteral("Stone"));
    full.setMiddleName(QStringLiteral("M"));
    full.setNickname(QStringLiteral("ee"));
    full.setDateOfBirth(QDate(1990, 3, 14));
    full.setJobTitle(QStringLiteral("Engineer"));
    full.setJobDepartment(QStringLiteral("R&D"));
    full.setJobDescription(QStringLiteral("Builds things"));
    full.setEmailAddress(QStringLiteral("a@x.org, b@x.org"));
    full.setPhoneNumbers({QStringLiteral("+1 555"), QStringLiteral("+2 666"), QStringLiteral("777")});
    full.setSocialProfileUrls({QStringLiteral("https://x.org/e")});
    full.setPostalAddresses({QStringLiteral("1 Main St"), QStringLiteral("Town")});
    UserProperties isoDate = defaultProperties();

    // Room ids may be numbers or digit strings, and repeats collapse: [3, "2", 3, "abc"] gives 2
    // and 3 plus a log line for "abc". The name is trimmed but the password keeps its blanks.
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so it arrives intact only if ids
    // do not pass through one. 1e300 and the twenty-digit string do not fit into 64 bits and are
    // dropped, while the user himself is kept.
    const Case cases[] = {
        {"empty array", "[]", {}, {}},
        {"top-level object", R"({"user_name": "x"})", {}, {}},
        {"empty object", "{}", {}, {}},
        {"every field",
         R"([{"user_name": "  erin ", "password": " pw with blanks ", "status": "SUSPENDED", "is_admin": true,
              "properties": {"title": "Dr.", "first_name": "Erin", "last_name": "Stone", "middle_name": "M",
                             "nickname": "ee", "date_of_birth": "03/14/1990", "job_title": "Engineer",
                             "job_department": "R&D", "job_description": "Builds things",
                             "email_address": "a@x.org, b@x.org", "phone_number": "+1 555 ,  +2 666,,777",
                             "social_profile_url": "https://x.org/e", "postal_address": "1 Main St, Town",
                             "unknown": "ignored"},
              "regular_in_rooms": [3, "2", 3, "abc"], "moderator_in_rooms": ["7"]}])",
         {UserToImport(QStringLiteral("erin"), QStringLiteral(" pw with blanks "), UserStatus::Suspended, true, full,
                       {2, 3}, {7})},
         {QStringLiteral("invalid id entry occurred:")}},
        {"status names in any case",
         R"([{"user_name": "a", "status": "suspended"}, {"user_name": "b", "status": "Suspended"},
             {"user_name": "c", "status": "DeletionInProgress"}, {"user_name": "d", "status": "retired"},
             {"user_name": "e", "status": ""}, {"user_name": "f", "status": 1}])",
         {UserToImport(QStringLiteral("a"), QString(), UserStatus::Suspended, false, defaultProperties(), {}, {}),
          UserToImport(QStringLiteral("b"), QString(), UserStatus::Suspended, false, defaultProperties(), {}, {}),
          UserToImport(QStringLiteral("c"), QString(), UserStatus::DeletionInProgress, false, defaultProperties(), {}, {}),
          plainUser(QStringLiteral("d")), plainUser(QStringLiteral("e")), plainUser(QStringLiteral("f"))},
         {QStringLiteral("Unexpected user status name:")}},
        {"wrong types fall back to defaults",
         R"([{"user_name": "g", "password": 5, "is_admin": "true", "properties": [], "regular_in_rooms": "1,2",
              "moderator_in_rooms": {"a": 1}}])",
         {plainUser(QStringLiteral("g"))},
         {}},
        {"a birth date in another form is none",
         R"([{"user_name": "h", "properties": {"date_of_birth": "1990-03-14"}}])",
         {UserToImport(QStringLiteral("h"), QString(), UserStatus::Active, false, isoDate, {}, {})},
         {}},
        {"entries without a name and non-objects are skipped",
         R"([{"user_name": "   "}, {"password": "x"}, {"user_name": 7}, "text", 3, null, [], {"user_name": "i"},
             {"user_name": "i"}])",
         {plainUser(QStringLiteral("i")), plainUser(QStringLiteral("i"))},
         {QStringLiteral("user object doesn't have a user name property")}},
        {"ids beyond the range of a number",
         R"([{"user_name": "j", "regular_in_rooms": [1e300, -5, 9007199254740993, "99999999999999999999"]}])",
         {UserToImport(QStringLiteral("j"), QString(), UserStatus::Active, false, defaultProperties(),
                       {-5, 9007199254740993LL}, {})},
         {QStringLiteral("invalid id entry occurred:")}},
    };
    for (const Case &c : cases) {
        testkit::LogCapture log;
        // Leftovers planted on purpose: a successful read has to replace the list, not append to
        // it, and has to clear the error.
        QList<UserToImport> users{plainUser(QStringLiteral("stale"))};
        QString error = QStringLiteral("stale");
        ASSERT_TRUE(ImportUsersJsonFileReader::read(write(c.json), &users, &error)) << c.what << ": " << error.toStdString();
        EXPECT_TRUE(error.isEmpty()) << c.what;
        // The sizes must agree before the loop below, because at(i) on the shorter expected list
        // would be out of range.
        ASSERT_EQ(users.size(), c.users.size()) << c.what;
        for (qsizetype i = 0; i < users.size(); ++i)
            EXPECT_EQ(users.at(i).toByteArray(), c.users.at(i).toByteArray())
                << c.what << " #" << i << ": " << users.at(i).toString().toStdString() << " vs "
                << c.users.at(i).toString().toStdString();
        for (const QString &line : c.criticalLines)
            EXPECT_TRUE(log.anyContains(line)) << c.what << ": " << line.toStdString();
        if (c.criticalLines.isEmpty())
            EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty()) << c.what << ": " << log.messages(QtCriticalMsg).join('|').toStdString();
    }
}

TEST_F(ImportUsersReaderTest, UnreadableMalformedOrOversizedFilesFailWithATextAndKeepTheList)
{
    // Builds an array with one user more than allowed: the loop runs from 0 up to and including
    // the limit, and each entry but the first is preceded by a comma.
    QByteArray tooMany = "[";
    for (int i = 0; i <= client_server_protocol::ImportUsersRequest::MaxUsersToImport; ++i)
        tooMany += QByteArray(i ? "," : "") + "{\"user_name\": \"u" + QByteArray::number(i) + "\"}";
    tooMany += "]";
    // The path lies in the temporary directory but is never written, so opening it has to fail.
    const QString missing = dir.filePath(QStringLiteral("missing.json"));
    struct Failure
    {
        const char *what;
        QString path;
        QString errorStart;
    };
    // The files are written while this array is initialised. The size case is one byte over the
    // limit and consists of blanks. Its expected text differs from that of the user limit, so the
    // table also tells which of the two limits refused a file.
    const Failure failures[] = {
        {"missing file", missing, QStringLiteral("Cannot read file: ") + missing},
        {"trailing comma", write("[{\"user_name\": \"a\"},]"), QStringLiteral("Json parse error: ")},
        {"not JSON", write("user_name=a"), QStringLiteral("Json parse error: ")},
        {"truncated", write("[{\"user_name\": \"a\""), QStringLiteral("Json parse error: ")},
        {"too large", write(QByteArray(ImportUsersJsonFileReader::MaxFileSize + 1, ' ')), QStringLiteral("The file is larger than 4 MiB")},
        {"too many users", write(tooMany), QStringLiteral("The file holds")},
    };
    for (const Failure &f : failures) {
        testkit::LogCapture log;
        QList<UserToImport> users{plainUser(QStringLiteral("kept"))};
        QString error;
        EXPECT_FALSE(ImportUsersJsonFileReader::read(f.path, &users, &error)) << f.what;
        // Only the beginning is compared, as the rest carries details such as the parser's own
        // message.
        EXPECT_TRUE(error.startsWith(f.errorStart)) << f.what << ": " << error.toStdString();
        // A failed read must leave the caller's list as it was, without half of the file's users
        // in it.
        ASSERT_EQ(users.size(), 1) << f.what;
        EXPECT_EQ(users.first().userName(), QStringLiteral("kept"));
    }
}

} // namespace
