#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QUrl>

// Brings URL commands from the desktop services and from a second instance; a new main
// window asks it for the commands of the start. Only "ombrix" URLs pass, from either.
class UrlCommandReceiver : public QObject
{
    Q_OBJECT

public:
    explicit UrlCommandReceiver(QObject *parent);
    ~UrlCommandReceiver() override;

    // The command line's commands (only for the first window) and then the queued ones.
    QList<QByteArray> startupCommands() const;

public slots:
    void handleUrl(const QUrl &url);

signals:
    void commandReceived(const QByteArray &command);

private:
    void onMessageFromSecondary(const QByteArray &message);
};
