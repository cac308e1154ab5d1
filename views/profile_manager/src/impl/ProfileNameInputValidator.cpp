/*
 * Decides whether a text can become a profile name and, if not, which message explains it.
 * validate() starts with the length check of the base class and returns at the first rule that
 * fails, so one message is shown at a time.
 */
#include "impl/ProfileNameInputValidator.h"

#include "impl/Msg.h"

#include "application_config/ApplicationConfig.h"
#include "application_config/Profile.h"

namespace profile_manager_impl {

namespace {

bool isPrintableAscii(const QString &text)
{
    for (const QChar c : text) {
        // Space (0x20) and tilde (0x7e) are both included. Tabs and other control characters fall
        // below the range, accented letters above it.
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

bool hasExtraSpaces(const QString &text)
{
    // "a b" passes, while " a", "a " and "a  b" do not.
    return text.startsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char(' '))
           || text.contains(QLatin1String("  "));
}

} // namespace

ProfileNameInputValidator::ProfileNameInputValidator(QObject *parent)
    : AbstractInputValidator(1, 32, parent)
{
}

InputValidationResult ProfileNameInputValidator::validate(const QString &text) const
{
    const InputValidationResult lengthResult = AbstractInputValidator::validate(text);
    if (!lengthResult.isValid())
        return lengthResult;
    const auto invalid = [&text](const QString &message) {
        return InputValidationResult(false, text, message, messageColor());
    };
    if (!isPrintableAscii(text))
        return invalid(Msg::use_english_letters_numbers_and_punctuation());
    if (hasExtraSpaces(text))
        return invalid(Msg::remove_extra_spaces());
    // The name is one segment of a settings key.
    if (!Profile::isValidProfileName(text))
        return invalid(Msg::profile_name_not_allowed());
    // The lookup also finds a profile that is being renamed, so its current name does not pass as
    // a new one.
    if (ApplicationConfig::global()->findProfile(text))
        return invalid(Msg::profile_name_already_in_use());
    return InputValidationResult(true, text, QString(), messageColor());
}

QString ProfileNameInputValidator::requirements() const
{
    return Msg::profile_name_requirements().arg(m_minLength).arg(m_maxLength);
}

} // namespace profile_manager_impl
