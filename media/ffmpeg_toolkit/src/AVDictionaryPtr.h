#pragma once

struct AVDictionary;

namespace ffmpeg_toolkit {

// An owned FFmpeg options dictionary; copies copy the entries.
class AVDictionaryPtr
{
public:
    AVDictionaryPtr() = default;
    AVDictionaryPtr(const AVDictionaryPtr &other);
    AVDictionaryPtr &operator=(const AVDictionaryPtr &other);
    ~AVDictionaryPtr();

    int count() const;
    int insert(const char *key, const char *value);
    int insert(const char *key, int value);
    // The value, or null.
    const char *find(const char *key) const;

    AVDictionary *get() const { return m_dictionary; }
    AVDictionary **address() { return &m_dictionary; }

private:
    AVDictionary *m_dictionary = nullptr;
};

} // namespace ffmpeg_toolkit
