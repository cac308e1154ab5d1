#include "ScriptRun.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using tools_tests::ScriptRun;
using tools_tests::StandInCommands;

// The script runs after tools/test.sh ran it, so every package it lists is installed; a
// listed name that is no Debian package can never be, and would call apt on every run.
struct InstallCase
{
    // Also becomes the suffix of the test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char *what;
    // A listed package that dpkg is made to report as not installed, even after apt ran.
    const char *neverInstalled;
    int expectedExitCode;
    // Empty means that apt-get must not be called at all.
    QByteArray expectedAptCall;
    QByteArray expectedOutput;
};

void PrintTo(const InstallCase &c, std::ostream *os)
{
    *os << c.what;
}

class InstallDepsTest : public ::testing::TestWithParam<InstallCase>
{
};

TEST_P(InstallDepsTest, CallsAptOnlyForWhatIsMissingAndChecksWhatItInstalled)
{
    const InstallCase &c = GetParam();
    StandInCommands standIns;
    ASSERT_TRUE(standIns.isValid());
    // With a package missing, apt-get reports success, so only the script's own check afterwards
    // can find the failure. Otherwise a call would be a mistake and ends with status 100.
    ASSERT_TRUE(standIns.addRecorder(QStringLiteral("apt-get"), c.neverInstalled ? 0 : 100));
    // Runs its arguments as they are, so a call through sudo reaches the recorder without a
    // password.
    ASSERT_TRUE(standIns.add(QStringLiteral("sudo"), "exec \"$@\""));
    if (c.neverInstalled) {
        const QString dpkgQuery = QStandardPaths::findExecutable(QStringLiteral("dpkg-query"));
        ASSERT_FALSE(dpkgQuery.isEmpty());
        ASSERT_TRUE(standIns.add(QStringLiteral("dpkg-query"),
                                 "for a; do last=$a; done\n[ \"$last\" = " + QByteArray(c.neverInstalled)
                                     + " ] && exit 1\nexec '" + dpkgQuery.toLocal8Bit() + "' \"$@\""));
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), standIns.path() + u':' + environment.value(QStringLiteral("PATH")));

    ScriptRun run(QStringLiteral("tools/install-deps.sh"), environment);
    ASSERT_TRUE(run.waitForExit(120000));
    EXPECT_EQ(run.exitCode(), c.expectedExitCode) << run.output().toStdString();
    if (c.expectedAptCall.isEmpty())
        EXPECT_TRUE(standIns.calls().isEmpty()) << "apt called: " << standIns.calls().toStdString();
    else
        EXPECT_TRUE(standIns.calls().contains(c.expectedAptCall)) << standIns.calls().toStdString();
    if (c.expectedOutput.isEmpty())
        EXPECT_TRUE(run.output().isEmpty()) << run.output().toStdString();
    else
        EXPECT_TRUE(run.output().contains(c.expectedOutput)) << run.output().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InstallDepsTest,
    ::testing::Values(
        InstallCase{"EveryListedPackageIsInstalled", nullptr, 0, QByteArray(), QByteArray()},
        InstallCase{"APackageAptLeavesUninstalledFailsTheRun", "cmake", 1,
                    "apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends cmake\n",
                    "apt-get left these packages not installed: cmake\n"}),
    [](const ::testing::TestParamInfo<InstallCase> &info) { return std::string(info.param.what); });

} // namespace
