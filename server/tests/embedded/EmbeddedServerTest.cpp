// The server embedded in another program, started, used and stopped as the benchmarks
// do it: the program ends cleanly, under the sanitizers too.
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

struct Ending
{
    const char *mode;
    // A fixture left to the static destructors ends after OpenSSL's clean-up and Qt's
    // thread storage, which leaves some of their memory unfreed; only memory errors count.
    bool checksLeaks;
};

TEST(EmbeddedServerTest, ProgramEndsCleanlyWhetherItsServerEndsInMainOrInItsStaticDestructors)
{
    for (const Ending &ending : {Ending{"main", true}, Ending{"exit", false}}) {
        SCOPED_TRACE(ending.mode);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!ending.checksLeaks)
            environment.insert(QStringLiteral("ASAN_OPTIONS"),
                               environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(OMBRIX_EMBEDDED_SERVER_PROGRAM), {QString::fromLatin1(ending.mode)});
        ASSERT_TRUE(program.waitForStarted(30000));
        ASSERT_TRUE(program.waitForFinished(120000));
        const QString output = QString::fromLocal8Bit(program.readAllStandardOutput());
        const std::string errors = QString::fromLocal8Bit(program.readAllStandardError()).toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("answered"))) << errors;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << errors;
        EXPECT_EQ(program.exitCode(), 0) << errors;
        EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
        EXPECT_EQ(errors.find("runtime error"), std::string::npos) << errors;
    }
}

} // namespace
