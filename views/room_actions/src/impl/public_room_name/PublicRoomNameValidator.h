#pragma once

#include "input_validators/AbstractInputValidator.h"

#include <QSet>

class Engine;

namespace room_actions_impl {

// A group chat's name: 1 to 256 characters; the name of another group chat, exactly as
// stored, is a warning that does not block.
class PublicRoomNameValidator : public AbstractInputValidator
{
public:
    // roomId: the room being named (its own name is no duplicate), -1 for a new room.
    PublicRoomNameValidator(qint64 roomId, Engine *engine, QObject *parent);

    InputValidationResult validate(const QString &text) const override;
    QString requirements() const override { return QString(); }

private:
    QSet<QString> m_takenNames;
};

} // namespace room_actions_impl
