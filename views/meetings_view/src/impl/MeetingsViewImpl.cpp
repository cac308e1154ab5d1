/*
 * Builds the window's widgets around one shared model and places them itself, without a QLayout.
 * The scroll bars drive the offsets of the day titles and the hour scale, so both follow the grid,
 * and wheel turns over the hour scale are passed to the scroll area. Resizes, layout requests and
 * period changes all end in layoutWidgets(), which returns early when neither the size nor the DPI
 * has changed. onPeriodChanged() therefore resets the remembered size first to force a full pass.
 */
#include "impl/MeetingsViewImpl.h"

#include "impl/MeetingsToolBar.h"
#include "impl/MeetingsViewConfig.h"
#include "impl/MeetingsViewModel.h"
#include "impl/Msg.h"
#include "impl/ScheduleGridWidget.h"
#include "impl/ScheduleHeader.h"
#include "impl/ScheduleScrollArea.h"
#include "impl/ScheduleTimeLine.h"

#include "ViewContext.h"
#include "application_config/ApplicationConfig.h"
#include "application_config/Config.h"
#include "application_config/Profile.h"
#include "config_sections/GeneralConfig.h"
#include "palette/MPalette.h"
#include "prime/StringUtil.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/tool_widget/ToolWidgetKey.h"
#include "widgets/tool_widget/ToolWidgetOptions.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPaintEvent>
#include <QPointingDevice>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>

namespace meetings_view_impl {

// The config section is registered before the view can be built, so the code behind the view finds
// it in place.
void MeetingsViewImpl::popup(ViewContext *viewContext)
{
    ApplicationConfig::global()->registerProfileConfigSection(MeetingsViewConfig());
    ToolWidgetOptions options;
    const ViewMode viewMode = GeneralConfig::getFrom(ApplicationConfig::global()).m_viewMode;
    options.setInToolWindowIfOnDesktop(viewMode == ViewMode::Split);
    options.setMaximizePolicy(OverlayWidget::MaximizePolicy(3));
    // Worked out once per process; the key below joins it with the profile name, so the windows of
    // two profiles have different keys.
    static const QString name = StringUtil::fullClassNameFromFullMethodName(
        QStringLiteral("static void meetings_view_impl::MeetingsViewImpl::popup(ViewContext*)"));
    ToolWidget::popup([viewContext] { return new MeetingsViewImpl(viewContext, nullptr); },
                      viewContext->hostForToolWidget(), ToolWidgetKey(name, viewContext->profile()->profileName()),
                      options);
}

QString MeetingsViewImpl::captionText()
{
    return Msg::meetings();
}

// Members are initialized in the order the header declares them: the model before the widgets that
// take it, and the grid before the scroll area. The grid starts without a parent and is handed to
// the scroll area.
MeetingsViewImpl::MeetingsViewImpl(ViewContext *viewContext, QWidget *parent)
    : MeetingsView(parent)
    , m_model(new MeetingsViewModel(viewContext, this))
    , m_toolBar(new MeetingsToolBar(m_model, this))
    , m_header(new ScheduleHeader(m_model, this))
    , m_timeLine(new ScheduleTimeLine(m_model, this))
    , m_grid(new ScheduleGridWidget(m_model, nullptr))
    , m_scrollArea(new ScheduleScrollArea(m_model, m_grid, this))
    , m_dpiInfo(this)
{
    setWindowTitle(captionText());
    m_scrollArea->setWidgetResizable(false);
    m_scrollArea->setOvershootPolicy(false, false);
    m_timeLine->installEventFilter(this);
    connect(m_scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, m_timeLine, &ScheduleTimeLine::setOffset);
    connect(m_scrollArea->horizontalScrollBar(), &QScrollBar::valueChanged, m_header, &ScheduleHeader::setOffset);
    connect(m_model, &MeetingsViewModel::periodChanged, this, &MeetingsViewImpl::onPeriodChanged);
    // The model had its period before the connection above was made, so the first pass is run by
    // hand.
    onPeriodChanged();
    // Deferred to the event loop, after construction is over. With the scroll area as context, the
    // call is dropped if that widget is deleted first.
    QTimer::singleShot(0, m_scrollArea, &ScheduleScrollArea::scrollToCurrentTime);
}

MeetingsViewImpl::~MeetingsViewImpl()
{
    // Every widget that reads the model goes before it.
    delete m_scrollArea;
    // Left to QObject, the children would go in the order they were added, which puts the model
    // first. Each explicit delete also takes the child off the parent's list, so nothing is
    // deleted twice.
    delete m_timeLine;
    delete m_header;
    delete m_toolBar;
    delete m_model;
}

QSize MeetingsViewImpl::sizeHint() const
{
    return DpiInfo(this).dipToLogical(QSize(800, 600));
}

bool MeetingsViewImpl::event(QEvent *event)
{
    switch (event->type()) {
    // Handled completely here, as there is no QLayout for the base class to activate.
    case QEvent::LayoutRequest:
        layoutWidgets();
        return true;
    case QEvent::ScreenChangeInternal:
        // Another screen may have another DPI: the next layout notices and adapts.
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
        // The base class handles the screen change now; the posted request is processed later,
        // from the event loop.
        return MeetingsView::event(event);
    default:
        return MeetingsView::event(event);
    }
}

// Sends wheel events of the hour scale on to the scroll area's viewport; false lets every other
// event take its normal way.
bool MeetingsViewImpl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_timeLine || event->type() != QEvent::Wheel)
        return false;
    const auto *wheel = static_cast<QWheelEvent *>(event);
    QWidget *viewport = m_scrollArea->viewport();
    const QPointF position = viewport->mapFromGlobal(wheel->globalPosition().toPoint());
    // A new event is needed because the local position must be in the viewport's coordinates. It
    // can live on the stack, since sendEvent() returns after delivery.
    QWheelEvent forwarded(position, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(),
                          wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source(),
                          QPointingDevice::primaryPointingDevice());
    QCoreApplication::sendEvent(viewport, &forwarded);
    // Stops the hour scale from handling the same turn as well.
    return true;
}

