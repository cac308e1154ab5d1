#pragma once

#include <QByteArray>
#include <QObject>

class SingleApplicationInstanceGuardImpl;

// Makes the first running instance of the application (per system user) the primary
// one; every later instance is secondary and may send messages to the primary, which
// receives them through messageFromSecondary.
class SingleApplicationInstanceGuard : public QObject
{
    Q_OBJECT

public:
    explicit SingleApplicationInstanceGuard(QObject *parent = nullptr);

    // The process-wide guard; the first call decides the role. It is owned by the
    // application object (null without one, and once it is gone).
    static SingleApplicationInstanceGuard *global();

    bool isPrimary() const;
    bool isSecondary() const { return !isPrimary(); }
    // In a secondary: sends one message to the primary; one that holds a line feed is
    // refused with a warning.
    void sendMessage(const QByteArray &message);

signals:
    void messageFromSecondary(const QByteArray &message);

private slots:
    void emitMessageFromSecondary(const QByteArray &message);

private:
    SingleApplicationInstanceGuardImpl *m_impl = nullptr;
};
