/*
 * Declares the combined editor for DirectoryServerOptions, used through loadFrom and saveTo; the
 * pages behind its tabs stay reachable through accessors.
 */
#pragma once

#include "DirectoryServerOptions.h"

#include <QWidget>

class MCheckBox;
class QTabWidget;

namespace admin_actions_impl {

class DirectoryFieldMappingPage;
class DirectoryServerOptionsPage;

// The whole directory server editor: the enable flag over the two tabs.
class DirectoryServerOptionsForm : public QWidget
{
    Q_OBJECT

public:
    explicit DirectoryServerOptionsForm(QWidget *parent);

    void loadFrom(const DirectoryServerOptions &options);
    // Overwrites *options completely; *changeAdminPassword becomes true only if a new, non-empty
    // password was entered.
    void saveTo(DirectoryServerOptions *options, bool *changeAdminPassword) const;
    void clearPasswords();

    MCheckBox *enableCheckBox() const { return m_enableCheckBox; }
    QTabWidget *tabs() const { return m_tabs; }
    DirectoryServerOptionsPage *page() const { return m_page; }
    DirectoryFieldMappingPage *mappingPage() const { return m_mappingPage; }

signals:
    void changed();

public slots:
    // Enables or disables both tabs together and passes the toggle on as a change.
    void onDirectoryServerEnabledCheckBoxToggled(bool checked);

private:
    MCheckBox *m_enableCheckBox;
    QTabWidget *m_tabs;
    DirectoryServerOptionsPage *m_page;
    DirectoryFieldMappingPage *m_mappingPage;
};

} // namespace admin_actions_impl
