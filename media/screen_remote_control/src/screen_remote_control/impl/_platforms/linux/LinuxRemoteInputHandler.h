#pragma once

#include "screen_remote_control/RemoteInputHandler.h"

struct _XDisplay;
struct _XkbDesc;

namespace screen_remote_control_impl {

// Replays viewer input on the X11 desktop through XTest, on the display connection of
// Qt's X11 integration; Qt keys become key codes through the XKB map of the core
// keyboard, refreshed when the layout changes.
class LinuxRemoteInputHandler : public RemoteInputHandler
{
    Q_OBJECT

public:
    LinuxRemoteInputHandler(RemoteInputHandlerNeeds *needs, QObject *parent);
    ~LinuxRemoteInputHandler() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void resetMouseState() override;
    void resetKeysState() override;
    void handle(const RemoteViewerMouseEvent &event) override;
    void handle(const RemoteViewerKeyboardEvent &event) override;
    void handle(const RemoteViewerWheelEvent &event) override;
    bool mapQtKey(KeyData *keyData, Qt::KeyboardModifiers modifiers) override;

private:
    void updateOrCreateKeyboardMap();
    unsigned int mapKeySym(unsigned long keySym, Qt::KeyboardModifiers modifiers) const;
    void fakeButton(unsigned int button, bool pressed);
    void fakeKey(unsigned int keyCode, bool pressed);
    void flush();

    _XDisplay *m_display = nullptr;
    _XkbDesc *m_keyboardMap = nullptr;
};

} // namespace screen_remote_control_impl
