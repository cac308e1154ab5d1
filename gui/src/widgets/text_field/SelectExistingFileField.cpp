/*
 * Wires a single-line MTextField to a file dialog: the constructor installs the validator and a
 * browse button, and browseFiles() writes the chosen path back through setText().
 */
#include "widgets/text_field/SelectExistingFileField.h"

#include "glyphs/Glyphs.h"
#include "input_validators/ExistingFilePathNameValidator.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"

#include <QDir>
#include <QFileDialog>

namespace {

SelectExistingFileField::OpenFileDialog &openFileDialog()
{
    // Shared by every field and looked up at each browse, so a replacement also affects fields
    // that already exist. A default-constructed function tests false and selects the system
    // dialog.
    static SelectExistingFileField::OpenFileDialog dialog;
    return dialog;
}

} // namespace

SelectExistingFileField::SelectExistingFileField(QWidget *parent)
    : MTextField(SingleLineEditor, parent)
    , m_startFolder(QDir::homePath())
    , m_dialogCaption(QStringLiteral("Select File"))
    , m_fileFilter(QStringLiteral("All Files (*.*)"))
{
    setLabelText(QStringLiteral("Select Existing File"));
    setInputValidator(new ExistingFilePathNameValidator(this));
    auto *browse = new MButton(Glyphs::browseFiles(), this);
    browse->setStyle(MButtonStyleLight::global());
    setInfoWidget(browse);
    connect(browse, &MButton::clicked, this, [this] { browseFiles(); });
}

void SelectExistingFileField::setOpenFileDialog(const OpenFileDialog &dialog)
{
    openFileDialog() = dialog;
}

void SelectExistingFileField::browseFiles()
{
    const QString path = openFileDialog()
        ? openFileDialog()(this, m_dialogCaption, m_startFolder, m_fileFilter)
        : QFileDialog::getOpenFileName(this, m_dialogCaption, m_startFolder, m_fileFilter);
    // A cancelled dialog gives an empty path; the text already in the field is then kept.
    if (!path.isEmpty())
        setText(path);
}
