#pragma once

#include <QChar>
#include <QList>
#include <QStringView>

class Emoticon;

namespace emoticons_impl {

// A trie of UTF-16 code units from texts to emoticons; the shortest text starting at a
// position wins.
class EmoticonSearchDictionary
{
public:
    struct Node
    {
        explicit Node(QChar c)
            : ch(c)
        {
        }
        ~Node() { qDeleteAll(children); }
        Q_DISABLE_COPY_MOVE(Node)

        QChar ch;
        const Emoticon *emoticon = nullptr;
        // Owned, sorted by ascending ch.
        QList<Node *> children;
    };

    struct Match
    {
        const Emoticon *emoticon = nullptr;
        // UTF-16 units matched; 0 without a match.
        qsizetype length = 0;
    };

    EmoticonSearchDictionary() = default;
    ~EmoticonSearchDictionary();
    EmoticonSearchDictionary(EmoticonSearchDictionary &&other) noexcept;
    EmoticonSearchDictionary &operator=(EmoticonSearchDictionary &&other) noexcept;
    Q_DISABLE_COPY(EmoticonSearchDictionary)

    // A later insertion of the same text replaces the emoticon.
    void insert(QStringView text, const Emoticon *emoticon);
    void insert(const Emoticon *emoticon);
    Match match(QStringView text, qsizetype index) const;
    int emoticonsCount() const { return m_emoticonsCount; }
    bool isEmpty() const { return m_emoticonsCount == 0; }

    // Every emoticon of the set by its Unicode text, built on first use.
    static const EmoticonSearchDictionary &unicodeEmoticonsDictionary();

private:
    static Node *findChild(const Node *node, QChar c, qsizetype *insertAt);

    Node *m_root = nullptr;
    int m_emoticonsCount = 0;
};

} // namespace emoticons_impl
