/*
 * Shows when a message was written, in a compact and an expanded form that a click switches
 * between. All content passes through refresh, called by the constructor, by a click and by engine
 * events; it sets the texts and then decides from m_isExpanded and the edit time which controls
 * are visible. The pencil and the two dated lines are created on demand and kept afterwards, so
 * their pointers can be null anywhere else. Hovering changes the contrast alone and does not go
 * through refresh.
 */
#include "impl/bubble_widget/TextMessageTimeLabel.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "TextMessageProperties.h"
#include "TextMessageWidgetNeeds.h"
#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "impl/Msg.h"
#include "impl/Util.h"
#include "widgets/base/MouseClickWatcher.h"
#include "widgets/base/SvgIconWidget.h"
#include "widgets/label/MLabel.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QEvent>
#include <QFontMetrics>
#include <QLocale>

namespace text_message_widget_impl {

namespace {

constexpr int NormalContrast = 2;
constexpr int HoverContrast = 1;

} // namespace

TextMessageTimeLabel::TextMessageTimeLabel(TextMessageWidgetNeeds *needs, QWidget *parent)
    : QWidget(parent)
    , m_needs(needs)
    , m_timeLabel(new MLabel(this))
{
    auto *watcher = new MouseClickWatcher(this);
    watcher->setMouseOverTargetCursor(Qt::PointingHandCursor);
    connect(watcher, &MouseClickWatcher::mouseOverTargetEnteredOrLeaved, this,
            &TextMessageTimeLabel::onUnderMouseChanged);
    connect(watcher, &MouseClickWatcher::mouseLeftButtonClicked, this, &TextMessageTimeLabel::onClicked);
    m_timeLabel->setTextContrastLevel(NormalContrast);
    // The layouts have to exist before refresh, which may add the pencil to the row at once.
    layoutControls();
    refresh(Util::textMessage(m_needs));
    connect(Util::engine(m_needs), &Engine::engineEvent, this, &TextMessageTimeLabel::onEngineEvent);
}

MouseClickWatcher *TextMessageTimeLabel::clickWatcher() const
{
    return findChild<MouseClickWatcher *>(QString(), Qt::FindDirectChildrenOnly);
}

void TextMessageTimeLabel::layoutControls()
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // Made without a parent; the column takes ownership in addLayout.
    m_row = new QHBoxLayout();
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(DpiInfo(this).dipToLogicalX(6));
    m_row->addWidget(m_timeLabel, 0, Qt::AlignVCenter);
    m_column->addLayout(m_row);
}

int TextMessageTimeLabel::contrastLevel() const
{
    const MouseClickWatcher *watcher = clickWatcher();
    return watcher && watcher->isMouseOverTarget() ? HoverContrast : NormalContrast;
}

// Most messages are never edited nor expanded: the pencil and the two lines are made
// when first shown, in their places in the layout.
void TextMessageTimeLabel::ensureEditedIcon()
{
    if (m_editedIcon)
        return;
    m_editedIcon = new SvgIconWidget(Glyphs::edit(), this);
    adjustEditedIcon();
    m_row->addWidget(m_editedIcon, 0, Qt::AlignVCenter);
}

void TextMessageTimeLabel::ensureExpandedLabels()
{
    // Both lines are created together, so this pointer answers for m_editedLabel too.
    if (m_createdLabel)
        return;
    m_createdLabel = new MLabel(this);
    m_editedLabel = new MLabel(this);
    for (MLabel *label : {m_createdLabel, m_editedLabel}) {
        // The click that expands the label happens under the pointer, and no enter event follows
        // it, so new lines start with the contrast of the moment.
        label->setTextContrastLevel(contrastLevel());
        m_column->addWidget(label, 0, Qt::AlignVCenter);
    }
}

