#include "ClientApplication.h"

#include "misc/DataLayerException.h"

#include <QDebug>
#include <QMessageBox>

ClientApplication::ClientApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

ClientApplication *ClientApplication::global()
{
    return qobject_cast<ClientApplication *>(QCoreApplication::instance());
}

bool ClientApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const DataLayerException &e) {
        const QString text = e.toString();
        qCritical().noquote() << text;
        QMessageBox::critical(nullptr, QStringLiteral("DataLayerException"), text, QMessageBox::Ok);
        return false;
    }
}
