/*
 * Assembles the message pane from a stack view of messages, a scroll button, a floating date, a
 * search counter and their helpers, and paints the background. Scroll requests are passed to the
 * stack view; the offset it reports back decides whether the scroll button slides in or out. The
 * font is built from the configuration, set on the pane and rebuilt when that section changes, and
 * changeEvent derives the date's font from it. The helpers depend on the stack view, which fixes
 * the order of construction and destruction.
 */
#include "impl/TextMessagePaneImpl.h"

#include "TextMessagePaneStyle.h"
#include "ViewContext.h"
#include "application_config/ApplicationConfig.h"
#include "application_config/ConfigUpdatedEvent.h"
#include "application_config/Profile.h"
#include "color/ColorUtil.h"
#include "config_sections/FontsAndUiScaleConfig.h"
#include "dpi/DpiInfo.h"
#include "impl/DatePickerDialog.h"
#include "impl/FloatingDateWidget.h"
#include "impl/KeyEventsHandler.h"
#include "impl/RoomSearchResultsWidget.h"
#include "impl/ScrollDownPopupButton.h"
#include "impl/SelectionEngine.h"
#include "impl/TextMessagePaneImplLayout.h"
#include "impl/text_message_stack_view/TextMessageStackView.h"
#include "palette/MPalette.h"
#include "typography/FontUtil.h"
#include "typography/Typography.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/tool_widget/ToolWidgetKey.h"
#include "widgets/tool_widget/ToolWidgetOptions.h"

#include <QEvent>
#include <QPainter>

