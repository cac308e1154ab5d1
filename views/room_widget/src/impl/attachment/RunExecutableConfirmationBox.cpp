/*
 * Builds the warning shown before a program or installer is opened. The caller passes in the kind
 * of file, which selects the text, and the box does not inspect the file again. Only the "Yes"
 * action is connected to openWithDesktopApplication(); "Cancel" has no handler here, so choosing
 * it opens nothing.
 */
#include "impl/attachment/RunExecutableConfirmationBox.h"

#include "impl/Msg.h"
#include "impl/attachment/OpenFileFailedBox.h"
#include "internationalization/TrCommon.h"
#include "palette/MPalette.h"
#include "widgets/button/MAction.h"

#include <QFileInfo>
#include <QLabel>
#include <QPointer>

namespace room_widget_impl {

RunExecutableConfirmationBox::RunExecutableConfirmationBox(const QString &filePathName,
                                                           RunConfirmationFileType fileType, QWidget *parent)
    : MMenu(parent)
    , m_yesAction(new MAction(TrCommon::yes(), this))
    , m_cancelAction(new MAction(TrCommon::cancel(), this))
{
    setCenterAligned(true);
    addTitle(Msg::open_file_security_warning());
    // The name comes from another user: escaped, since the row is rich text.
    const QString fileName = QFileInfo(filePathName).fileName().toHtmlEscaped();
    auto *text = new QLabel(
        (fileType == RunConfirmationFileType::Installer ? Msg::file_is_installer() : Msg::file_is_executable())
            .arg(fileName));
    text->setObjectName(QStringLiteral("warningText"));
    text->setTextFormat(Qt::RichText);
    text->setTextInteractionFlags(Qt::NoTextInteraction);
    text->setWordWrap(true);
    QPalette palette = text->palette();
    palette.setColor(QPalette::WindowText, MPalette::instance(parent)->text(0));
    text->setPalette(palette);
    addWidget(text);
    addActions({m_yesAction, m_cancelAction}, Qt::Horizontal);
    // The box is gone by the time the desktop answers; a reason goes to its window.
    connect(m_yesAction, &QAction::triggered, this, [filePathName, window = QPointer<QWidget>(parent)] {
        openWithDesktopApplication(filePathName, window);
    });
}

} // namespace room_widget_impl
