/*
 * Puts a room picker and the OK and Cancel buttons into one dialog and keeps its title in step
 * with the selection. popup finds or makes the dialog for a profile, and setOpener then ties it to
 * the view that wants the changes. The title has its own connection to the picker, so it follows
 * the selection whichever opener is connected.
 */
#include "SelectRoomsDialog.h"

#include "application_config/Profile.h"
#include "SelectRoomsWidget.h"
#include "ViewContext.h"
#include "impl/Msg.h"
#include "internationalization/TrCommon.h"
#include "prime/StringUtil.h"
#include "widgets/button/MButton.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/tool_widget/ToolWidgetKey.h"
#include "widgets/tool_widget/ToolWidgetOptions.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using select_rooms_widget_impl::Msg;

SelectRoomsDialog *SelectRoomsDialog::popup(ViewContext *viewContext)
{
    static const QString name =
        StringUtil::shortClassNameFromFullMethodName(QStringLiteral("SelectRoomsDialog::popup"));
    QWidget *host = viewContext->hostForToolWidget();
    ToolWidget *toolWidget =
        ToolWidget::popup([viewContext, host] { return new SelectRoomsDialog(viewContext, host); }, host,
                          ToolWidgetKey(name, viewContext->profile()->profileName()), ToolWidgetOptions());
    return toolWidget ? qobject_cast<SelectRoomsDialog *>(toolWidget->dialogWidget()) : nullptr;
}

SelectRoomsDialog::SelectRoomsDialog(ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_selectRoomsWidget(SelectRoomsWidget::createImpl(viewContext, this))
    , m_okButton(new MButton(TrCommon::ok(), this))
    , m_cancelButton(new MButton(TrCommon::cancel(), this))
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_selectRoomsWidget, 0);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    layout->addLayout(buttons);
    updateWindowTitle();

    connect(m_selectRoomsWidget, &SelectRoomsWidget::selectedRoomIdsChanged, this,
            &SelectRoomsDialog::updateWindowTitle);
    // deleteLater only schedules the deletion, so directly connected receivers of accepted() can
    // still read the selection. Cancel deletes the dialog without that signal.
    connect(m_okButton, &MButton::clicked, this, [this] {
        emit accepted();
        deleteLater();
    });
    connect(m_cancelButton, &MButton::clicked, this, &QObject::deleteLater);
}

void SelectRoomsDialog::setControlsVisible(bool visible)
{
    m_okButton->setVisible(visible);
    m_cancelButton->setVisible(visible);
}

void SelectRoomsDialog::setOpener(QObject *opener, const FlatSet<qint64> &roomIds,
                                  const std::function<void(const FlatSet<qint64> &)> &onChanged)
{
    // Disconnecting comes first and connecting last, so a change caused by setRoomsSelected
    // reaches neither the previous opener nor the new one. On the first call the connection is
    // empty and disconnecting does nothing.
    disconnect(m_openerConnection);
    m_selectRoomsWidget->setRoomsSelected(roomIds);
    m_openerConnection = connect(m_selectRoomsWidget, &SelectRoomsWidget::selectedRoomIdsChanged, opener, onChanged);
}

void SelectRoomsDialog::updateWindowTitle()
{
    const qsizetype count = m_selectRoomsWidget->selectedRoomIds().size();
    if (count == 0) {
        setWindowTitle(Msg::no_filter_by_room());
        return;
    }
    // The text of filter_by brings its own trailing space: one room gives "Filter by 1 room",
    // three give "Filter by 3 rooms".
    setWindowTitle(Msg::filter_by() + QString::number(count) + QLatin1Char(' ') +
                   (count == 1 ? Msg::room() : Msg::rooms()));
}
