#pragma once

#include "EnterKeyBehavior.h"

#include <QFont>
#include <QObject>

class QPaintDevice;

// What the host tells its edit control; the host emits updated() when any value may have
// changed. The edit control does not own it; it must outlive the control.
class TextMessageEditorViewConfig : public QObject
{
    Q_OBJECT

public:
    explicit TextMessageEditorViewConfig(QObject *parent = nullptr);

    virtual EnterKeyBehavior enterKeyBehavior() const = 0;
    // The text font while the monospaced font is off.
    virtual QFont font(const QPaintDevice *device) const = 0;
    virtual QFont monospacedFont(const QPaintDevice *device) const = 0;
    virtual Qt::LayoutDirection layoutDirection() const = 0;
    virtual void setLayoutDirection(Qt::LayoutDirection direction) = 0;
    // True: emoticons travel as their text smileys; false: as Unicode emoji.
    virtual bool isSymbolicEmoticonsReplaceEnabled() const = 0;
    // Whether pasted or dropped files and images become send requests.
    virtual bool isSendFilesAllowed() const = 0;
    // The program's own menu widget for the context menu instead of a native menu.
    virtual bool isMMenuContextMenuEnabled() const;

signals:
    void updated();
};
