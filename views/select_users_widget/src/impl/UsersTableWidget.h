#pragma once

#include "widgets/pile/PileWidget.h"

#include <QPointer>

class MCheckBox;

namespace select_users_widget_impl {

class ViewModel;

// The widget form's table: the matching users as check boxes in rows of as many columns
// as the width allows (one per 160 dip, 1 to 10), led by the caller's check box when it
// matches too. Virtualised: row widgets exist only in view.
class UsersTableWidget : public PileWidget
{
    Q_OBJECT

public:
    UsersTableWidget(ViewModel *viewModel, QWidget *parent);

    ViewModel *viewModel() const { return m_viewModel; }
    MCheckBox *customCheckbox() const { return m_customCheckbox; }
    // Deletes the previous box with its row, and shows the new one (null: none).
    void setCustomCheckbox(MCheckBox *checkBox);
    int columnCount() const { return m_columnCount; }
    int columnCountForWidth(int width) const;

    // The height of every offered user in rows of five (plus the custom row), bounded so
    // that a long list scrolls in the table instead of making a widget of every row.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int contentHeight() const;

    static constexpr int MaxPreferredHeightInDip = 15 * 32;
    static constexpr int MaxMinimumHeightInDip = 5 * 32;

public slots:
    void refresh();

protected:
    void viewportResizeEvent(QResizeEvent *event) override;

private:
    ViewModel *m_viewModel;
    QPointer<MCheckBox> m_customCheckbox;
    int m_columnCount = 1;
};

} // namespace select_users_widget_impl
