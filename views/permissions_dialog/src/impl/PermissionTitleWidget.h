#pragma once

#include "GlobalPermissionKey.h"
#include "RoomPermissionKey.h"

#include <QWidget>

class InfoButton;
class QLabel;

namespace permissions_dialog_impl {

// The first cell of a permission row: the permission's title, after an information button
// that shows its description. The button keeps its place while hidden, so that every
// title starts at the same x position.
class PermissionTitleWidget : public QWidget
{
    Q_OBJECT

public:
    PermissionTitleWidget(const QString &title, const QString &description, QWidget *parent = nullptr);
    explicit PermissionTitleWidget(const GlobalPermissionKey &key, QWidget *parent = nullptr);
    explicit PermissionTitleWidget(const RoomPermissionKey &key, QWidget *parent = nullptr);

    // The title of the key; a key outside the tables gives its name.
    static QString toTitleText(const GlobalPermissionKey &key);
    static QString toTitleText(const RoomPermissionKey &key);
    // The description of the key; a null string for keys without one.
    static QString toDescription(const RoomPermissionKey &key);

    InfoButton *infoButton() const { return m_infoButton; }
    QLabel *titleLabel() const { return m_titleLabel; }

private:
    InfoButton *m_infoButton = nullptr;
    QLabel *m_titleLabel = nullptr;
};

} // namespace permissions_dialog_impl
