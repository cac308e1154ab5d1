/*
 * Starts all copies of a program before waiting for the first, so that their runs can overlap,
 * then checks how each one ended.
 */
#include "testkit/ConcurrentPrograms.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <memory>
#include <vector>

namespace testkit {

void expectCleanExitsOfProgramsAtOnce(const QString &program, int programsAtOnce)
{
    std::vector<std::unique_ptr<QProcess>> programs;
    for (int i = 0; i < programsAtOnce; ++i) {
        programs.push_back(std::make_unique<QProcess>());
        programs.back()->start(program, QStringList());
    }
    for (const auto &copy : programs) {
        // Each copy gets up to 120 seconds of its own, and a failed assertion leaves the function
        // at once.
        ASSERT_TRUE(copy->waitForFinished(120000)) << copy->errorString().toStdString();
        const QByteArray errors = copy->readAllStandardError();
        ASSERT_EQ(copy->exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(copy->exitCode(), 0) << errors.toStdString();
        ASSERT_FALSE(errors.contains("LeakSanitizer")) << errors.toStdString();
    }
}

} // namespace testkit
