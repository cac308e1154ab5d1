#pragma once

#include <QCoreApplication>
#include <QPointer>

// The process-wide instance of a service T (a QObject constructible from a parent):
// made on the first call as a child of the application object, so it is destroyed
// with it and never outlives it. Null without an application object and after it is
// gone; a service is made at most once per process. Call it in the application's thread.
template <typename T>
T *applicationOwnedInstance()
{
    static QPointer<T> instance;
    static bool made = false;
    if (!made) {
        QCoreApplication *app = QCoreApplication::instance();
        if (!app)
            return nullptr;
        made = true;
        instance = new T(app);
    }
    return instance.data();
}
