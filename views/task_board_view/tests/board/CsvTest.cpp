/*
 * Checks the CSV export down to the bytes on disk: the choice and order of the rows, the quoting,
 * the words that follow the display language, and what a failed write leaves behind. The tests
 * store issues and a config through the board fixture, take an exporter from the button and
 * compare the resulting file with expected bytes. No board is opened, since the button needs just
 * the context.
 */
#include "BoardFixture.h"

#include "impl/CsvExporter.h"
#include "impl/ExportToCsvButton.h"

#include "testkit/FileSizeLimit.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>

using namespace task_board_test;

namespace {

// Expected at the start of an exported file, even one without issues; a test that looks at single
// lines first skips these three bytes.
const QByteArray Bom("\xEF\xBB\xBF");
const QByteArray EnglishHeader("Issue #,Room,Creator,Created,Type,Status,Priority,Assignees,Text\r\n");

class CsvExportTest : public BoardFixture
{
protected:
    void SetUp() override
    {
        BoardFixture::SetUp();
        // A fatal failure here leaves SetUp() before the button exists and skips the test body.
        // TearDown() still runs, and resetting the null pointer there does nothing.
        ASSERT_TRUE(dir.isValid());
        button = std::make_unique<ExportToCsvButton>(context(), nullptr);
    }

    void TearDown() override
    {
        // The button was built on context(), so it goes before the base fixture does.
        button.reset();
        BoardFixture::TearDown();
    }

