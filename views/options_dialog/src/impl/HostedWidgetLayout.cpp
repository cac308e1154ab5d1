/*
 * Fills an options page with one hosted widget, whose window title is read once, when hosted.
 */
#include "impl/HostedWidgetLayout.h"

#include "impl/PageLayouts.h"

#include "OptionsPage.h"

#include <QVBoxLayout>

namespace options_dialog_impl {

void hostOnPage(OptionsPage *page, QWidget *hosted)
{
    page->setTitle(hosted->windowTitle());
    createPageLayout(page, 20)->addWidget(hosted);
}

} // namespace options_dialog_impl
