/*
 * Manages the lifetime of an FFmpeg dictionary, where a null pointer stands for an empty one and
 * the first insert allocates it.
 */
#include "AVDictionaryPtr.h"

extern "C" {
#include <libavutil/dict.h>
}

namespace ffmpeg_toolkit {

AVDictionaryPtr::AVDictionaryPtr(const AVDictionaryPtr &other)
{
    av_dict_copy(&m_dictionary, other.m_dictionary, 0);
}

AVDictionaryPtr &AVDictionaryPtr::operator=(const AVDictionaryPtr &other)
{
    if (this != &other) {
        // Freeing also nulls the pointer; without it av_dict_copy would merge the new entries into
        // the old ones.
        av_dict_free(&m_dictionary);
        av_dict_copy(&m_dictionary, other.m_dictionary, 0);
    }
    return *this;
}

AVDictionaryPtr::~AVDictionaryPtr()
{
    av_dict_free(&m_dictionary);
}

int AVDictionaryPtr::count() const
{
    return av_dict_count(m_dictionary);
}

int AVDictionaryPtr::insert(const char *key, const char *value)
{
    // With flags 0 an existing key is overwritten.
    return av_dict_set(&m_dictionary, key, value, 0);
}

int AVDictionaryPtr::insert(const char *key, int value)
{
    return av_dict_set_int(&m_dictionary, key, value, 0);
}

const char *AVDictionaryPtr::find(const char *key) const
{
    // Flags 0 match the whole key, ignoring case.
    const AVDictionaryEntry *entry = av_dict_get(m_dictionary, key, nullptr, 0);
    return entry ? entry->value : nullptr;
}

} // namespace ffmpeg_toolkit
