/*
 * Keeps two forms of one text, full and masked, and shows the one that the revealed flag selects.
 * New texts and a change of the flag both go through showText(), which refills the browser and
 * fits its height to the wrapped text; a resize only repeats the fitting. Copying and testing use
 * the full text whether or not it is revealed.
 */
#include "impl/LoginInfoViewer.h"

#include "impl/Msg.h"

#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "internationalization/TrCommon.h"
#include "typography/FontUtil.h"
#include "typography/Typography.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QTextBrowser>
#include <QUrl>

#include <cmath>

namespace user_creation_wizard_impl {

namespace {

constexpr int SpacingInDip = 4;

} // namespace

LoginInfoViewer::LoginInfoViewer(ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_label(new QLabel(this))
    , m_testButton(new MButton(QStringLiteral("Test"), this))
    , m_revealButton(new MButton(Msg::showSecret(), this))
    , m_copyButton(new MButton(Glyphs::copyText(), this))
    , m_textBrowser(new QTextBrowser(this))
{
    Q_UNUSED(viewContext);
    m_label->setWordWrap(true);
    m_label->setTextFormat(Qt::PlainText);
    m_testButton->setStyle(MButtonStyleLink::global());
    m_revealButton->setStyle(MButtonStyleLink::global());
    m_copyButton->setStyle(MButtonStyleLight::global());
    m_copyButton->setToolTip(TrCommon::copyToClipboard());
    m_textBrowser->setReadOnly(true);
    // A click on a link in the browser must not navigate away from the text.
    m_textBrowser->setOpenLinks(false);
    // A login link can be one long run without spaces, so lines may break at any character.
    m_textBrowser->setWordWrapMode(QTextOption::WrapAnywhere);
    // No scroll bar is needed, as the browser's height follows its content.
    m_textBrowser->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont font = Typography::global()->monospacedFont();
    FontUtil::stepFontSize(2, &font, this);
    m_textBrowser->setFont(font);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(DpiInfo(this).dipToLogicalX(SpacingInDip));
    layout->addWidget(m_label, 0, 0);
    layout->addWidget(m_testButton, 0, 1, Qt::AlignBottom);
    layout->addWidget(m_revealButton, 0, 2, Qt::AlignBottom);
    layout->addWidget(m_copyButton, 0, 3, Qt::AlignBottom);
    // The text spans all four columns, below the label and the buttons.
    layout->addWidget(m_textBrowser, 1, 0, 1, 4);
    layout->setColumnStretch(0, 1);

    connect(m_testButton, &MButton::clicked, this, &LoginInfoViewer::test);
    connect(m_revealButton, &MButton::clicked, this, [this] { setRevealed(!m_isRevealed); });
    connect(m_copyButton, &MButton::clicked, this, &LoginInfoViewer::copyToClipboard);
}

void LoginInfoViewer::setLabelText(const QString &text)
{
    m_label->setText(text);
}

void LoginInfoViewer::setLoginInfoText(const QString &text, const QString &maskedText)
{
    m_text = text;
    m_maskedText = maskedText;
    showText();
}

void LoginInfoViewer::setTestable(bool isTestable)
{
    // Hiding the button is enough, as the layout gives no room to a hidden widget.
    m_testButton->setVisible(isTestable);
}

void LoginInfoViewer::setRevealed(bool isRevealed)
{
    // The flag must be set before showText(), which reads it to choose the form.
    m_isRevealed = isRevealed;
    m_revealButton->setText(isRevealed ? Msg::hideSecret() : Msg::showSecret());
    showText();
}

void LoginInfoViewer::copyToClipboard() const
{
    // The clipboard takes ownership of the data object, so it is not deleted here.
    auto *data = new QMimeData;
    data->setText(m_text);
    // Clipboard managers that know this format, such as KDE's Klipper, leave the entry out of
    // their history.
    data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

void LoginInfoViewer::test() const
{
    QDesktopServices::openUrl(QUrl(m_text, QUrl::TolerantMode));
}

void LoginInfoViewer::resizeEvent(QResizeEvent *event)
{
    // A new width changes where the lines wrap, and with that the height needed.
    QWidget::resizeEvent(event);
    adjustTextBrowserHeight();
}

void LoginInfoViewer::showText()
{
    m_textBrowser->setPlainText(m_isRevealed ? m_text : m_maskedText);
    adjustTextBrowserHeight();
}

void LoginInfoViewer::adjustTextBrowserHeight()
{
    QTextDocument *document = m_textBrowser->document();
    // The document's height depends on its wrapping, so the width has to be set before the size is
    // read.
    document->setTextWidth(m_textBrowser->viewport()->width());
    // With a document height of 40 and a margin of 4, the browser becomes 40 + 2 * 4 = 48 high.
    const int height = int(std::floor(document->size().height() + 2 * document->documentMargin()));
    m_textBrowser->setFixedHeight(height);
}

} // namespace user_creation_wizard_impl
