/*
 * Keeps drafts in one process-wide hash, keyed by profile, room and thread. A composer takes its
 * draft out when it opens and inserts it again when it goes, so a draft is held in one place at a
 * time and its temporary files have one owner.
 */
#include "impl/TextMessageEditorStateStorage.h"

#include <QFile>
#include <QHashFunctions>

#include <memory>

namespace text_message_editor_view_impl {

// Hashes the same three fields that operator== compares, so equal keys get equal hashes, as QHash
// requires.
size_t qHash(const StateKey &key, size_t seed)
{
    return qHashMulti(seed, key.profileName(), key.roomId(), key.parentTextMessageId());
}

TextMessageEditorStateStorage *TextMessageEditorStateStorage::globalInstance()
{
    // The static pointer destroys the storage at normal process exit, and the destructor then
    // deletes the remaining temporary files.
    static const std::unique_ptr<TextMessageEditorStateStorage> instance(new TextMessageEditorStateStorage());
    return instance.get();
}

TextMessageEditorStateStorage::~TextMessageEditorStateStorage()
{
    discardAll();
}

void TextMessageEditorStateStorage::discardAll()
{
    for (const TextMessageEditorState &state : std::as_const(m_states))
        state.discardTemporaryFiles();
    m_states.clear();
}

void TextMessageEditorStateStorage::insertState(const QString &profileName, const TextMessageEditorState &state)
{
    const StateKey key(profileName, state.roomId(), state.parentTextMessageId());
    const auto found = m_states.constFind(key);
    if (found != m_states.constEnd()) {
        // If the old draft held temporary files a and b and the new one holds only b, a is deleted
        // and b survives.
        for (const AttachmentFile &file : found->attachmentFiles()) {
            if (file.isTemporary && !state.attachmentFiles().contains(file))
                QFile::remove(file.path);
        }
    }
    m_states.insert(key, state);
}

TextMessageEditorState TextMessageEditorStateStorage::takeState(const StateKey &key)
{
    const auto found = m_states.find(key);
    if (found == m_states.end())
        return makeDefaultState(key);
    // The state is copied out first because erasing the entry invalidates the iterator.
    const TextMessageEditorState state = *found;
    m_states.erase(found);
    return state;
}

TextMessageEditorState TextMessageEditorStateStorage::makeDefaultState(const StateKey &key)
{
    return TextMessageEditorState(key.roomId(), key.parentTextMessageId(), -1, -1, TextMessageType::Regular,
                                  TextMessagePriority::Normal, TextMarkupType::TextPlain, IssueType::Task,
                                  IssueStatus::Backlog, FlatSet<qint64>(), DateTimeDuration(), {}, QString());
}

} // namespace text_message_editor_view_impl
