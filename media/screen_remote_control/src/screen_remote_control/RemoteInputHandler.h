#pragma once

#include <QChar>
#include <QMap>
#include <QObject>
#include <QPoint>

class RemoteInputHandlerNeeds;
class RemoteViewerInputEvent;
class RemoteViewerKeyboardEvent;
class RemoteViewerMouseEvent;
class RemoteViewerWheelEvent;

// Replays the input of viewers who control the shared screen on this desktop. Held
// buttons and keys are released when sharing is switched off and when the handler goes,
// so a viewer never leaves one stuck; while the sharer drags or resizes the capture
// frame all viewer input is dropped.
class RemoteInputHandler : public QObject
{
    Q_OBJECT

public:
    struct KeyData
    {
        int qtKey = 0;
        quint32 keySym = 0;
        quint8 keyCode = 0;
        QChar text;
    };

    static RemoteInputHandler *createImpl(RemoteInputHandlerNeeds *needs, QObject *parent);

    ~RemoteInputHandler() override;

    virtual void remoteViewerInputEvent(const RemoteViewerInputEvent &event);

    void notifyRemoteControlAccessDenied();
    void clearRemoteControlAccessDenied();
    // Releases every held button and key (on a new remote-control grant).
    void resetState();

    QPoint lastMousePos() const { return m_lastMousePos; }
    Qt::MouseButtons mouseButtons() const { return m_mouseButtons; }
    const QMap<int, KeyData> &pressedKeys() const { return m_pressedKeys; }
    int verticalWheelRemainder() const { return m_verticalWheelRemainder; }
    int horizontalWheelRemainder() const { return m_horizontalWheelRemainder; }
    bool isInputEnabled() const { return m_inputEnabled; }

signals:
    void remoteControlAccessDenied();

protected:
    RemoteInputHandler(RemoteInputHandlerNeeds *needs, QObject *parent);

    virtual void resetMouseState();
    virtual void resetKeysState();
    virtual void handle(const RemoteViewerMouseEvent &event);
    virtual void handle(const RemoteViewerKeyboardEvent &event);
    virtual void handle(const RemoteViewerWheelEvent &event);
    virtual bool mapQtKey(KeyData *keyData, Qt::KeyboardModifiers modifiers);

    RemoteInputHandlerNeeds *m_needs;
    QPoint m_lastMousePos;
    Qt::MouseButtons m_mouseButtons;
    QMap<int, KeyData> m_pressedKeys;
    int m_verticalWheelRemainder = 0;
    int m_horizontalWheelRemainder = 0;
    bool m_inputEnabled = true;
    bool m_accessDeniedNotified = false;

private slots:
    void onScreenSharingEnabledChanged(bool enabled);
    void onDraggingOrResizingStateChanged(bool dragging);
};
