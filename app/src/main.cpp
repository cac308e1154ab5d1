#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream(stderr) << "Ombrix Client: the libraries are built, but the application shell "
                           "does not exist yet, so the client is not yet runnable.\n";
    return 0;
}
