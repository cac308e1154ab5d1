/*
 * Implements the C interface as a thin layer over session objects kept in a global table. Calls on
 * a session look up its id, convert the arguments to Qt types, let the session do the work and
 * turn the outcome into a result code. The table's mutex covers only the lookup, not the work done
 * on a session afterwards. Each entry point runs inside guarded, which turns exceptions into an
 * error code.
 */
#include "impl/ssce/Ssce.h"

#include "impl/ssce/SsceLexicon.h"
#include "impl/ssce/SsceSession.h"

#include <QFile>
#include <QHash>
#include <QString>

#include <memory>
#include <mutex>

using ssce_impl::SsceLexicon;
using ssce_impl::SsceSession;

namespace {

// Far below the 32768 possible ids, so the search for a free id in open() always ends.
constexpr int MaxSessions = 1024;
constexpr int MaxSuggestions = 100;

// The open sessions by id. Ids count up and wrap within 0 to 32767, skipping ids in use.
class SessionTable
{
public:
    static SessionTable &global()
    {
        // Created on first use; C++ makes this initialization thread-safe.
        static SessionTable table;
        return table;
    }

    SSCE_S16 open()
    {
        std::lock_guard lock(m_mutex);
        if (m_sessions.size() >= MaxSessions)
            return SSCE_OUT_OF_MEMORY_ERR;
        // The counter moves on after each session, so a closed id is not handed out again until
        // the ids have wrapped: after 32767 comes 0.
        while (m_sessions.contains(m_nextId))
            m_nextId = SSCE_S16(m_nextId == INT16_MAX ? 0 : m_nextId + 1);
        const SSCE_S16 id = m_nextId;
        m_nextId = SSCE_S16(m_nextId == INT16_MAX ? 0 : m_nextId + 1);
        m_sessions.insert(id, std::make_shared<SsceSession>());
        return id;
    }

    std::shared_ptr<SsceSession> find(SSCE_S16 id) const
    {
        std::lock_guard lock(m_mutex);
        // Returns a shared pointer, null for an unknown id. A caller's copy keeps the session
        // alive even if another thread closes it meanwhile.
        return m_sessions.value(id);
    }

    bool close(SSCE_S16 id)
    {
        std::lock_guard lock(m_mutex);
        return m_sessions.remove(id) > 0;
    }

private:
    mutable std::mutex m_mutex;
    QHash<SSCE_S16, std::shared_ptr<SsceSession>> m_sessions;
    SSCE_S16 m_nextId = 0;
};

QString fromUnits(const SSCE_CHAR *units)
{
    // Stops at 81 units at the latest, one more than SSCE_MAX_WORD_LEN. A word of 100 units
    // therefore still arrives as too long instead of being cut to a valid length.
    qsizetype length = 0;
    // Past the longest word nothing needs reading: such a word is never accepted.
    while (length <= SSCE_MAX_WORD_LEN && units[length] != 0)
        ++length;
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(units), length);
}

// No exception leaves the C interface.
template <typename Function>
SSCE_S16 guarded(Function function)
{
    try {
        return function();
    } catch (...) {
        // Whatever was thrown, the caller sees the out-of-memory code.
        return SSCE_OUT_OF_MEMORY_ERR;
    }
}

} // namespace