void TextMessageTimeLabel::refresh(const TextMessage &textMessage)
{
    const QLocale locale = QLocale::system();
    const qint64 createdMillis = textMessage.createdUtcMillis();
    const qint64 editedMillis = textMessage.properties().lastEditedUtcMillis();
    // Instants compared as milliseconds; only the shown ones are converted to local time.
    const bool isEdited = editedMillis != 0 && editedMillis != createdMillis;
    const QDateTime created = QDateTime::fromMSecsSinceEpoch(createdMillis, Qt::LocalTime);
    const QString createdLine = Msg::created_prefix() + locale.toString(created, QLocale::ShortFormat);
    const QString editedLine = isEdited
        ? Msg::edited_prefix() + locale.toString(QDateTime::fromMSecsSinceEpoch(editedMillis, Qt::LocalTime), QLocale::ShortFormat)
        : QString();
    m_timeLabel->setText(locale.toString(created.time(), QLocale::ShortFormat));
    // A message edited while expanded gets its pencil when the click back to the compact form
    // comes through here.
    if (isEdited && !m_isExpanded)
        ensureEditedIcon();
    if (m_isExpanded)
        ensureExpandedLabels();
    // Tests the pointer and not m_isExpanded: lines left from an earlier expansion are kept up to
    // date while hidden.
    if (m_createdLabel) {
        m_createdLabel->setText(createdLine);
        m_editedLabel->setText(editedLine);
    }
    setToolTip(isEdited ? createdLine + QLatin1Char('\n') + editedLine : createdLine);
    m_timeLabel->setHidden(m_isExpanded);
    // Each control is hidden or shown anew on each call, so the result does not depend on the form
    // shown before. The edit line needs both an edit and the expanded form, the pencil an edit and
    // the compact one.
    if (m_editedIcon)
        m_editedIcon->setHidden(!isEdited || m_isExpanded);
    if (m_createdLabel) {
        m_createdLabel->setHidden(!m_isExpanded);
        m_editedLabel->setHidden(!isEdited || !m_isExpanded);
    }
    updateGeometry();
}

void TextMessageTimeLabel::adjustEditedIcon()
{
    if (!m_editedIcon)
        return;
    // A square as high as the font's ascent keeps the pencil in proportion to the time beside it.
    const int ascent = QFontMetrics(font()).ascent();
    m_editedIcon->setFixedSize(ascent, ascent);
    const MouseClickWatcher *watcher = clickWatcher();
    const bool isActive = watcher && (watcher->isMouseOverTarget() || watcher->isLeftMouseButtonPressed());
    m_editedIcon->setContrastLevel(isActive ? HoverContrast : NormalContrast);
}

void TextMessageTimeLabel::onUnderMouseChanged(const MouseClickWatcherEvent &event)
{
    // The expanded lines are null until the first expansion.
    for (MLabel *label : {m_timeLabel, m_createdLabel, m_editedLabel}) {
        if (label)
            label->setTextContrastLevel(event.isMouseOverTarget ? HoverContrast : NormalContrast);
    }
    adjustEditedIcon();
}

void TextMessageTimeLabel::changeEvent(QEvent *event)
{
    // The pencil has a fixed size taken from the font, so it has to be measured again.
    if (event->type() == QEvent::FontChange)
        adjustEditedIcon();
    QWidget::changeEvent(event);
}

void TextMessageTimeLabel::onClicked()
{
    // Flipped first, because refresh reads it to choose the controls. The message is fetched
    // again, as no copy of it is kept here.
    m_isExpanded = !m_isExpanded;
    refresh(Util::textMessage(m_needs));
}

void TextMessageTimeLabel::onEngineEvent(const EngineEvent &event)
{
    if (event.type() != EngineEventType::TextMessagesUpdated)
        return;
    const TextMessage message =
        static_cast<const TextMessagesUpdatedEngineEvent &>(event).textMessages().findByTextMessageId(
            m_needs->textMessageId());
    // Null when the update concerns other messages. The form the user chose stays, as refresh
    // leaves m_isExpanded alone.
    if (!message.isNull())
        refresh(message);
}

} // namespace text_message_widget_impl
