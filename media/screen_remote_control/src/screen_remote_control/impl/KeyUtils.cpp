/*
 * Translates between characters and KeySyms by scanning KeySymTable from its start. Both
 * directions return 0 for not found, so 0 as input is answered before the scan and cannot match a
 * row.
 */
#include "screen_remote_control/impl/KeyUtils.h"

#include "screen_remote_control/impl/KeySymTable.h"

namespace screen_remote_control_impl {

quint32 KeyUtils::unicodeToKeySym(quint16 unicode)
{
    if (unicode == 0)
        return 0;
    for (std::size_t i = 0; i < KeySymTableSize; ++i) {
        if (KeySymTable[i].unicode == unicode)
            return KeySymTable[i].keySym;
    }
    return 0;
}

quint16 KeyUtils::keySymToUnicode(quint32 keySym)
{
    if (keySym == 0)
        return 0;
    for (std::size_t i = 0; i < KeySymTableSize; ++i) {
        if (KeySymTable[i].keySym == keySym)
            return KeySymTable[i].unicode;
    }
    return 0;
}

} // namespace screen_remote_control_impl
