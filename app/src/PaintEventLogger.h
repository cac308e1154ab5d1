#pragma once

#include <QSet>
#include <QString>

class QApplication;
class QEvent;
class QObject;

// A diagnostic aid for the application's event dispatch, not used in normal operation:
// dispatches an event like QApplication::notify and logs how long each paint took, per
// receiver class.
class PaintEventLogger
{
public:
    PaintEventLogger() = delete;

    static bool notify(QApplication *application, QObject *receiver, QEvent *event);
    // Receivers that paint too often to be worth a line.
    static const QSet<QString> &excludedClassNames();
};
