/*
 * Counts the handles that share one snapshot implementation: copying adds a reference, moving
 * hands it over, and release() drops it and deletes the implementation with the last one.
 */
#include "TextMessageEditorSnapshot.h"

#include "impl/TextMessageEditorSnapshotImpl.h"

#include <utility>

using text_message_editor_gui_impl::TextMessageEditorSnapshotImpl;

TextMessageEditorSnapshot::TextMessageEditorSnapshot(TextMessageEditorSnapshotImpl *impl)
    : m_impl(impl)
{
}

TextMessageEditorSnapshot::TextMessageEditorSnapshot(const TextMessageEditorSnapshot &other)
    : m_impl(other.m_impl)
{
    if (m_impl)
        m_impl->ref();
}

TextMessageEditorSnapshot::TextMessageEditorSnapshot(TextMessageEditorSnapshot &&other) noexcept
    : m_impl(std::exchange(other.m_impl, nullptr))
{
}

TextMessageEditorSnapshot &TextMessageEditorSnapshot::operator=(const TextMessageEditorSnapshot &other)
{
    // Covers self-assignment and two handles that already share a snapshot; the count is right as
    // it stands.
    if (other.m_impl == m_impl)
        return *this;
    if (other.m_impl)
        other.m_impl->ref();
    release();
    m_impl = other.m_impl;
    return *this;
}

TextMessageEditorSnapshot &TextMessageEditorSnapshot::operator=(TextMessageEditorSnapshot &&other) noexcept
{
    // Moving a handle onto itself would otherwise release the snapshot and leave the handle empty.
    if (&other != this) {
        release();
        m_impl = std::exchange(other.m_impl, nullptr);
    }
    return *this;
}

TextMessageEditorSnapshot::~TextMessageEditorSnapshot()
{
    release();
}

void TextMessageEditorSnapshot::release()
{
    // deref() returns false once no reference is left.
    if (m_impl && !m_impl->deref())
        delete m_impl;
    m_impl = nullptr;
}
