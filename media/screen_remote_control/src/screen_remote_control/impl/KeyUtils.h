#pragma once

#include <QtGlobal>

namespace screen_remote_control_impl {

// Characters and the legacy X KeySyms that type them (KeySymTable).
class KeyUtils
{
public:
    // 0 for 0 or a character without KeySym.
    static quint32 unicodeToKeySym(quint16 unicode);
    // 0 for 0 or a KeySym without character.
    static quint16 keySymToUnicode(quint32 keySym);
};

} // namespace screen_remote_control_impl
