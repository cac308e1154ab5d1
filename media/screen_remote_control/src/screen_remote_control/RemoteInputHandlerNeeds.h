#pragma once

#include <QObject>
#include <QRect>

// What the remote input handler asks of its host (the sharer's control window).
class RemoteInputHandlerNeeds : public QObject
{
    Q_OBJECT

public:
    explicit RemoteInputHandlerNeeds(QObject *parent);
    ~RemoteInputHandlerNeeds() override;

    // The shared area in desktop coordinates.
    virtual QRect screenCaptureRect() const = 0;

signals:
    void screenSharingEnabledChanged(bool enabled);
    void draggingOrResizingStateChanged(bool dragging);
};