namespace text_message_pane_impl {

using text_message_pane::TextMessagePaneStyle;

TextMessagePaneImpl::TextMessagePaneImpl(qint64 roomId, qint64 parentTextMessageId, ViewContext *viewContext,
                                         QWidget *parent)
    : TextMessagePane(parent)
    , m_roomId(roomId)
    , m_parentTextMessageId(parentTextMessageId)
    , m_viewContext(viewContext)
{
    // This can reach changeEvent before the floating date widget exists, which is why that handler
    // tests the pointer.
    setFont(getTextMessagePaneFont());

    m_stackView = new TextMessageStackView(this, this);
    m_scrollDownButton = new ScrollDownPopupButton(this);
    // Its constructor connects to the stack view and reads its items, so the view must exist by
    // now. Being connected before init, it also follows the items announced from there on.
    m_selectionEngine = new SelectionEngine(this, this);
    m_keyEventsHandler = new KeyEventsHandler(this, this);
    m_floatingDateWidget = new FloatingDateWidget(m_stackView, this);
    m_roomSearchResultsWidget = new RoomSearchResultsWidget(viewContext, roomId, this);

    FontUtil::stepFontSize(-1, m_floatingDateWidget);

    // Focus given to the pane goes on to the message list.
    setFocusProxy(m_stackView);
    m_stackView->init();
    m_stackView->scrollDown();
    m_scrollDownButton->hide();
    m_floatingDateWidget->hide();

    connect(m_scrollDownButton, &ScrollDownPopupButton::clicked, m_stackView, &TextMessageStackView::scrollDown);
    connect(m_floatingDateWidget, &FloatingDateWidget::clicked, this,
            &TextMessagePaneImpl::onFloatingDateWidgetClicked);
    // Connected after the first scrollDown, so offsets reported during set-up don't start the
    // button's slide.
    connect(m_stackView, &PileWidget::verticalOffsetChanged, this, &TextMessagePaneImpl::onVerticalOffsetChanged);
    connect(ApplicationConfig::global(), &ApplicationConfig::configUpdated, this,
            &TextMessagePaneImpl::onConfigUpdated);

    // Comes last, when the widgets of the pane exist.
    new TextMessagePaneImplLayout(this);
}

// Deletes by hand, dependents first: the selection engine and the date widget were built on the
// stack view and go before it. Left to QObject, the children would die in the base destructor,
// when this class's members are already gone. Each pointer is cleared so that code running during
// a later delete can test it.
TextMessagePaneImpl::~TextMessagePaneImpl()
{
    delete m_keyEventsHandler;
    m_keyEventsHandler = nullptr;
    delete m_selectionEngine;
    m_selectionEngine = nullptr;
    delete m_floatingDateWidget;
    m_floatingDateWidget = nullptr;
    delete m_scrollDownButton;
    m_scrollDownButton = nullptr;
    delete m_stackView;
    m_stackView = nullptr;
    delete m_roomSearchResultsWidget;
    m_roomSearchResultsWidget = nullptr;
    m_style.reset();
}

// From here on paintEvent uses this copy instead of the palette's default background.
void TextMessagePaneImpl::setTextMessageViewStyle(const TextMessagePaneStyle &style)
{
    m_style = std::make_unique<TextMessagePaneStyle>(style);
    update();
}

void TextMessagePaneImpl::scrollToTextMessage(qint64 textMessageId)
{
    // -1 and INT_MIN fill in for the text position and margin that this overload doesn't take.
    m_stackView->showTextMessage(textMessageId, -1, INT_MIN, false);
}

void TextMessagePaneImpl::scrollToTextMessage(qint64 textMessageId, int textPosition, int verticalMargin,
                                              bool isVerticalMarginFixed)
{
    m_stackView->showTextMessage(textMessageId, textPosition, verticalMargin, isVerticalMarginFixed);
}

void TextMessagePaneImpl::scrollToAttachment(qint64 textMessageId, qint64 attachmentId)
{
    m_stackView->showAttachment(textMessageId, attachmentId);
}

void TextMessagePaneImpl::scrollUp()
{
    m_stackView->scrollUp();
}

void TextMessagePaneImpl::scrollDown()
{
    m_stackView->scrollDown();
}

void TextMessagePaneImpl::reset()
{
    m_stackView->resetItems();
    m_stackView->scrollDown();
    // Must follow scrollDown: an offset change there may start a slide, which this stops.
    m_scrollDownButton->hideNow();
    m_floatingDateWidget->hide();
}

bool TextMessagePaneImpl::findFirstVisibleTextMessage(qint64 *textMessageId, int *textMessageToViewportTopOffset)
{
    return m_stackView->findFirstVisibleTextMessageItem(textMessageId, textMessageToViewportTopOffset);
}

int TextMessagePaneImpl::zoomPercent()
{
    return FontsAndUiScaleConfig::getFrom(ApplicationConfig::global()).m_textMessageFontZoomPercent;
}

// Starts from the general body font, so only family and size differ from it. The zoom is a
// percentage: 150 scales by 1.5.
QFont TextMessagePaneImpl::getTextMessagePaneFont() const
{
    QFont font = Typography::global()->bodyFont(this);
    font.setFamily(FontsAndUiScaleConfig::getFrom(ApplicationConfig::global()).textMessageFontFamily());
    FontUtil::scaleFontSize(zoomPercent() / 100.0, &font);
    return font;
}

QMargins TextMessagePaneImpl::utilWidgetsPadding() const
{
    const DpiInfo dpi(this);
    return QMargins(dpi.dipToLogicalX(10), dpi.dipToLogicalY(16), dpi.dipToLogicalX(10), dpi.dipToLogicalY(10));
}

// The difference is the distance still to scroll: a maximum of 900 and an offset of 400 leave 500.
// This runs on each offset change; the button itself ignores a request for the state it is already
// in or heading for.
void TextMessagePaneImpl::onVerticalOffsetChanged(int offset)
{
    if (m_stackView->maxVerticalOffset() - offset > DpiInfo(this).dipToLogicalY(ScrollDownButtonThresholdDip))
        m_scrollDownButton->animateShow();
    else
        m_scrollDownButton->animateHide();
}

void TextMessagePaneImpl::onFloatingDateWidgetClicked()
{
    const QDate date = m_floatingDateWidget->date();
    TextMessageStackView *view = m_stackView;
    // The date is captured by value, so the dialog starts from the one clicked even if the pane
    // has scrolled before the factory runs.
    const auto factory = [date, this, view]() -> QWidget * {
        auto *dialog = new DatePickerDialog(date, this);
        connect(dialog, &DatePickerDialog::dateSelected, view, &TextMessageStackView::jumpToDate);
        return dialog;
    };
    // The key joins dialog name, profile and room, so dialogs of different rooms or profiles have
    // different keys.
    ToolWidget::popup(factory, m_viewContext->hostForToolWidget(),
                      ToolWidgetKey(QStringLiteral("DatePickerDialog"), m_viewContext->profile()->profileName(),
                                    m_roomId));
}

// Without a new section the current font stays. A section that was absent before counts as
// changed; an equal one is ignored, which spares a font change when some other setting was
// updated.
void TextMessagePaneImpl::onConfigUpdated(const ConfigUpdatedEvent &event)
{
    const ConfigSection *newSection =
        event.newConfigSections().findConfigSectionByClassName(FontsAndUiScaleConfig::ClassName);
    const ConfigSection *oldSection =
        event.oldConfigSections().findConfigSectionByClassName(FontsAndUiScaleConfig::ClassName);
    if (!newSection)
        return;
    // The casts rely on both sections having been looked up by this class name.
    if (!oldSection
        || static_cast<const FontsAndUiScaleConfig &>(*newSection)
            != static_cast<const FontsAndUiScaleConfig &>(*oldSection))
        setFont(getTextMessagePaneFont());
}

void TextMessagePaneImpl::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange && m_floatingDateWidget) {
        QFont dateFont = font();
        // Keeps the date a tenth smaller than the messages, whatever the zoom: 20 becomes 18.
        FontUtil::scaleFontSize(0.9, &dateFont);
        m_floatingDateWidget->setFont(dateFont);
    }
    TextMessagePane::changeEvent(event);
}

