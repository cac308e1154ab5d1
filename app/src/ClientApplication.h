#pragma once

#include <QApplication>

// The application object: a data layer failure that escapes an event handler is logged
// and shown instead of ending the process.
class ClientApplication : public QApplication
{
    Q_OBJECT

public:
    ClientApplication(int &argc, char **argv);

    static ClientApplication *global();

    bool notify(QObject *receiver, QEvent *event) override;
};
