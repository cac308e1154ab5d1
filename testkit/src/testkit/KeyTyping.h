#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace testkit {

// Queues the key presses and releases of typing `text` into `widget` as the window
// system hands a fast typist's keys to the program: all of them at once, for the event
// loop to deliver in order among whatever else arrives meanwhile (answers of the server,
// timers). A line feed is the Return key. Printable ASCII only.
inline void postTyping(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        int key = 0;
        QString keyText(c);
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        if (c == QLatin1Char('\n')) {
            key = Qt::Key_Return;
            keyText = QStringLiteral("\r");
        } else {
            Q_ASSERT(c.unicode() >= 0x20 && c.unicode() < 0x7f);
            // Qt's codes of the printable ASCII keys are the characters, letters in upper case.
            key = c.toUpper().unicode();
            if (c.isUpper())
                modifiers = Qt::ShiftModifier;
        }
        QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, key, modifiers, keyText));
        QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyRelease, key, modifiers, keyText));
    }
}

} // namespace testkit
