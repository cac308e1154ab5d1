/*
 * Applies the base class's rules first and searches the stored users only for a name that passes
 * them.
 */
#include "OmbrixUserNameInputValidator.h"

#include "Engine.h"
#include "UserEngine.h"

OmbrixUserNameInputValidator::OmbrixUserNameInputValidator(Engine *engine, QObject *parent)
    : UserNameInputValidator(parent)
    , m_engine(engine)
{
}

InputValidationResult OmbrixUserNameInputValidator::validate(const QString &text) const
{
    const InputValidationResult result = UserNameInputValidator::validate(text);
    if (!result.isValid())
        return result;
    // A null user means that the name is free, so the base result, already known to be valid, is
    // returned as it is.
    if (m_engine->userEngine()->findUserByUserName(text).isNull())
        return result;
    return InputValidationResult(false, text,
                                 QStringLiteral("The \"") + text + QStringLiteral("\" username is already taken"),
                                 QStringLiteral("#ff0000"));
}
