#pragma once

namespace text_message_editor_gui_impl {
class TextMessageEditorSnapshotImpl;
}

// A shared, immutable snapshot of an edit control: its text with emoticons, its whole undo
// history, its selection and its font choice. Copies share one snapshot; the last handle
// frees it. An empty handle stands for an empty control.
class TextMessageEditorSnapshot
{
public:
    TextMessageEditorSnapshot() = default;
    TextMessageEditorSnapshot(const TextMessageEditorSnapshot &other);
    TextMessageEditorSnapshot(TextMessageEditorSnapshot &&other) noexcept;
    TextMessageEditorSnapshot &operator=(const TextMessageEditorSnapshot &other);
    TextMessageEditorSnapshot &operator=(TextMessageEditorSnapshot &&other) noexcept;
    ~TextMessageEditorSnapshot();

    bool isEmpty() const { return m_impl == nullptr; }

private:
    friend class TextMessageEditor;

    // Adopts the one reference the implementation carries.
    explicit TextMessageEditorSnapshot(text_message_editor_gui_impl::TextMessageEditorSnapshotImpl *impl);
    void release();

    text_message_editor_gui_impl::TextMessageEditorSnapshotImpl *m_impl = nullptr;
};
