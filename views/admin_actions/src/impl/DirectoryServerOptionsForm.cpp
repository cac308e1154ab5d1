/*
 * Puts a check box for the enable flag above two tabs, one for the connection page and one for the
 * field mapping page, and joins their changes into one changed signal. Loading hands each page its
 * part of the options. Saving runs in two steps, since each part knows only its own fields.
 */
#include "impl/DirectoryServerOptionsForm.h"

#include "impl/DirectoryFieldMappingPage.h"
#include "impl/DirectoryServerOptionsPage.h"
#include "impl/Msg.h"

#include "widgets/check/MCheckBox.h"
#include "widgets/common/MScrollArea.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace admin_actions_impl {

DirectoryServerOptionsForm::DirectoryServerOptionsForm(QWidget *parent)
    : QWidget(parent)
    , m_enableCheckBox(new MCheckBox(MCheckBox::CheckBox, Msg::authenticateViaDirectoryServer(), this))
    , m_tabs(new QTabWidget(this))
    , m_page(new DirectoryServerOptionsPage(nullptr))
    , m_mappingPage(new DirectoryFieldMappingPage(nullptr))
{
    m_enableCheckBox->setObjectName(QStringLiteral("enableCheckBox"));
    m_tabs->addTab(new MScrollArea(m_page, m_tabs), Msg::directoryServer());
    m_tabs->addTab(new MScrollArea(m_mappingPage, m_tabs), Msg::fieldMapping());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_enableCheckBox);
    layout->addWidget(m_tabs);
    connect(m_page, &DirectoryServerOptionsPage::changed, this, &DirectoryServerOptionsForm::changed);
    connect(m_mappingPage, &DirectoryFieldMappingPage::changed, this, &DirectoryServerOptionsForm::changed);
    connect(m_enableCheckBox, &MCheckBox::toggled, this, &DirectoryServerOptionsForm::onDirectoryServerEnabledCheckBoxToggled);
    // toggled reports only later changes, so the state for a box not yet ticked is set by hand.
    m_tabs->setEnabled(false);
}

void DirectoryServerOptionsForm::onDirectoryServerEnabledCheckBoxToggled(bool checked)
{
    m_tabs->setEnabled(checked);
    emit changed();
}

void DirectoryServerOptionsForm::loadFrom(const DirectoryServerOptions &options)
{
    m_enableCheckBox->setChecked(options.isDirectoryServerEnabled());
    // Set here as well, because toggled does not come when the flag stays the same.
    m_tabs->setEnabled(options.isDirectoryServerEnabled());
    m_page->loadFrom(options);
    m_mappingPage->loadFrom(options.fieldMapping());
}

void DirectoryServerOptionsForm::saveTo(DirectoryServerOptions *options, bool *changeAdminPassword) const
{
    // Only the enable flag and the mapping count here; the other arguments are placeholders. The
    // page's saveTo rebuilds the record but copies these two from it, so it must run second.
    DirectoryServerOptions record(m_enableCheckBox->isChecked(), HostPort(), false, QString(), QString(), QString(),
                                  QString(), false, 0, m_mappingPage->toDirectoryFieldMapping());
    m_page->saveTo(&record, changeAdminPassword);
    *options = record;
}

void DirectoryServerOptionsForm::clearPasswords()
{
    m_page->clearPasswords();
}

} // namespace admin_actions_impl
