/*
 * Shows one line edit per user property key and converts between these edits and a
 * DirectoryFieldMapping. Each edit carries its key as a dynamic property, so labelling, loading
 * and saving find the key from the edit itself. Controls have to be created first, because
 * connecting and laying out both walk m_edits.
 */
#include "impl/DirectoryFieldMappingPage.h"

#include "impl/Msg.h"

#include "widgets/info_button/InfoButton.h"
#include "widgets/label/MLabel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace admin_actions_impl {

namespace {

// Written in createControls and read back in userPropertyKeyFrom, as the int value of the key.
const char *const KeyProperty = "UserPropertyKey";

} // namespace

DirectoryFieldMappingPage::DirectoryFieldMappingPage(QWidget *parent) : QWidget(parent)
{
    createControls();
    connectControls();
    layoutControls();
}

void DirectoryFieldMappingPage::createControls()
{
    for (const UserPropertyKey &key : DirectoryFieldMapping::userPropertyKeys()) {
        auto *edit = new QLineEdit(this);
        edit->setProperty(KeyProperty, int(key.value()));
        m_edits.append(edit);
    }
}

void DirectoryFieldMappingPage::connectControls()
{
    for (QLineEdit *edit : std::as_const(m_edits))
        connect(edit, &QLineEdit::textChanged, this, &DirectoryFieldMappingPage::changed);
}

void DirectoryFieldMappingPage::layoutControls()
{
    auto *grid = new QGridLayout(this);
    auto *heading = new QHBoxLayout;
    auto *label = new QLabel(Msg::fieldMappingHeading(), this);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    heading->addWidget(label);
    heading->addWidget(new InfoButton(Msg::fieldMappingInfo(), this));
    grid->addLayout(heading, 0, 0, 1, 2);
    // Row 0 is taken by the heading, which spans both columns.
    int row = 1;
    for (QLineEdit *edit : std::as_const(m_edits)) {
        grid->addWidget(new MLabel(userPropertyKeyFrom(edit).displayName() + QLatin1Char(':'), this), row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
    }
}

UserPropertyKey DirectoryFieldMappingPage::userPropertyKeyFrom(QLineEdit *edit)
{
    return UserPropertyKey::fromInt(edit->property(KeyProperty).toInt());
}

void DirectoryFieldMappingPage::loadFrom(const DirectoryFieldMapping &mapping)
{
    // setText emits textChanged when the text differs, so loading also raises changed, once for
    // each edit whose text is altered.
    for (QLineEdit *edit : std::as_const(m_edits))
        edit->setText(mapping.value(userPropertyKeyFrom(edit)));
}

DirectoryFieldMapping DirectoryFieldMappingPage::toDirectoryFieldMapping() const
{
    DirectoryFieldMapping mapping;
    // Blank edits are inserted too: " sn " is stored as "sn", and a few spaces as an empty string
    // under their key.
    for (QLineEdit *edit : m_edits)
        mapping.insert(userPropertyKeyFrom(edit), edit->text().trimmed());
    return mapping;
}

} // namespace admin_actions_impl
