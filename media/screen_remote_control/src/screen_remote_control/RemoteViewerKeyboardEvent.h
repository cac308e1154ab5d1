#pragma once

#include "screen_remote_control/RemoteViewerInputEvent.h"

#include <QChar>

// A key pressed or released by the viewer: the Qt key, the modifiers held and the first
// UTF-16 unit of the key's text (0 without text). The text is what the viewer typed:
// it never goes into a log line.
class RemoteViewerKeyboardEvent : public RemoteViewerInputEvent
{
public:
    RemoteViewerKeyboardEvent(qint64 viewerId, int key, Qt::KeyboardModifiers modifiers, QChar text, bool isPressed);

    qint64 viewerId() const { return m_viewerId; }
    int key() const { return m_key; }
    Qt::KeyboardModifiers modifiers() const { return m_modifiers; }
    QChar text() const { return m_text; }
    bool isPressed() const { return m_isPressed; }

    ArgList toArgs() const override;
    QString toString() const override;
    // Key, modifiers and press or release, without the text.
    QString toLogString() const;

    static RemoteViewerKeyboardEvent *createFromArgs(const ArgList &args);

private:
    qint64 m_viewerId;
    int m_key;
    Qt::KeyboardModifiers m_modifiers;
    QChar m_text;
    bool m_isPressed;
};
