// The baseline of the start-up benchmark: a program linking the client's libraries that
// shows an empty QMainWindow and runs until it is ended.
#include "ClientApplication.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1024, 600);
    window.show();
    // Keeps the client's libraries in the program, as in the client.
    if (argc > 99)
        return ClientApplication::global() != nullptr;
    return QApplication::exec();
}
