#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>

namespace ssce_impl {

// One lexicon of the engine: an immutable word list, read from a ".tlx" or ".clx" file
// (LexiconFormat.md) and shared by the sessions that opened it.
class SsceLexicon
{
public:
    struct Entry
    {
        QString word;
        QString folded;
        QString phoneticKey;
    };

    static constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

    // 0 and the lexicon, or an SSCE error code.
    static int load(const QString &pathName, std::shared_ptr<const SsceLexicon> *lexicon);
    // The same over a file's bytes; isTextLexicon tells how bytes without the compact
    // magic are read.
    static int parse(const QByteArray &bytes, bool isTextLexicon, SsceLexicon *lexicon);

    bool contains(const QString &word) const { return m_words.contains(word); }
    bool containsFolded(const QString &foldedWord) const { return m_folded.contains(foldedWord); }
    qsizetype size() const { return m_entries.size(); }
    // In file order.
    const QList<Entry> &entries() const { return m_entries; }
    // Indices into entries() of the words whose folded form has the given length.
    const QList<qsizetype> &entriesOfFoldedLength(qsizetype length) const;

    // Case folding and the engine's phonetic key, shared with the session.
    static QString fold(const QString &word) { return word.toCaseFolded(); }
    static QString phoneticKey(const QString &foldedWord);

private:
    static int parseText(const QByteArray &bytes, SsceLexicon *lexicon);
    static int parseCompact(const QByteArray &bytes, SsceLexicon *lexicon);
    void add(const QString &word);

    QSet<QString> m_words;
    QSet<QString> m_folded;
    QList<Entry> m_entries;
    QList<QList<qsizetype>> m_byFoldedLength;
};

} // namespace ssce_impl
