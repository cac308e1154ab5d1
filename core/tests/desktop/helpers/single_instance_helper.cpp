// A small program for the single-instance tests: "single_instance_helper <app name>
// [message...]". It prints its role; a primary prints every message it receives and
// runs until killed or sent "quit"; a secondary sends its messages and exits.
#include "single_instance_app_guard/desktop/SingleApplicationInstanceGuard.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2)
        return 2;
    QCoreApplication::setOrganizationName(QStringLiteral("Ombrix"));
    QCoreApplication::setApplicationName(args.at(1));

    SingleApplicationInstanceGuard *guard = SingleApplicationInstanceGuard::global();
    if (guard->isSecondary()) {
        std::printf("SECONDARY\n");
        std::fflush(stdout);
        for (qsizetype i = 2; i < args.size(); ++i)
            guard->sendMessage(args.at(i).toUtf8());
        return 0;
    }

    QObject::connect(guard, &SingleApplicationInstanceGuard::messageFromSecondary, &app,
                     [](const QByteArray &message) {
                         std::printf("MESSAGE %s\n", message.toHex().constData());
                         std::fflush(stdout);
                         if (message == "quit")
                             QCoreApplication::quit();
                     });
    std::printf("PRIMARY\n");
    std::fflush(stdout);
    return app.exec();
}