namespace {

void paintImage(QPainter *painter, const QImage &image, int placement, const QRect &rect)
{
    switch (placement) {
    case TextMessagePaneStyle::TopLeft:
        painter->drawImage(QPoint(0, 0), image);
        break;
    case TextMessagePaneStyle::Tiled:
        painter->save();
        // Tiles start at full steps and may run over the edge: a width of 250 and an image of 100
        // draw at 0, 100 and 200, the last one cut here.
        painter->setClipRect(rect);
        // The steps are the image's own size, so it must not be empty; paintEvent checks that
        // before the call.
        for (int y = 0; y < rect.height(); y += image.height()) {
            for (int x = 0; x < rect.width(); x += image.width())
                painter->drawImage(QPoint(x, y), image);
        }
        painter->restore();
        break;
    case TextMessagePaneStyle::Stretched:
        painter->drawImage(rect, image);
        break;
    // Fills the area without distortion and cuts the overhang evenly. A 100x100 image in a 300x200
    // pane grows to 300x300, and the source starts at y 50, losing 50 rows at the top and 50 at
    // the bottom.
    case TextMessagePaneStyle::Covering: {
        const QImage scaled =
            image.scaled(rect.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        if (scaled.size() == rect.size()) {
            painter->drawImage(QPoint(0, 0), scaled);
        } else {
            const QRect source((scaled.width() - rect.width()) / 2, (scaled.height() - rect.height()) / 2,
                               rect.width(), rect.height());
            painter->drawImage(rect, scaled, source);
        }
        break;
    }
    default:
        break;
    }
}

} // namespace

void TextMessagePaneImpl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRect all = rect();
    const MPalette *palette = MPalette::instance(this);
    // Until a style is set the colour comes from the palette. In the dark case bg(2) is passed
    // twice, giving it two thirds of the mean.
    if (!m_style) {
        const QColor color = palette->isDark()
            ? ColorUtil::arithmeticMean({palette->bg(1), palette->bg(2), palette->bg(2)})
            : palette->bg(4);
        painter.fillRect(all, color);
        return;
    }
    switch (m_style->backgroundType) {
    case TextMessagePaneStyle::PlainColor:
        // An invalid colour falls back to the palette.
        painter.fillRect(all, m_style->color.isValid() ? m_style->color : palette->bg(1));
        break;
    case TextMessagePaneStyle::Gradient:
        painter.fillRect(all, QBrush(m_style->gradient));
        break;
    case TextMessagePaneStyle::Image:
        // A null or empty image paints nothing; tiling one would never advance.
        if (!m_style->image.isNull() && !m_style->image.size().isEmpty())
            paintImage(&painter, m_style->image, m_style->imagePlacement, all);
        break;
    default:
        break;
    }
}

} // namespace text_message_pane_impl
