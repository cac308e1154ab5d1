#pragma once

#include <QObject>

// The figures of all open profiles that the tray icon shows.
class TraySummary : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual int unreadTextMessagesCount() const = 0;
    virtual bool isOneOrMoreNetworksOnline() const = 0;
    // At least one profile, and all of them logged in.
    virtual bool isAllNetworksOnline() const = 0;
    virtual bool isTalkToAnyRoomEnabled() const = 0;

signals:
    // One of the figures may have changed.
    void updated();
};
