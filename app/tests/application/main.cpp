// Test main with the client's own application object, on the offscreen platform, in a
// private HOME/XDG tree.
#include "ClientApplication.h"

#include "testkit/TempHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <ctime>
#include <unistd.h>

int main(int argc, char **argv)
{
    qputenv("TZ", "UTC");
    tzset();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The test's options go before the application parses the rest as its own.
    ::testing::InitGoogleTest(&argc, argv);
    testkit::TempHome home;
    QDir().mkpath(home.runtimeDir());
    QFile::setPermissions(home.runtimeDir(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The single-instance role is per names and system user: a name of this run's own.
    QCoreApplication::setOrganizationName(QStringLiteral("Ombrix"));
    QCoreApplication::setApplicationName(QStringLiteral("Ombrix Client Test %1").arg(::getpid()));
    ClientApplication app(argc, argv);
    // As the program does: contexts share, the shared one comes after the first paint.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return RUN_ALL_TESTS();
}
