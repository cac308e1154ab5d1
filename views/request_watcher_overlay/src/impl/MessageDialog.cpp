/*
 * Fills the plain widgets of both message dialogs and shows them through ToolWidget, keyed by
 * class and profile.
 */
#include "impl/MessageDialog.h"

#include "ViewContext.h"
#include "application_config/Profile.h"
#include "internationalization/TrCommon.h"
#include "widgets/button/MButton.h"
#include "widgets/layout/FormLayout.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QLabel>

namespace request_watcher_overlay_impl {

void buildMessageDialog(QWidget *dialog, const QString &title, const QString &explanation)
{
    dialog->setWindowTitle(title);
    auto *layout = new FormLayout(dialog);
    auto *label = new QLabel(dialog);
    // The explanation is read as markup, so callers must escape whatever text in it comes from
    // outside.
    label->setTextFormat(Qt::RichText);
    label->setOpenExternalLinks(false);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    label->setText(explanation);
    layout->addWidget(label, 0);
    auto *okButton = new MButton(TrCommon::ok(), dialog);
    layout->addButtonBar(okButton);
    // Deletion is deferred because the button sending the signal is a child of the dialog and
    // would otherwise be destroyed during its own click.
    QObject::connect(okButton, &MButton::clicked, dialog, &QObject::deleteLater);
    layout->addStretch(0);
}

void popupProfileDialog(const QString &className, ViewContext *viewContext, const std::function<QWidget *()> &factory)
{
    ToolWidget::popup(factory, viewContext->hostForToolWidget(),
                      ToolWidgetKey(className, viewContext->profile()->profileName()));
}

} // namespace request_watcher_overlay_impl
