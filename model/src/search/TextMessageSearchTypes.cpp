/*
 * Builds the list of searched kinds and skips a kind that is already in it, so content, id,
 * content becomes content, id; all() names the three kinds, content first.
 */
#include "TextMessageSearchTypes.h"

TextMessageSearchEntityTypes::TextMessageSearchEntityTypes(const QList<TextMessageSearchEntityType> &types)
{
    for (const TextMessageSearchEntityType type : types) {
        if (!m_types.contains(type))
            m_types.append(type);
    }
}

TextMessageSearchEntityTypes TextMessageSearchEntityTypes::all()
{
    return TextMessageSearchEntityTypes({TextMessageSearchEntityType::TextMessageContent,
                                         TextMessageSearchEntityType::AttachmentFileName,
                                         TextMessageSearchEntityType::TextMessageId});
}
