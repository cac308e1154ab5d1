/*
 * Implements the key event: its argument list, two text forms and the decoding from a received
 * list. The fields travel as viewer id, key, modifiers, text and press state, and createFromArgs
 * reads them by the same positions 0 to 4. The typed character appears in toString but not in
 * toLogString, so the latter is the form for logs.
 */
#include "screen_remote_control/RemoteViewerKeyboardEvent.h"

#include "screen_remote_control/impl/FlagKeys.h"

#include <QDebug>
#include <QStringList>

RemoteViewerKeyboardEvent::RemoteViewerKeyboardEvent(qint64 viewerId, int key, Qt::KeyboardModifiers modifiers,
                                                     QChar text, bool isPressed)
    : RemoteViewerInputEvent(KeyboardEventType)
    , m_viewerId(viewerId)
    , m_key(key)
    , m_modifiers(modifiers)
    , m_text(text)
    , m_isPressed(isPressed)
{
}

// The order and integer widths must match the getters in createFromArgs, or the receiver rejects
// the event.
ArgList RemoteViewerKeyboardEvent::toArgs() const
{
    ArgList args;
    args.appendInt64(m_viewerId);
    args.appendInt32(m_key);
    args.appendInt32(m_modifiers.toInt());
    // The character goes as its UTF-16 number, for example 65 for "A" and 0 for no text.
    args.appendUInt16(m_text.unicode());
    args.appendBool(m_isPressed);
    return args;
}

QString RemoteViewerKeyboardEvent::toString() const
{
    return QStringLiteral("RemoteViewerKeyboardEvent[viewerId=%1,key=%2,modifiers=%3,text='%4',isPressed=%5]")
        .arg(m_viewerId)
        .arg(m_key)
        .arg(screen_remote_control_impl::keyboardModifierKeys(m_modifiers.toInt()))
        .arg(m_text)
        .arg(m_isPressed ? QStringLiteral("true") : QStringLiteral("false"));
}

QString RemoteViewerKeyboardEvent::toLogString() const
{
    return QStringLiteral("key=%1,modifiers=%2,isPressed=%3")
        .arg(m_key)
        .arg(screen_remote_control_impl::keyboardModifierKeys(m_modifiers.toInt()))
        .arg(m_isPressed ? QStringLiteral("true") : QStringLiteral("false"));
}

RemoteViewerKeyboardEvent *RemoteViewerKeyboardEvent::createFromArgs(const ArgList &args)
{
    long long viewerId = 0;
    int key = 0;
    int modifiers = 0;
    unsigned short text = 0;
    bool isPressed = false;
    // Evaluation stops at the first getter that fails, so the later variables may still hold their
    // defaults. That is why the log line below reads key and modifiers again and prints "?" for
    // one that can't be read.
    if (!args.getInt64(0, &viewerId) || !args.getInt32(1, &key) || !args.getInt32(2, &modifiers)
        || !args.getUInt16(3, &text) || !args.getBool(4, &isPressed)) {
        // The elements may hold what the viewer typed: only key, modifiers and types.
        QStringList types;
        // Lists the type names of however many elements arrived, which shows a missing or mistyped
        // one without its value.
        for (qint64 i = 0; i < args.size(); ++i)
            types.append(args.argTypeAt(i).name());
        qCritical() << "Wrong args:"
                    << QStringLiteral("key=%1,modifiers=%2,types=[%3]")
                           .arg(args.getInt32(1, &key) ? QString::number(key) : QStringLiteral("?"))
                           .arg(args.getInt32(2, &modifiers) ? screen_remote_control_impl::keyboardModifierKeys(modifiers)
                                                             : QStringLiteral("?"))
                           .arg(types.join(QLatin1Char(',')));
        return nullptr;
    }
    // The caller owns the new event. Key and modifier bits are taken over without a range check
    // here.
    return new RemoteViewerKeyboardEvent(viewerId, key, Qt::KeyboardModifiers::fromInt(modifiers), QChar(text),
                                         isPressed);
}