void MeetingsViewImpl::paintEvent(QPaintEvent *event)
{
    // QRect::bottom() is the last row inside: a toolbar 40 high at the top gives 39, so filling
    // starts at row 40. The rectangle reaches past the window's lower edge, and the intersection
    // with the exposed area cuts that off.
    const QRect below(0, m_toolBar->geometry().bottom() + 1, width(), height());
    const QRect exposed = below.intersected(event->rect());
    if (exposed.isEmpty())
        return;
    QPainter painter(this);
    const QPalette &palette = MPalette::instance(this)->qpalette();
    painter.fillRect(exposed, palette.brush(palette.currentColorGroup(), QPalette::Base));
}

void MeetingsViewImpl::resizeEvent(QResizeEvent *)
{
    layoutWidgets();
}

void MeetingsViewImpl::layoutWidgets()
{
    // Setting geometries can lead back here through nested events. Every way out after this point
    // has to clear the flag, or no later layout would run.
    if (m_inLayout)
        return;
    m_inLayout = true;
    const DpiInfo dpi(this);
    bool dpiChanged = false;
    int hours = 0;
    if (dpi != m_dpiInfo) {
        // The hour at the top must be read with the old DPI, before m_dpiInfo is replaced and the
        // grid is laid out anew. With 60 pixels an hour, a scroll value of 510 gives hour 8; the
        // part of an hour is dropped.
        const int oldHourLength = m_dpiInfo.dipToLogicalY(m_model->timeLineHourPixelLengthInDip());
        hours = oldHourLength > 0 ? m_scrollArea->verticalScrollBar()->value() / oldHourLength : 0;
        m_dpiInfo = dpi;
        dpiChanged = true;
        m_toolBar->invalidateLayout();
        m_grid->fullRelayout();
    }
    const int w = width();
    const int h = height();
    if (!dpiChanged && w == m_lastWidth && h == m_lastHeight) {
        m_inLayout = false;
        return;
    }
    m_lastWidth = w;
    m_lastHeight = h;
    m_toolBar->setGeometry(0, 0, w, m_toolBar->sizeHint().height());
    if (m_model->isPeriodValid()) {
        const int headerTop = m_toolBar->geometry().bottom() + 1;
        // isHidden() tells of an explicit hide, whereas isVisible() would also be false while the
        // window itself has not been shown yet. A hidden header takes no height, so the schedule
        // moves up to the toolbar.
        const int headerHeight = !m_header->isHidden() ? m_header->sizeHint().height() : 0;
        m_header->setGeometry(0, headerTop, w, headerHeight);
        const int timeLineTop = headerTop + headerHeight;
        const int timeLineWidth = !m_timeLine->isHidden() ? m_timeLine->sizeHint().width() : 0;
        m_timeLine->setGeometry(0, timeLineTop, timeLineWidth, std::max(0, h - timeLineTop));
        m_header->setLeftPadding(timeLineWidth);
        // A QRect made of two corners includes both, hence the - 1: a width of 800 with a scale of
        // 60 covers columns 60 to 799, which is 740 pixels.
        m_scrollArea->setGeometry(QRect(QPoint(timeLineWidth, timeLineTop), QPoint(w - 1, h - 1)));
        if (dpiChanged) {
            // Deferred because a scroll bar clamps its value to its current range, which may still
            // be that of the old DPI. Hour 8 at 90 pixels an hour gives 720.
            QTimer::singleShot(0, m_scrollArea, [this, hours] {
                const double hourLength = DpiInfo(this).dipToLogicalY(double(m_model->timeLineHourPixelLengthInDip()));
                m_scrollArea->verticalScrollBar()->setValue(int(std::floor(hours * hourLength)));
            });
        }
    }
    m_inLayout = false;
}

void MeetingsViewImpl::onPeriodChanged()
{
    if (!m_model->isPeriodValid()) {
        m_header->hide();
        m_timeLine->hide();
        m_scrollArea->hide();
        return;
    }
    // The header may appear or vanish while the window keeps its size; -1 matches no real size, so
    // layoutWidgets() cannot return early.
    m_lastWidth = -1;
    m_lastHeight = -1;
    // With a single day the toolbar's label already names the date.
    m_header->setVisible(m_model->daysCount() > 1);
    m_timeLine->show();
    m_scrollArea->show();
    m_header->update();
    m_timeLine->update();
    m_scrollArea->update();
    layoutWidgets();
}

} // namespace meetings_view_impl
