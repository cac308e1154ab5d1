#pragma once

#include "impl/ssce/SsceLexicon.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <mutex>

namespace ssce_impl {

// One session of the engine: its options and the lexicons it opened. Every member
// function locks the session, so the C interface may hand it to any thread.
class SsceSession
{
public:
    struct Suggestion
    {
        QString word;
        int distance;
    };

    static constexpr int MaxLexicons = 16;

    // The lexicon's id, or an SSCE error code.
    int addLexicon(std::shared_ptr<const SsceLexicon> lexicon);
    void setOption(quint32 option, bool value);
    bool option(quint32 option) const;

    bool checkWord(const QString &word) const;
    // Best first, at most maxCount, with their edit distances.
    QList<Suggestion> suggest(const QString &word, int depth, int maxCount) const;

    // Optimal string alignment distance, or maxDistance + 1 once it exceeds maxDistance.
    static int boundedDistance(const QString &a, const QString &b, int maxDistance);

private:
    bool optionLocked(quint32 option) const { return m_options.value(option, false); }
    QString normalized(const QString &word) const;
    bool accepts(const QString &word) const;
    bool isKnown(const QString &word) const;
    bool isKnownFolded(const QString &foldedWord) const;
    bool isCompound(const QString &word) const;

    mutable std::mutex m_mutex;
    QHash<quint32, bool> m_options;
    QList<std::shared_ptr<const SsceLexicon>> m_lexicons;
};

} // namespace ssce_impl
