#pragma once

#include "input_validators/InputValidationResult.h"

#include <QObject>

// Base of all input validators: checks that a text is between a minimum and a maximum
// length, counted in UTF-16 code units. Subclasses add their own rules.
class AbstractInputValidator : public QObject
{
    Q_OBJECT

public:
    AbstractInputValidator(int minLength, int maxLength, QObject *parent);

    virtual InputValidationResult validate(const QString &text) const;
    // One sentence describing what the field accepts.
    virtual QString requirements() const;

    int minLength() const { return m_minLength; }
    int maxLength() const { return m_maxLength; }

    // The colour of every validator message.
    static QString messageColor();

protected:
    const int m_minLength;
    const int m_maxLength;
};
