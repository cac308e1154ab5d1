/*
 * Passes bytes from one writer to one reader through a circular array, with two atomic indices as
 * the shared state. Equal indices mean empty, so one slot stays unused to tell full from empty.
 * Release stores paired with acquire loads make the copied bytes visible before the index that
 * announces them.
 */
#include "audio_devices/impl/RingBuffer.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace audio_kit_impl {

// A negative capacity counts as 0: one slot, which holds nothing.
RingBuffer::RingBuffer(int capacity)
    : m_slotCount(std::max(capacity, 0) + 1)
    , m_storage(static_cast<char *>(::operator new[](size_t(m_slotCount), std::align_val_t(64))))
{
}

RingBuffer::~RingBuffer()
{
    ::operator delete[](m_storage, std::align_val_t(64));
}

bool RingBuffer::isEmpty() const
{
    return m_readIndex.load(std::memory_order_acquire) == m_writeIndex.load(std::memory_order_acquire);
}

bool RingBuffer::isFull() const
{
    const int next = m_writeIndex.load(std::memory_order_acquire) + 1;
    return (next == m_slotCount ? 0 : next) == m_readIndex.load(std::memory_order_acquire);
}

int RingBuffer::size() const
{
    // With 9 slots, write index 2 and read index 7, the difference of -5 becomes 4 bytes held.
    const int held = m_writeIndex.load(std::memory_order_acquire) - m_readIndex.load(std::memory_order_acquire);
    return held < 0 ? held + m_slotCount : held;
}

int RingBuffer::write(const char *data, int length)
{
    const int read = m_readIndex.load(std::memory_order_acquire);
    const int write = m_writeIndex.load(std::memory_order_relaxed);
    // In that same state 7 - 2 - 1 leaves 4 bytes free.
    const int free = write < read ? read - write - 1 : read + m_slotCount - write - 1;
    length = std::clamp(length, 0, free);
    if (length == 0)
        return 0;
    // Writing 4 bytes at index 7 of 9 puts 2 at the end and 2 at the start, and the next index is
    // 11 - 9 = 2.
    const int first = std::min(length, m_slotCount - write);
    std::memcpy(m_storage + write, data, size_t(first));
    if (length > first)
        std::memcpy(m_storage, data + first, size_t(length - first));
    const int next = write + length;
    m_writeIndex.store(next >= m_slotCount ? next - m_slotCount : next, std::memory_order_release);
    return length;
}

int RingBuffer::read(char *data, int length)
{
    const int write = m_writeIndex.load(std::memory_order_acquire);
    const int read = m_readIndex.load(std::memory_order_relaxed);
    const int held = write >= read ? write - read : write - read + m_slotCount;
    length = std::clamp(length, 0, held);
    if (length == 0)
        return 0;
    const int first = std::min(length, m_slotCount - read);
    std::memcpy(data, m_storage + read, size_t(first));
    if (length > first)
        std::memcpy(data + first, m_storage, size_t(length - first));
    const int next = read + length;
    m_readIndex.store(next >= m_slotCount ? next - m_slotCount : next, std::memory_order_release);
    return length;
}

} // namespace audio_kit_impl
