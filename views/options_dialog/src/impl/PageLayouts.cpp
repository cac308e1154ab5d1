/*
 * Creates vertical layouts that are installed on, and owned by, the widget passed in, with
 * distances converted through that widget's DpiInfo. The group layout leaves the spacing between
 * its rows at the default.
 */
#include "impl/PageLayouts.h"

#include "dpi/DpiInfo.h"
#include "widgets/check/MGroupBox.h"

#include <QVBoxLayout>

namespace options_dialog_impl {

QVBoxLayout *createPageLayout(QWidget *page, int spacingInDip)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(DpiInfo(page).dipToLogicalY(spacingInDip));
    return layout;
}

QVBoxLayout *createGroupLayout(MGroupBox *groupBox, int topMarginInDip)
{
    auto *layout = new QVBoxLayout(groupBox);
    layout->setContentsMargins(0, DpiInfo(groupBox).dipToLogicalY(topMarginInDip), 0, 0);
    return layout;
}

} // namespace options_dialog_impl
