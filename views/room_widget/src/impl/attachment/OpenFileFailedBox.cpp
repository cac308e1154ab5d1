/*
 * Passes a file to the desktop and, if that fails, pops up a box with the file's name, its folder
 * and an OK button. openWithDesktopApplication() is the way in, both for files without a viewer
 * and for the confirmation box after "Yes". It does not check for programs itself, so its callers
 * must ask the user beforehand.
 */
#include "impl/attachment/OpenFileFailedBox.h"

#include "dpi/DpiInfo.h"
#include "impl/Msg.h"
#include "internationalization/TrCommon.h"
#include "palette/MPalette.h"
#include "widgets/button/MAction.h"

#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QUrl>

namespace room_widget_impl {

namespace {

constexpr int TextMarginInDip = 10;

} // namespace

OpenFileFailedBox::OpenFileFailedBox(const QString &filePathName, QWidget *parent)
    : MMenu(parent)
    , m_okAction(new MAction(TrCommon::ok(), this))
{
    setCenterAligned(true);
    addTitle(Msg::open_file());
    // The name comes from another user: escaped, since the row is rich text.
    const QFileInfo file(filePathName);
    // Both values go into one arg() call, which fills the markers in a single pass. With two
    // chained calls, a file named "%2.txt" would have part of its name replaced by the folder.
    auto *text = new QLabel(Msg::no_application_opens_file().arg(
        file.fileName().toHtmlEscaped(), QDir::toNativeSeparators(file.absolutePath()).toHtmlEscaped()));
    text->setObjectName(QStringLiteral("failureText"));
    text->setTextFormat(Qt::RichText);
    // The user can select and copy the folder from the message to find the file by hand.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setWordWrap(true);
    const DpiInfo dpi = parent ? DpiInfo(parent) : DpiInfo();
    text->setContentsMargins(dpi.dipToLogicalX(TextMarginInDip), 0, dpi.dipToLogicalX(TextMarginInDip), 0);
    QPalette palette = text->palette();
    palette.setColor(QPalette::WindowText, MPalette::instance(parent)->text(0));
    text->setPalette(palette);
    addWidget(text);
    addActions({m_okAction}, Qt::Horizontal);
}

bool openWithDesktopApplication(const QString &filePathName, QWidget *window)
{
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(filePathName)))
        return true;
    qWarning().noquote() << "The desktop started no application for" << filePathName;
    (new OpenFileFailedBox(filePathName, window))->popup();
    return false;
}

} // namespace room_widget_impl
