/*
 * Asks the file system at each call, so the same path can pass once and fail later. The
 * replacement text is empty in both outcomes; callers must keep the typed path themselves.
 */
#include "input_validators/ExistingFilePathNameValidator.h"

#include "input_validators/InputValidatorTexts.h"

#include <QFileInfo>

ExistingFilePathNameValidator::ExistingFilePathNameValidator(QObject *parent)
    : AbstractInputValidator(1, 4096, parent)
{
}

InputValidationResult ExistingFilePathNameValidator::validate(const QString &text) const
{
    // isFile() is false for a directory as well as for a missing path.
    if (!text.isEmpty() && QFileInfo(text).isFile())
        return InputValidationResult(true, QString(), QString(), messageColor());
    return InputValidationResult(false, QString(), InputValidatorTexts::fileNotFoundAtSpecifiedPath(), messageColor());
}

QString ExistingFilePathNameValidator::requirements() const
{
    return InputValidatorTexts::pathMustPointToExistingFile();
}