    // Runs the export as the button does, on the global pool, and reads the file.
    QByteArray exportToFile(const QString &path)
    {
        // The pool deletes the exporter after its run, so no pointer to it is kept. waitForDone()
        // returns when the pool is idle, so the file is read only after the export has ended. A
        // file that cannot be opened gives an empty array, which fails a comparison with the mark
        // and header.
        QThreadPool::globalInstance()->start(button->createExporter(path), 0);
        QThreadPool::globalInstance()->waitForDone();
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    static QByteArray createdText(qint64 utcMillis)
    {
        // The expected date is formed with the time zone and locale of the machine, as a fixed
        // string would match only one setup.
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(utcMillis, Qt::UTC).toTimeZone(QTimeZone::systemTimeZone());
        return QLocale::system().toString(local, QLocale::ShortFormat).toUtf8();
    }

    QTemporaryDir dir;
    std::unique_ptr<ExportToCsvButton> button;
};

TEST_F(CsvExportTest, anEmptyBoardGivesTheMarkAndTheHeader)
{
    EXPECT_EQ(button->text(), QStringLiteral("Export"));
    EXPECT_EQ(exportToFile(path(QStringLiteral("empty.csv"))), Bom + EnglishHeader);
}

TEST_F(CsvExportTest, issuesComeGroupedByStatusThenIdWithNamesAndQuoting)
{
    const qint64 created = 1'700'000'000'000;
    // The ids are stored in an order that matches neither ids nor statuses. The expected rows 25,
    // 20, 30, 10 follow Backlog, In Progress, Done, Declined, so 25 comes before 20 because its
    // status does.
    addIssues({
        {.id = 30, .status = IssueStatus::Done, .author = BobId, .priority = TextMessagePriority::Blocker,
         .type = IssueType::Bug, .assignees = {AliceId, CarolId}, .created = created, .text = QStringLiteral("a, b")},
        {.id = 20, .status = IssueStatus::InProgress, .author = CarolId, .room = DesignId, .assignees = {BobId},
         .created = created, .text = QStringLiteral("say \"hi\"\nthen go")},
        {.id = 10, .status = IssueStatus::Declined, .assignees = {998}, .created = created,
         .text = QStringLiteral("  \tjust blanks ")},
        {.id = 25, .status = IssueStatus::Backlog, .priority = TextMessagePriority::Trivial, .created = created,
         .text = QStringLiteral("**markdown** @user#102")},
    });
    // Sorting on the board plays no part.
    TaskBoardConfig config;
    config.m_sortCriterion = IssueSortCriterion::ByPriority;
    config.m_sortOrder = Qt::DescendingOrder;
    storeBoardConfig(config);

    const QByteArray date = createdText(created);
    // Several assignees share one field, and the comma between their names is what gets it quoted.
    // The id 998 appears in braces where other rows have a name. Markdown and user tags stay as
    // they were stored, and the line break inside a quoted field stays a bare \n while rows end in
    // \r\n.
    const QByteArray expected = Bom + EnglishHeader
        + "25,General,alice," + date + ",Task,Backlog,Trivial,,**markdown** @user#102\r\n"
        + "20,Design,carol," + date + ",Task,In Progress,Normal,bob,\"say \"\"hi\"\"\nthen go\"\r\n"
        + "30,General,bob," + date + ",Bug,Done,Blocker,\"alice,carol\",\"a, b\"\r\n"
        + "10,General,alice," + date + ",Task,Declined,Normal,{998},  \tjust blanks \r\n";
    EXPECT_EQ(exportToFile(path(QStringLiteral("issues.csv"))).toStdString(), expected.toStdString());

    // The filter of the board holds for the file too.
    config.m_selectedIssueStatuses = {IssueStatus::Done};
    // The same button serves both exports, so the second file is right only if the config stored
    // in between is read again.
    storeBoardConfig(config);
    EXPECT_EQ(exportToFile(path(QStringLiteral("done.csv"))).toStdString(),
              (Bom + EnglishHeader + "30,General,bob," + date + ",Bug,Done,Blocker,\"alice,carol\",\"a, b\"\r\n")
                  .toStdString());
}

TEST_F(CsvExportTest, fieldsAreQuotedAndOtherwiseKeepTheirBytes)
{
    struct Case
    {
        QString value;
        QByteArray written;
    };
    // A comma, semicolon, double quote, \r or \n puts the value in quotes, and each inner quote is
    // doubled: say "hi" becomes "say ""hi""". Tabs, outer blanks and a leading =, +, - or @ cause
    // no quoting by themselves; the HYPERLINK case is quoted for the quotes it contains.
    const Case cases[] = {
        {QStringLiteral("plain"), "plain"},
        {QStringLiteral(""), ""},
        {QStringLiteral("a,b"), "\"a,b\""},
        {QStringLiteral("a;b"), "\"a;b\""},
        {QStringLiteral("say \"hi\""), "\"say \"\"hi\"\"\""},
        {QStringLiteral("one\ntwo"), "\"one\ntwo\""},
        {QStringLiteral("one\rtwo"), "\"one\rtwo\""},
        {QStringLiteral(" \t blanks\t "), " \t blanks\t "},
        {QStringLiteral("Zoë 日本"), "Zo\xC3\xAB \xE6\x97\xA5\xE6\x9C\xAC"},
        // Formula-like text keeps its bytes; only quoting applies.
        {QStringLiteral("=HYPERLINK(\"http://x\")"), "\"=HYPERLINK(\"\"http://x\"\")\""},
        {QStringLiteral("+1"), "+1"},
        {QStringLiteral("-1"), "-1"},
        {QStringLiteral("@SUM(A1)"), "@SUM(A1)"},
        {QStringLiteral("\tx"), "\tx"},
        {QStringLiteral("\rx"), "\"\rx\""},
        {QStringLiteral("a=b"), "a=b"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CsvExporter::toCsvAcceptableUtf8(c.value), c.written) << c.value.toStdString();
}

TEST_F(CsvExportTest, titlesTypesAndStatusesFollowTheLanguageButThePriorityDoesNot)
{
    addIssues({{.id = 1, .status = IssueStatus::ToDo, .priority = TextMessagePriority::Critical,
                .type = IssueType::FeatureRequest}});
    // The button already exists when the language changes, so the texts must be looked up during
    // the export and not kept from its construction.
    Tr::setDisplayLanguage(Tr::German);
    const QByteArray file = exportToFile(path(QStringLiteral("de.csv")));
    // mid(3) drops the mark. Splitting at \n leaves a \r at the end of each line, which is why the
    // English header loses just its last byte before the comparison.
    const QList<QByteArray> lines = file.mid(3).split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_NE(lines.at(0), EnglishHeader.chopped(1));
    EXPECT_TRUE(lines.at(0).startsWith(Msg::column_issue().toUtf8() + " #,"));
    EXPECT_TRUE(lines.at(1).contains("," + IssueStatus(IssueStatus::ToDo).displayName().toUtf8() + ","));
    EXPECT_TRUE(lines.at(1).contains("," + IssueType(IssueType::FeatureRequest).displayName().toUtf8() + ","));
    EXPECT_TRUE(lines.at(1).contains(",Critical,"));
    // Guards the check of the status above: if both languages used the same name, finding it in
    // the row would prove nothing.
    EXPECT_NE(IssueStatus(IssueStatus::ToDo).displayName(), QStringLiteral("To Do"));
}

TEST_F(CsvExportTest, anUnwritableTargetIsLoggedAndTheOldFileStays)
{
    addIssues({{.id = 1}});
    const QByteArray old("old contents\r\n");
    const QString target = path(QStringLiteral("kept.csv"));
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    // A full disk: the new bytes do not fit.
    {
        testkit::LogCapture log;
        std::unique_ptr<CsvExporter> exporter(button->createExporter(target));
        // The exporter runs on this thread and belongs to the unique_ptr, so it must not also be
        // marked for deletion by a pool.
        exporter->setAutoDelete(false);
        // The header alone is longer than 16 bytes, so the write cannot complete under this limit.
        testkit::FileSizeLimit limit(16);
        ASSERT_TRUE(limit.isActive());
        exporter->run();
        // Lifted before the log is checked, so that later writes of the test are not cut short.
        limit.lift();
        EXPECT_TRUE(log.containsSubstring(QStringLiteral("Failed to write file:")));
    }
    // A name too long for the file written beside it before it replaces the target.
    const QString longTarget = path(QString(250, QLatin1Char('n')));
    {
        // A name of 250 characters fits the usual limit of 255 bytes, so the old file can be
        // created, but a suffix of six or more characters no longer fits.
        QFile file(longTarget);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    {
        testkit::LogCapture log;
        exportToFile(longTarget);
        EXPECT_TRUE(log.containsSubstring(QStringLiteral("Failed to")));
    }
    // After both failures each target must still hold the old bytes in full, neither shortened nor
    // removed.
    for (const QString &kept : {target, longTarget}) {
        QFile file(kept);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), old);
    }
    // An existing file is replaced whole when the write succeeds.
    EXPECT_TRUE(exportToFile(target).startsWith(Bom + EnglishHeader + "1,"));
}

} // namespace
