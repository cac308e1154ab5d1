/*
 * Stores texts as paths in a tree of UTF-16 units and finds the emoticon whose text starts at a
 * given position. insert() and match() both walk down from m_root through findChild(), which
 * relies on sorted children. The dictionary owns its nodes but not the emoticons they point to.
 */
#include "impl/EmoticonSearchDictionary.h"

#include "Emoticon.h"
#include "EmoticonList.h"

#include <algorithm>
#include <utility>

namespace emoticons_impl {

EmoticonSearchDictionary::~EmoticonSearchDictionary()
{
    // Node's destructor deletes its children, so this frees the whole tree.
    delete m_root;
}

EmoticonSearchDictionary::EmoticonSearchDictionary(EmoticonSearchDictionary &&other) noexcept
    : m_root(std::exchange(other.m_root, nullptr))
    , m_emoticonsCount(std::exchange(other.m_emoticonsCount, 0))
{
}

EmoticonSearchDictionary &EmoticonSearchDictionary::operator=(EmoticonSearchDictionary &&other) noexcept
{
    // The old tree passes to other and is freed with it.
    std::swap(m_root, other.m_root);
    std::swap(m_emoticonsCount, other.m_emoticonsCount);
    return *this;
}

EmoticonSearchDictionary::Node *EmoticonSearchDictionary::findChild(const Node *node, QChar c, qsizetype *insertAt)
{
    // Finds the first child not below c by binary search. For children a and c, searching b
    // reports position 1 and returns null.
    const auto it = std::lower_bound(node->children.cbegin(), node->children.cend(), c,
                                     [](const Node *child, QChar value) { return child->ch < value; });
    if (insertAt)
        *insertAt = it - node->children.cbegin();
    return it != node->children.cend() && (*it)->ch == c ? *it : nullptr;
}

void EmoticonSearchDictionary::insert(QStringView text, const Emoticon *emoticon)
{
    if (!emoticon)
        return;
    if (!m_root)
        m_root = new Node(QChar(0));
    Node *node = m_root;
    for (const QChar c : text) {
        qsizetype at = 0;
        Node *child = findChild(node, c, &at);
        if (!child) {
            child = new Node(c);
            // Inserting at the reported position keeps the children sorted.
            node->children.insert(at, child);
        }
        node = child;
    }
    // Only a text without an emoticon so far raises the count; a replacement does not.
    if (!node->emoticon)
        ++m_emoticonsCount;
    node->emoticon = emoticon;
}

void EmoticonSearchDictionary::insert(const Emoticon *emoticon)
{
    if (emoticon)
        insert(emoticon->unicodeText(), emoticon);
}

EmoticonSearchDictionary::Match EmoticonSearchDictionary::match(QStringView text, qsizetype index) const
{
    if (!m_root || index < 0 || index >= text.size())
        return {};
    const Node *node = m_root;
    for (qsizetype i = index; i < text.size(); ++i) {
        node = findChild(node, text[i], nullptr);
        if (!node)
            return {};
        // With "ab" and "abc" stored, matching "xabc" at index 1 stops at "ab" and returns length
        // 2 - 1 + 1 = 2.
        if (node->emoticon)
            return {node->emoticon, i - index + 1};
    }
    return {};
}

const EmoticonSearchDictionary &EmoticonSearchDictionary::unicodeEmoticonsDictionary()
{
    // Initialised once, even when several threads make the first call together.
    static const EmoticonSearchDictionary dictionary = [] {
        EmoticonSearchDictionary d;
        for (const Emoticon *emoticon : EmoticonList::instance()->emoticonsAll())
            d.insert(emoticon);
        return d;
    }();
    return dictionary;
}

} // namespace emoticons_impl
