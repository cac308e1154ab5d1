#pragma once

#include "input_validators/UserNameInputValidator.h"

class Engine;

// The user name of the administration forms: the plain rules, and no name a stored
// user already has (compared exactly).
class OmbrixUserNameInputValidator : public UserNameInputValidator
{
    Q_OBJECT

public:
    OmbrixUserNameInputValidator(Engine *engine, QObject *parent);

    InputValidationResult validate(const QString &text) const override;

private:
    Engine *m_engine;
};
