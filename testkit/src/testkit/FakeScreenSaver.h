#pragma once

#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>

namespace testkit {

class FakeScreenSaverObject;

// A desktop screen saver on a bus of the test's own (its own connection and thread, so
// blocking callers get their answers): the object "/ScreenSaver" with the method
// GetActive of the given interface and, when it offers it, the signal ActiveChanged in
// its introspection. It answers as the test says and counts the questions.
class FakeScreenSaver
{
public:
    enum class Answer {
        State, // the current state
        Error, // an error reply
        Hang,  // no reply at all
    };

    struct Setup
    {
        QString service = QStringLiteral("org.freedesktop.ScreenSaver");
        QString interface = QStringLiteral("org.freedesktop.ScreenSaver");
        bool offersSignal = true;
        bool isActive = false;
    };

    FakeScreenSaver(const QString &busAddress, const Setup &setup);
    ~FakeScreenSaver();
    FakeScreenSaver(const FakeScreenSaver &) = delete;
    FakeScreenSaver &operator=(const FakeScreenSaver &) = delete;

    bool isRegistered() const { return m_isRegistered; }
    // Takes the service name off the bus (the object stays) or puts it back.
    bool unregisterService();
    bool registerService();

    void setAnswer(Answer answer);
    // Changes the state; with the signal offered, announces it with ActiveChanged.
    void setActive(bool isActive);
    int getActiveCalls() const;

private:
    friend class FakeScreenSaverObject;

    Setup m_setup;
    QString m_connectionName;
    QThread m_thread;
    FakeScreenSaverObject *m_object = nullptr;
    bool m_isRegistered = false;

    mutable QMutex m_mutex;
    Answer m_answer = Answer::State;
    int m_getActiveCalls = 0;
};

} // namespace testkit
