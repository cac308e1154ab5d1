#pragma once

#include <atomic>

namespace audio_kit_impl {

// A lock-free byte ring for exactly one writer thread and one reader thread. Neither
// side blocks or allocates: a write stores what fits, a read takes what is there.
class alignas(64) RingBuffer
{
public:
    explicit RingBuffer(int capacity);
    ~RingBuffer();
    RingBuffer(const RingBuffer &) = delete;
    RingBuffer &operator=(const RingBuffer &) = delete;

    // The most bytes it holds.
    int capacity() const { return m_slotCount - 1; }
    bool isEmpty() const;
    bool isFull() const;
    // The bytes held.
    int size() const;

    // Writer side: the number of bytes written.
    int write(const char *data, int length);
    // Reader side: the number of bytes read.
    int read(char *data, int length);

private:
    const int m_slotCount;
    char *m_storage;
    // Each index is stored by its own side only, after its bytes are copied.
    alignas(64) std::atomic<int> m_readIndex{0};
    alignas(64) std::atomic<int> m_writeIndex{0};
};

} // namespace audio_kit_impl
