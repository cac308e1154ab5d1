#pragma once

#include <QString>

// The answer of an input validator: whether the text is acceptable, a corrected text
// that may replace the typed one, a message for the user and the message's colour.
class InputValidationResult
{
public:
    InputValidationResult() = default;
    InputValidationResult(bool isValid, const QString &autoreplaceText, const QString &message,
                          const QString &color);

    bool isValid() const { return m_isValid; }
    const QString &autoreplaceText() const { return m_autoreplaceText; }
    const QString &message() const { return m_message; }
    const QString &color() const { return m_color; }

    QString toString() const;

private:
    bool m_isValid = false;
    QString m_autoreplaceText;
    QString m_message;
    QString m_color;
};
