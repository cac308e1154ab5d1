#include "audio_devices/impl/RingBuffer.h"

#include <algorithm>
#include <cstring>

namespace audio_kit_impl {

RingBuffer::RingBuffer(int capacity)
    : m_slotCount(std::max(capacity, 0) + 1)
    , m_storage(new char[size_t(m_slotCount)])
{
}

RingBuffer::~RingBuffer()
{
    delete[] m_storage;
}

bool RingBuffer::isEmpty() const
{
    return m_readIndex.load(std::memory_order_acquire) == m_writeIndex.load(std::memory_order_acquire);
}

bool RingBuffer::isFull() const
{
    return (m_writeIndex.load(std::memory_order_acquire) + 1) % m_slotCount
        == m_readIndex.load(std::memory_order_acquire);
}

int RingBuffer::size() const
{
    const int write = m_writeIndex.load(std::memory_order_acquire);
    const int read = m_readIndex.load(std::memory_order_acquire);
    return (write - read + m_slotCount) % m_slotCount;
}

int RingBuffer::write(const char *data, int length)
{
    const int read = m_readIndex.load(std::memory_order_acquire);
    const int write = m_writeIndex.load(std::memory_order_relaxed);
    const int free = write < read ? read - write - 1 : read + m_slotCount - write - 1;
    length = std::clamp(length, 0, free);
    if (length == 0)
        return 0;
    const int first = std::min(length, m_slotCount - write);
    std::memcpy(m_storage + write, data, size_t(first));
    std::memcpy(m_storage, data + first, size_t(length - first));
    m_writeIndex.store((write + length) % m_slotCount, std::memory_order_release);
    return length;
}

int RingBuffer::read(char *data, int length)
{
    const int write = m_writeIndex.load(std::memory_order_acquire);
    const int read = m_readIndex.load(std::memory_order_relaxed);
    const int held = (write - read + m_slotCount) % m_slotCount;
    length = std::clamp(length, 0, held);
    if (length == 0)
        return 0;
    const int first = std::min(length, m_slotCount - read);
    std::memcpy(data, m_storage + read, size_t(first));
    std::memcpy(data + first, m_storage, size_t(length - first));
    m_readIndex.store((read + length) % m_slotCount, std::memory_order_release);
    return length;
}

} // namespace audio_kit_impl
