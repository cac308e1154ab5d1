#pragma once

#include "impl/TextMessageEditorState.h"

#include <QHash>
#include <QString>

namespace text_message_editor_view_impl {

// Whose draft: the profile, the room and the thread (-1 for the room's main thread).
// Room ids are only unique within one server, so the profile is part of the key.
class StateKey
{
public:
    StateKey(const QString &profileName, qint64 roomId, qint64 parentTextMessageId)
        : m_profileName(profileName), m_roomId(roomId), m_parentTextMessageId(parentTextMessageId)
    {
    }

    const QString &profileName() const { return m_profileName; }
    qint64 roomId() const { return m_roomId; }
    qint64 parentTextMessageId() const { return m_parentTextMessageId; }

    bool operator==(const StateKey &other) const = default;

private:
    QString m_profileName;
    qint64 m_roomId;
    qint64 m_parentTextMessageId;
};

size_t qHash(const StateKey &key, size_t seed = 0);

// The unsent content of composers that are gone, for the rest of the process, in memory
// only. GUI thread.
class TextMessageEditorStateStorage
{
public:
    static TextMessageEditorStateStorage *globalInstance();

    // Deletes the temporary files of the drafts nobody came back for.
    ~TextMessageEditorStateStorage();

    // Replaces what the key held; the temporary files of a replaced draft are deleted
    // unless the new one carries them on.
    void insertState(const QString &profileName, const TextMessageEditorState &state);
    // Removes and returns the key's state; the default state of the key when none.
    TextMessageEditorState takeState(const StateKey &key);
    bool contains(const StateKey &key) const { return m_states.contains(key); }
    // Drops every draft, deleting its temporary files.
    void discardAll();

    static TextMessageEditorState makeDefaultState(const StateKey &key);

private:
    QHash<StateKey, TextMessageEditorState> m_states;
};

} // namespace text_message_editor_view_impl
