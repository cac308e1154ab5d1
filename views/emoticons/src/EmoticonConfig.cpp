/*
 * Holds the process-wide choice of picture source in an atomic.
 */
#include "EmoticonConfig.h"

EmoticonConfig *EmoticonConfig::instance()
{
    static EmoticonConfig config;
    return &config;
}

EmoticonConfig::EmoticonsSource EmoticonConfig::emoticonsSource() const
{
    return static_cast<EmoticonsSource>(m_emoticonsSource.load());
}

void EmoticonConfig::setEmoticonsSource(EmoticonsSource source)
{
    // exchange() returns the old value, so of two threads setting the same new value one emits.
    if (m_emoticonsSource.exchange(source) != source)
        emit emoticonsSourceChanged();
}