extern "C" {

SSCE_S16 SSCE_OpenSession(void)
{
    return guarded([] { return SessionTable::global().open(); });
}

SSCE_S16 SSCE_OpenLex(SSCE_S16 sid, const char *fileName, SSCE_S32 /*memBudget*/)
{
    return guarded([&]() -> SSCE_S16 {
        const std::shared_ptr<SsceSession> session = SessionTable::global().find(sid);
        if (!session)
            return SSCE_BAD_SESSION_ID_ERR;
        if (!fileName)
            return SSCE_FILE_NOT_FOUND_ERR;
        std::shared_ptr<const SsceLexicon> lexicon;
        // The lexicon joins the session only after it loaded completely; a load error is passed on
        // and the session keeps the lexicons it had.
        const int result = SsceLexicon::load(QFile::decodeName(fileName), &lexicon);
        if (result < 0)
            return SSCE_S16(result);
        return SSCE_S16(session->addLexicon(std::move(lexicon)));
    });
}

SSCE_S16 SSCE_SetOption(SSCE_S16 sid, SSCE_U32 option, SSCE_U32 value)
{
    return guarded([&]() -> SSCE_S16 {
        const std::shared_ptr<SsceSession> session = SessionTable::global().find(sid);
        if (!session)
            return SSCE_BAD_SESSION_ID_ERR;
        session->setOption(option, value != 0);
        return 0;
    });
}

SSCE_S16 SSCE_CheckWord(SSCE_S16 sid, const SSCE_CHAR *word, SSCE_CHAR *replWord, SSCE_S32 replWordSize)
{
    return guarded([&]() -> SSCE_S16 {
        const std::shared_ptr<SsceSession> session = SessionTable::global().find(sid);
        if (!session)
            return SSCE_BAD_SESSION_ID_ERR;
        if (!word)
            return SSCE_INVALID_WORD_ERR;
        // Cleared before the check, so the caller finds an empty string whatever the verdict.
        if (replWord && replWordSize > 0)
            replWord[0] = 0;
        return session->checkWord(fromUnits(word)) ? SSCE_OK_RSLT : SSCE_MISSPELLED_WORD_RSLT;
    });
}

SSCE_S16 SSCE_Suggest(SSCE_S16 sid, const SSCE_CHAR *word, SSCE_S16 depth, SSCE_CHAR *suggBfr,
                      SSCE_S32 suggBfrSz, SSCE_S16 *scores, SSCE_S16 scoreSz)
{
    return guarded([&]() -> SSCE_S16 {
        const std::shared_ptr<SsceSession> session = SessionTable::global().find(sid);
        if (!session)
            return SSCE_BAD_SESSION_ID_ERR;
        if (!word)
            return SSCE_INVALID_WORD_ERR;
        if (!suggBfr || suggBfrSz < 2)
            return SSCE_BUFFER_TOO_SMALL_ERR;
        // The scores array limits the count only when there is one; otherwise MaxSuggestions does.
        const int maxCount = scores ? std::min<int>(scoreSz, MaxSuggestions) : MaxSuggestions;
        const QList<SsceSession::Suggestion> suggestions = session->suggest(fromUnits(word), depth, maxCount);
        // Whole suggestions only, and always room for the terminating empty string.
        SSCE_S32 used = 0;
        SSCE_S16 written = 0;
        for (const SsceSession::Suggestion &suggestion : suggestions) {
            const SSCE_S32 length = SSCE_S32(suggestion.word.size());
            // The 2 stands for this word's 0 and the list's final 0. In a buffer of 10 units "cat"
            // needs 5 and leaves used at 4; "horse" would then need 4 + 5 + 2 = 11, so the list
            // ends there, even if a shorter word follows.
            if (used + length + 2 > suggBfrSz)
                break;
            std::copy(suggestion.word.utf16(), suggestion.word.utf16() + length, suggBfr + used);
            used += length;
            suggBfr[used++] = 0;
            // Each edit costs 20 points: distance 2 scores 60, and 5 or more scores 0.
            if (scores)
                scores[written] = SSCE_S16(std::max(0, 100 - 20 * suggestion.distance));
            ++written;
        }
        // The room check above leaves used below suggBfrSz, so this write fits; without
        // suggestions it makes the list empty.
        suggBfr[used] = 0;
        return written;
    });
}

SSCE_S16 SSCE_CloseSession(SSCE_S16 sid)
{
    return guarded([&]() -> SSCE_S16 { return SessionTable::global().close(sid) ? 0 : SSCE_BAD_SESSION_ID_ERR; });
}

} // extern "C"
