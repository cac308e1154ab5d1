#pragma once

#include <QObject>

namespace screen_sharer_impl {

// A key combination that reaches the application whichever window has the focus.
class GlobalHotkeyInterceptor : public QObject
{
    Q_OBJECT

public:
    enum KeyCombination {
        AltTab = 0,
        CtrlAltF8 = 1,
    };

    ~GlobalHotkeyInterceptor() override;

    KeyCombination keyCombination() const { return m_keyCombination; }

    static GlobalHotkeyInterceptor *createImpl(KeyCombination keyCombination, QObject *parent);

signals:
    // On every press; a receiver that sets *handled stops the delivery to older
    // interceptors of the same combination. Receivers must not delete the sender at once.
    void keyCombinationIntercepted(bool *handled);

protected:
    GlobalHotkeyInterceptor(KeyCombination keyCombination, QObject *parent);

private:
    KeyCombination m_keyCombination;
};

// Registers with the process's key grabber for its life.
class GlobalHotkeyInterceptorLinux : public GlobalHotkeyInterceptor
{
    Q_OBJECT

public:
    GlobalHotkeyInterceptorLinux(KeyCombination keyCombination, QObject *parent);
    ~GlobalHotkeyInterceptorLinux() override;
};

} // namespace screen_sharer_impl
