#include <gtest/gtest.h>

#include <QProcess>

#include <memory>
#include <vector>

// Pool threads that used OpenSSL end after the wait for them returned, while the process
// exits. OpenSSL's exit handler must not free their state under them: under the leak
// sanitizer, that shows as a leak of their random generators in a good share of the runs.
TEST(OpenSslExitTest, PoolThreadsEndingAtExitLeaveNothingBehind)
{
    // A race: a few rounds of programs at once show it near certainly when OpenSSL frees
    // its state on exit; the first failing program is reported.
    constexpr int Rounds = 3;
    constexpr int ProgramsAtOnce = 16;
    for (int round = 0; round < Rounds; ++round) {
        std::vector<std::unique_ptr<QProcess>> helpers;
        for (int i = 0; i < ProgramsAtOnce; ++i) {
            helpers.push_back(std::make_unique<QProcess>());
            helpers.back()->start(QStringLiteral(OMBRIX_OPENSSL_EXIT_HELPER), QStringList());
        }
        for (const auto &helper : helpers) {
            ASSERT_TRUE(helper->waitForFinished(120000)) << helper->errorString().toStdString();
            const QByteArray errors = helper->readAllStandardError();
            ASSERT_EQ(helper->exitStatus(), QProcess::NormalExit);
            ASSERT_EQ(helper->exitCode(), 0) << errors.toStdString();
            ASSERT_FALSE(errors.contains("LeakSanitizer")) << errors.toStdString();
        }
    }
}
