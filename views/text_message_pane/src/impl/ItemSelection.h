/*
 * Holds an item index with a text range and keeps a select-all flag in step with that range. It
 * knows nothing of the text's length, so ranges are stored unchecked.
 */
#pragma once

namespace text_message_pane_impl {

// The selected part of one item of the message list. A length of -1 runs to the end of
// the message's text, 0 selects nothing.
class ItemSelection
{
public:
    ItemSelection() = default;
    ItemSelection(int itemIndex, bool selectAll)
        : m_itemIndex(itemIndex)
        , m_length(selectAll ? -1 : 0)
        , m_isSelectAll(selectAll)
    {
    }
    // Goes through setSelection so that the flag is derived from the range.
    ItemSelection(int itemIndex, int start, int length)
        : m_itemIndex(itemIndex)
    {
        setSelection(start, length);
    }

    int itemIndex() const { return m_itemIndex; }
    void setItemIndex(int itemIndex) { m_itemIndex = itemIndex; }
    int start() const { return m_start; }
    int length() const { return m_length; }
    bool isSelectAll() const { return m_isSelectAll; }

    bool isValid() const { return m_itemIndex != -1; }
    bool hasSelection() const { return isValid() && m_length != 0; }
    // Drops the range but keeps the item index, so isValid stays as it was while hasSelection
    // becomes false.
    void clear()
    {
        m_start = 0;
        m_length = 0;
        m_isSelectAll = false;
    }
    void setSelection(int start, int length)
    {
        m_start = start;
        m_length = length;
        // Only start 0 with length -1 counts as everything; (5, -1) also runs to the end but
        // leaves the flag false.
        m_isSelectAll = start == 0 && length == -1;
    }
    void setSelectAll() { setSelection(0, -1); }

    friend bool operator==(const ItemSelection &a, const ItemSelection &b)
    {
        return a.m_itemIndex == b.m_itemIndex && a.m_start == b.m_start && a.m_length == b.m_length
            && a.m_isSelectAll == b.m_isSelectAll;
    }

private:
    int m_itemIndex = -1;
    int m_start = 0;
    int m_length = 0;
    bool m_isSelectAll = false;
};

} // namespace text_message_pane_impl
