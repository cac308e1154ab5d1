/*
 * Provides the menu actions for a link or picture. Each action stores its own copy of the link,
 * image or address, hides or disables itself when that is empty or invalid, and connects its
 * triggered signal to its own onTriggered. Saving is the longest path: a file dialog gives a path,
 * targetOf settles suffix and format, a question may follow, write stores the file and a toast
 * reports the outcome.
 */
#include "impl/message_actions/LinkAndImageActions.h"

#include "impl/UrlClickHandler.h"
#include "impl/message_actions/ActionTexts.h"

#include "glyphs/Glyphs.h"
#include "internationalization/TrCommon.h"
#include "widgets/mmenu/MConfirmationBox.h"
#include "widgets/toast/Toast.h"

#include <QClipboard>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSaveFile>

namespace text_message_widget_impl {

namespace {

constexpr int ToastDurationMs = 2000;

void toClipboard(const QString &text)
{
    // Clipboard mode is the one used by ordinary copy and paste, as opposed to the mouse selection
    // on X11.
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

} // namespace

OpenLinkAction::OpenLinkAction(const QString &link, ViewContext *viewContext, QObject *parent)
    : MAction(Glyphs::openHyperlink(), ActionTexts::openLink(), parent)
    , m_link(link)
    , m_viewContext(viewContext)
{
    // With no link under the pointer the entry disappears, whereas the image actions stay visible
    // but disabled.
    setVisible(!link.isEmpty());
    connect(this, &QAction::triggered, this, &OpenLinkAction::onTriggered);
}

void OpenLinkAction::onTriggered()
{
    // Entity links open inside the client, as a click on them does.
    UrlClickHandler(m_viewContext).handle(QUrl(m_link, QUrl::TolerantMode));
}

CopyLinkAction::CopyLinkAction(const QString &link, QObject *parent)
    : MAction(Glyphs::copyHyperlink(), ActionTexts::copyLink(), parent)
    , m_link(link)
{
    setVisible(!link.isEmpty());
    connect(this, &QAction::triggered, this, &CopyLinkAction::onTriggered);
}

void CopyLinkAction::onTriggered()
{
    toClipboard(m_link);
}

CopyImageAction::CopyImageAction(const QImage &image, QObject *parent)
    : MAction(Glyphs::copyImage(), ActionTexts::copyImage(), parent)
    , m_image(image)
{
    // A disabled action is not triggered from the menu, so a null image does not replace the
    // clipboard content that way.
    setEnabled(!image.isNull());
    connect(this, &QAction::triggered, this, &CopyImageAction::onTriggered);
}

void CopyImageAction::onTriggered()
{
    QGuiApplication::clipboard()->setImage(m_image, QClipboard::Clipboard);
}

SaveImageAction::SaveImageAction(const QImage &image, QObject *parent)
    : MAction(Glyphs::saveFile(), ActionTexts::saveImageAs() + QChar(0x2026), parent)
    , m_image(image)
{
    // Keeps a null image from reaching the dialog through the menu.
    setEnabled(!image.isNull());
    connect(this, &QAction::triggered, this, &SaveImageAction::onTriggered);
}

// A known extension beats the filter: "a.PNG" stays as it is and is written as PNG, even with the
// JPEG filter chosen. Otherwise a suffix is appended, not swapped: "photo.bmp" becomes
// "photo.bmp.png" with the PNG filter and "photo.bmp.jpeg" with any other.
std::pair<QString, QByteArray> SaveImageAction::targetOf(const QString &path, const QString &selectedMimeTypeFilter)
{
    // Matches .jpg, .jpe and .jpeg in any letter case; static, so the pattern is set up once.
    static const QRegularExpression jpeg(QStringLiteral("\\.jp(?:g|eg?)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        return {path, QByteArrayLiteral("PNG")};
    if (jpeg.match(path).hasMatch())
        return {path, QByteArrayLiteral("JPEG")};
    if (selectedMimeTypeFilter == QLatin1String("image/png"))
        return {path + QStringLiteral(".png"), QByteArrayLiteral("PNG")};
    return {path + QStringLiteral(".jpeg"), QByteArrayLiteral("JPEG")};
}

bool SaveImageAction::write(const QImage &image, const QString &path, const QByteArray &format)
{
    // QSaveFile writes to a temporary file and puts it in place on commit, so an existing file
    // survives a failed save.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCritical().noquote() << "Failed to open file (" + path + ") for write." << file.errorString();
        return false;
    }
    // The order matters: commit runs after a successful encode. On failure the file object is
    // destroyed uncommitted and the partial data is discarded. The quality of -1 selects the
    // format's default.
    if (!image.save(&file, format.constData(), -1) || !file.commit()) {
        qCritical() << "Failed to save image" << file.errorString();
        return false;
    }
    return true;
}

void SaveImageAction::onTriggered()
{
    QFileDialog dialog(nullptr);
    dialog.setWindowTitle(text());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setFilter(QDir::AllEntries | QDir::AllDirs | QDir::NoDotAndDotDot);
    dialog.setMimeTypeFilters({QStringLiteral("image/png"), QStringLiteral("image/jpeg")});
    dialog.setDirectory(QDir::homePath());
    dialog.selectFile(QStringLiteral("image"));
    // The suffix is added before the dialog's own check for an existing file, so that
    // the check sees the path that is written.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString &) {
        // The filter is read from the dialog because the signal's argument is the display text of
        // the filter, not its MIME type.
        dialog.setDefaultSuffix(dialog.selectedMimeTypeFilter() == QLatin1String("image/png") ? QStringLiteral("png")
                                                                                                : QStringLiteral("jpeg"));
    });
    // Set by hand for the initial filter, PNG, since filterSelected reports just the user's later
    // choices.
    dialog.setDefaultSuffix(QStringLiteral("png"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // value(0) gives an empty string for an empty list, where direct indexing would be out of
    // range.
    const QString chosen = dialog.selectedFiles().value(0);
    if (chosen.isEmpty())
        return;
    // The dialog adds its default suffix to names without an extension; this step also handles
    // names with another one.
    const auto [path, format] = targetOf(chosen, dialog.selectedMimeTypeFilter());
    qInfo().noquote() << "Saving the image to" << path << "as" << format;
    // A suffix added here (an unknown extension kept) names another file: ask before
    // replacing it.
    if (path != chosen && QFileInfo::exists(path)) {
        QMessageBox question(QMessageBox::Question, text(),
                             ActionTexts::replaceExistingFile().arg(QFileInfo(path).fileName()),
                             QMessageBox::Yes | QMessageBox::No);
        // Plain text shows a file name such as "<b>x" literally instead of as formatting.
        question.setTextFormat(Qt::PlainText);
        // Pressing Enter at once keeps the existing file.
        question.setDefaultButton(QMessageBox::No);
        if (question.exec() != QMessageBox::Yes)
            return;
    }
    // The cause of a failure goes to the log in write; the user sees a general message.
    if (!write(m_image, path, format)) {
        Toast::popup(ActionTexts::saveImageFailed(), this, ToastDurationMs);
        return;
    }
    Toast::popup(TrCommon::fileSaved(), this, ToastDurationMs);
}

CopyImageAddressAction::CopyImageAddressAction(const QUrl &imageUrl, QObject *parent)
    : MAction(Glyphs::copyHyperlink(), ActionTexts::copyImageAddress(), parent)
    , m_imageUrl(imageUrl)
{
    // An empty URL counts as invalid, so the entry is disabled for a picture without an address.
    setEnabled(imageUrl.isValid());
    connect(this, &QAction::triggered, this, &CopyImageAddressAction::onTriggered);
}

void CopyImageAddressAction::onTriggered()
{
    toClipboard(m_imageUrl.toString());
}

} // namespace text_message_widget_impl
