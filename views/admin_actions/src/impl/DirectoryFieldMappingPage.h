/*
 * Declares the page that turns a DirectoryFieldMapping into line edits and back, with one changed
 * signal for them all.
 */
#pragma once

#include "DirectoryFieldMapping.h"

#include <QList>
#include <QWidget>

class QLineEdit;

namespace admin_actions_impl {

// Which directory attribute feeds each user profile field.
class DirectoryFieldMappingPage : public QWidget
{
    Q_OBJECT

public:
    explicit DirectoryFieldMappingPage(QWidget *parent);

    void loadFrom(const DirectoryFieldMapping &mapping);
    DirectoryFieldMapping toDirectoryFieldMapping() const;
    // Meant for edits made by this page, which carry their key; an edit without the property
    // yields key number 0.
    static UserPropertyKey userPropertyKeyFrom(QLineEdit *edit);

    const QList<QLineEdit *> &edits() const { return m_edits; }

signals:
    void changed();

private:
    void createControls();
    void connectControls();
    void layoutControls();

    QList<QLineEdit *> m_edits;
};

} // namespace admin_actions_impl
