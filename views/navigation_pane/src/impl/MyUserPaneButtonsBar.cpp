/*
 * Builds one right-aligned row holding the spinner and up to three action buttons. The widgets are
 * children of the bar, so Qt deletes them with it.
 */
#include "impl/MyUserPaneButtonsBar.h"

#include "CoreActions.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "impl/MyUserPaneButtonsBarButton.h"
#include "impl/SyncProgressSpinner.h"
#include "widgets/layout/HSpacerItem.h"

#include <QBoxLayout>

namespace navigation_pane_impl {

MyUserPaneButtonsBar::MyUserPaneButtonsBar(ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_spinner(new SyncProgressSpinner(viewContext, this))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    const DpiInfo dpi(this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(dpi.dipToLogical(QMargins(1, 1, 1, 1)));
    layout->setSpacing(0);
    // The stretch comes first and takes the spare width, which pushes the following widgets to the
    // right edge.
    layout->addStretch();
    layout->addWidget(m_spinner);
    // Without core actions the bar holds just the spinner, so code outside must not count on the
    // buttons being there.
    if (CoreActions *actions = viewContext->coreActions()) {
        layout->addWidget(new MyUserPaneButtonsBarButton(actions->toggleCameraShotsAction(), this));
        layout->addItem(new HSpacerItem(dpi.dipToLogicalX(6), layout));
        layout->addWidget(new MyUserPaneButtonsBarButton(actions->optionsAction(), this));
        layout->addItem(new HSpacerItem(dpi.dipToLogicalX(6), layout));
        layout->addWidget(new MyUserPaneButtonsBarButton(actions->openMainMenuAction(), this));
    }
}

} // namespace navigation_pane_impl
