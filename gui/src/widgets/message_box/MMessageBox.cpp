/*
 * Shows an HTML message above optional widgets and a row of buttons. The constructor builds one
 * column with a stretch at each end of the text and widgets, then calls setWidgets() and
 * setButtons() for the defaults, so later calls replace content rather than add to it. The text
 * browser reports its document's height as its size hint and announces a new hint when its width
 * changes, which lets the column follow the text. Closing the box also deletes it.
 */
#include "widgets/message_box/MMessageBox.h"

#include "dpi/DpiInfo.h"
#include "palette/MPalette.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/common/LinkOpener.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

constexpr int MarginInDip = 10;
constexpr int ButtonSpacingInDip = 12;

// Takes exactly the height of its document at its present width; never scrolls.
class TextBrowser : public QTextBrowser
{
public:
    explicit TextBrowser(QWidget *parent)
        : QTextBrowser(parent)
    {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Links go through the scheme check instead of straight to the desktop.
        setOpenLinks(false);
        connect(this, &QTextBrowser::anchorClicked, this,
                [](const QUrl &url) { LinkOpener::open(url.toString()); });
    }

    // The height is that of the document as last wrapped by followWidth(), so it depends on the
    // width the browser has been given. An empty text takes no room at all.
    QSize sizeHint() const override
    {
        if (toPlainText().isEmpty())
            return {0, 0};
        return {QAbstractScrollArea::sizeHint().width(), static_cast<int>(document()->size().height())};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QTextBrowser::resizeEvent(event);
        followWidth();
    }
    void showEvent(QShowEvent *event) override
    {
        QTextBrowser::showEvent(event);
        followWidth();
    }

private:
    // Wraps the document at the inner width first, because only then is its height known, and then
    // tells the layout that the size hint has changed.
    void followWidth()
    {
        document()->setTextWidth(width() - 2 * frameWidth());
        updateGeometry();
    }
};

} // namespace

MMessageBox::MMessageBox(QWidget *parent)
    : QWidget(parent)
{
    m_textBrowser = new TextBrowser(this);
    setAttribute(Qt::WA_DeleteOnClose);
    m_mainLayout = new QVBoxLayout(this);
    const int margin = DpiInfo(this).dipToLogicalX(MarginInDip);
    m_mainLayout->setContentsMargins(margin, margin, margin, margin);
    m_mainLayout->addStretch();
    m_mainLayout->addWidget(m_textBrowser);
    m_widgetsLayout = new QVBoxLayout;
    m_mainLayout->addLayout(m_widgetsLayout);
    m_mainLayout->addStretch();
    setWidgets({});
    auto *ok = new MButton(QStringLiteral("Ok"), this);
    ok->setStyle(MButtonStyleBase::global());
    connect(ok, &MButton::clicked, this, &QWidget::close);
    setButtons({ok});
}

// The argument goes in as markup, so plain text must be escaped by the caller. The link colour is
// the palette's at the time of this call.
void MMessageBox::setHtml(const QString &html)
{
    const QString link = MPalette::instance(this)->link().name(QColor::HexArgb);
    m_textBrowser->setHtml(QStringLiteral("<html><head><style>* {font-size: 1.2em;}a {color: ") + link
                           + QStringLiteral(";}</style></head><body>") + html + QStringLiteral("</body></html>"));
}

// The box owns the widgets and deletes the previous ones here, so the list must not contain a
// widget from an earlier call.
void MMessageBox::setWidgets(const QList<QWidget *> &widgets)
{
    qDeleteAll(m_widgets);
    m_widgets.clear();
    if (widgets.isEmpty()) {
        m_widgetsLayout->setContentsMargins(0, 0, 0, 0);
        return;
    }
    const DpiInfo dpi(this);
    m_widgetsLayout->setContentsMargins(dpi.dipToLogicalX(MarginInDip), m_widgetsLayout->contentsMargins().top(),
                                        dpi.dipToLogicalX(MarginInDip), dpi.dipToLogicalY(MarginInDip));
    for (QWidget *widget : widgets) {
        widget->setParent(this);
        m_widgets.append(widget);
        m_widgetsLayout->addWidget(widget);
    }
}

// The old buttons are deleted at once, not on a later event-loop turn, so this must not be called
// from one of their own click handlers.
void MMessageBox::setButtons(const QList<QPushButton *> &buttons)
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    // Null on the first call, which delete accepts. Later it also takes the old row out of the
    // main layout.
    delete m_buttonsLayout;
    m_buttonsLayout = new QHBoxLayout;
    m_buttonsLayout->setContentsMargins(0, 0, 0, 0);
    m_buttonsLayout->setSpacing(DpiInfo(this).dipToLogicalY(ButtonSpacingInDip));
    m_buttonsLayout->addStretch();
    for (QPushButton *button : buttons) {
        button->setParent(this);
        m_buttons.append(button);
        m_buttonsLayout->addWidget(button);
        // Changing a widget's parent hides it, so the button has to be shown again.
        button->show();
    }
    m_buttonsLayout->addStretch();
    m_mainLayout->addLayout(m_buttonsLayout);
}

void MMessageBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
}
