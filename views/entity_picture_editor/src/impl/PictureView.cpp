/*
 * Shows the edited picture under a centred frame and converts between two forms of its position:
 * the display rectangle in view pixels and the crop area in edited-picture pixels. Dragging,
 * resizing, rotating and zooming propose a new top-left corner, which is limited and stored in the
 * model as a crop area. The display rectangle is then computed back from that area, so the model's
 * value leads. A pinch only changes the adjustments; the model event that follows moves the
 * picture. Dropped and pasted pictures go to the picture loader as futures.
 */
#include "impl/PictureView.h"

#include "impl/common/ImageReadTask.h"
#include "impl/model/AdjustmentModel.h"
#include "impl/model/AdjustmentsModel.h"
#include "impl/model/Model.h"
#include "impl/model/PictureLoader.h"
#include "impl/model/PictureModel.h"

#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "internationalization/TrCommon.h"
#include "misc/MimeUtil.h"
#include "widgets/base/MouseClickWatcher.h"
#include "widgets/button/MAction.h"
#include "widgets/mmenu/MMenu.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGestureEvent>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPinchGesture>
#include <QPolygonF>
#include <QTransform>
#include <QUrl>

#include <cmath>

namespace entity_picture_editor_impl {

namespace {

constexpr int FrameSizeInDip = 320;
constexpr int FrameMarginInDip = 4;
constexpr int MinimumSizeInDip = 80;

int roundHalfAwayFromZero(double x)
{
    return int(std::round(x));
}

bool isFuzzyOne(double x)
{
    return qFuzzyCompare(x, 1.0);
}

int adjustmentValue(const Model *model, AdjustmentType type)
{
    return model->adjustmentsModel()->getAdjustmentModel(type)->value();
}

} // namespace

PictureView::PictureView(Model *model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    setMinimumSize(DpiInfo(this).dipToLogicalSize(MinimumSizeInDip));
    // This attribute promises Qt that the widget covers all its pixels itself, so paintEvent has
    // to begin by filling the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::SizeAllCursor);
    setAcceptDrops(true);
    grabGesture(Qt::PinchGesture);

    // Runs before modelEvent is connected, so a crop area set here does not come back as an event.
    // The display rectangle can then stay empty until a resize or a new edited picture fills it.
    reset();
    connect(m_model, &Model::modelEvent, this, &PictureView::onModelEvent);
    auto *watcher = new MouseClickWatcher(this);
    connect(watcher, &MouseClickWatcher::mouseLeftButtonPressedChanged, this, &PictureView::onMousePressedChanged);
    connect(watcher, &MouseClickWatcher::mousePositionChanged, this, &PictureView::onMousePositionChanged);
}

// The first form that matches decides, and later ones are not tried. Only the first URL counts: if
// it is not a local file the result is a null image, even when a later one is.
QFuture<QImage> PictureView::mimeDataToImage(const QMimeData *data)
{
    if (!data)
        return QtFuture::makeReadyFuture(QImage());
    if (data->hasImage())
        return QtFuture::makeReadyFuture(qvariant_cast<QImage>(data->imageData()));
    for (const char *format : {"image/png", "image/jpeg", "image/jpg", "image/bmp"}) {
        if (data->hasFormat(QLatin1String(format)))
            return ImageReadTask::decode(data->data(QLatin1String(format)));
    }
    if (data->hasUrls()) {
        const QList<QUrl> urls = data->urls();
        if (!urls.isEmpty() && urls.first().isLocalFile())
            return ImageReadTask::readFile(urls.first().toLocalFile());
    }
    return QtFuture::makeReadyFuture(QImage());
}

QSize PictureView::sizeHint() const
{
    const DpiInfo dpi(this);
    const QMargins margins = dpi.dipToLogicalMargins(FrameMarginInDip);
    return dpi.dipToLogicalSize(FrameSizeInDip) + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

bool PictureView::hasHeightForWidth() const
{
    return true;
}

// Below the hint's width the height shrinks in proportion; above it the height stays. With a hint
// of 328 by 328, width 200 gives 200 and width 500 gives 328.
int PictureView::heightForWidth(int width) const
{
    const QSize hint = sizeHint();
    if (width >= hint.width() || hint.width() <= 0)
        return hint.height();
    return width * hint.height() / hint.width();
}

// With one dip equal to one logical pixel, a view of 328 by 328 places the 320 frame at (4, 4),
// and removing the margin leaves 312 by 312 at (8, 8). A view of 200 by 300 is too narrow, so the
// side becomes 200 and the result is 192 by 192 at (4, 54).
QRect PictureView::cropAreaRect() const
{
    const DpiInfo dpi(this);
    QSize frame = dpi.dipToLogicalSize(FrameSizeInDip);
    if (frame.width() > width() || frame.height() > height()) {
        const int side = qMin(width(), height());
        frame = QSize(side, side);
    }
    const QRect placed(QPoint((width() - frame.width()) / 2, (height() - frame.height()) / 2), frame);
    const QRect shrunk = placed.marginsRemoved(dpi.dipToLogicalMargins(FrameMarginInDip));
    // A view smaller than its margins would give negative sides. The empty rectangle returned
    // instead still fails isValid(), which the crop calculations test.
    if (!shrunk.isValid())
        return QRect(shrunk.topLeft(), QSize(0, 0));
    return shrunk;
}

bool PictureView::hasPicture() const
{
    return !m_model->pictureModel()->originalPicture().size().isEmpty();
}

// Divides by the original's size, so callers check hasPicture() first. The larger ratio wins so
// that neither side falls short: an original of 624 by 936 in a 312 by 312 frame gives max(0.5,
// 0.33) = 0.5 and is shown 312 by 468.
double PictureView::scale() const
{
    const QRect c = cropAreaRect();
    const QSize original = m_model->pictureModel()->originalPicture().size();
    return qMax(double(c.width()) / original.width(), double(c.height()) / original.height());
}

// Takes the bounding box of the zoomed and turned original and rounds both sides up. An original
// of 101 by 50 at zoom 150 without rotation gives 151.5 by 75, so 152 by 75.
QSizeF PictureView::calculateEditedPicturePixelSize() const
{
    if (!hasPicture())
        return QSizeF(0, 0);
    const QSize original = m_model->pictureModel()->originalPicture().size();
    const double zoom = adjustmentValue(m_model, AdjustmentType::Zoom) / 100.0;
    QTransform transform;
    transform.scale(zoom, zoom);
    transform.rotate(adjustmentValue(m_model, AdjustmentType::Rotation));
    const QRectF bounds = transform.map(QPolygonF(QRectF(QPointF(0, 0), QSizeF(original)))).boundingRect();
    return QSizeF(std::ceil(bounds.width()), std::ceil(bounds.height()));
}

// Limits the corner first, then converts to picture pixels. With the frame 312 by 312 at (8, 8), k
// = 0.5 and a picture of 624 by 936, pos (8, -50) is allowed and gives x = 0, y = (8 + 50) * 2 =
// 116 and size 624 by 624. Pos (8, -500) would uncover the bottom, so y is raised to 320 - 468 =
// -148 and the crop starts at 312, the last possible row.
QRect PictureView::calculateEditedPictureCropAreaRectWithEditedPictureLocalPos(const QPointF &pos) const
{
    const QSizeF s = calculateEditedPicturePixelSize();
    const QRect c = cropAreaRect();
    if (!hasPicture() || s.width() <= 0 || s.height() <= 0 || !c.isValid())
        return QRect();
    const double k = scale();
    double px = pos.x();
    double py = pos.y();
    // The picture always covers the frame.
    if (c.x() + c.width() > k * s.width() + px)
        px = c.x() + c.width() - k * s.width();
    // This limit comes second and so wins: a picture narrower than the frame is aligned with its
    // left edge, and the crop width below is capped to the picture's.
    px = qMin(px, double(c.x()));
    if (c.y() + c.height() > k * s.height() + py)
        py = c.y() + c.height() - k * s.height();
    py = qMin(py, double(c.y()));

    const double inv = 1.0 / k;
    const double rw = qMin(c.width() * inv, s.width());
    const double rh = qMin(c.height() * inv, s.height());
    double rx = qMin((c.x() - px) * inv, s.width() - rw);
    double ry = qMin((c.y() - py) * inv, s.height() - rh);
    rx = rx <= 0 ? 0 : std::floor(rx);
    ry = ry <= 0 ? 0 : std::floor(ry);
    return QRect(int(rx), int(ry), roundHalfAwayFromZero(rw), roundHalfAwayFromZero(rh));
}

// The inverse of the calculation above: a crop starting at y = 116 with k = 0.5 and the frame at y
// = 8 puts the picture at 8 - 58 = -50. A rectangle of zero size marks that nothing can be shown;
// painting and onModelEvent test for it.
void PictureView::updatePictureDisplayRectFromEditedPictureCropRect()
{
    const QSizeF s = calculateEditedPicturePixelSize();
    const QRect c = cropAreaRect();
    const QRect r = m_model->pictureModel()->editedPictureCropArea();
    if (!hasPicture() || s.width() <= 0 || s.height() <= 0 || !r.isValid() || !c.isValid()) {
        m_pictureDisplayRect = QRectF(c.x(), c.y(), 0, 0);
        return;
    }
    const double k = scale();
    m_pictureDisplayRect = QRectF(c.x() - k * r.x(), c.y() - k * r.y(), k * s.width(), k * s.height());
}

// A changed area reaches the display rectangle through EditedPictureCropAreaChanged. With an equal
// area the setter is not called, yet a resize may have moved the frame or changed the scale, so
// the rectangle is recomputed directly.
void PictureView::setModelEditedPictureCropRect(const QRect &rect)
{
    if (rect != m_model->pictureModel()->editedPictureCropArea())
        m_model->pictureModel()->setEditedPictureCropArea(rect);
    else
        updatePictureDisplayRectFromEditedPictureCropRect();
}

void PictureView::reset()
{
    m_lastMousePosition = QPoint(0, 0);
    const QRect c = cropAreaRect();
    m_pictureDisplayRect = QRectF(c.x(), c.y(), 0, 0);
    setModelEditedPictureCropRect(calculateEditedPictureCropAreaRectWithEditedPictureLocalPos(c.topLeft()));
}

// Expects the model to hold the new zoom and rotation already, and derives the old ones from them.
// For a zoom from 100 to 200 with the frame's centre at x = 164 and the picture's left edge at 8,
// the edge lies at -156 from the centre, moves to -312 and ends at -148.
void PictureView::onGeometricAdjustmentsChanged(double rotationChange, double zoomRatio)
{
    const bool turned = qAbs(rotationChange) > 1e-12;
    const bool zoomed = !isFuzzyOne(zoomRatio);
    if (!turned && !zoomed)
        return;
    const QRect c = cropAreaRect();
    if (!hasPicture() || !c.isValid()) {
        setModelEditedPictureCropRect(
            calculateEditedPictureCropAreaRectWithEditedPictureLocalPos(m_pictureDisplayRect.topLeft()));
        return;
    }
    // The picture turns and scales about the frame's centre: the old displayed picture is
    // rebuilt relative to that centre, changed, and put back.
    const QPointF centre(c.x() + c.width() / 2.0, c.y() + c.height() / 2.0);
    double oldScale = scale() * (adjustmentValue(m_model, AdjustmentType::Zoom) / 100.0);
    // Undoes the zoom step to get the scale still on display; the test keeps a ratio of 0 from
    // being a divisor.
    if (qAbs(zoomRatio) > 1e-12)
        oldScale /= zoomRatio;
    const double oldRotation = adjustmentValue(m_model, AdjustmentType::Rotation) - rotationChange;

    // The turned outline is used rather than the display rectangle, because turning a bounding box
    // again would make it too large. After the old scale and rotation its bounding box is moved to
    // the origin, as the display rectangle describes that box's corner.
    QPolygonF picture(QRectF(QPointF(0, 0), QSizeF(m_model->pictureModel()->originalPicture().size())));
    picture = QTransform::fromScale(oldScale, oldScale).map(picture);
    picture = QTransform().rotate(oldRotation).map(picture);
    picture.translate(-picture.boundingRect().topLeft());
    picture.translate(m_pictureDisplayRect.x() - centre.x(), m_pictureDisplayRect.y() - centre.y());
    if (turned)
        picture = QTransform().rotate(rotationChange).map(picture);
    if (zoomed)
        picture = QTransform::fromScale(zoomRatio, zoomRatio).map(picture);
    picture.translate(centre);
    setModelEditedPictureCropRect(
        calculateEditedPictureCropAreaRectWithEditedPictureLocalPos(picture.boundingRect().topLeft()));
}

void PictureView::onModelEvent(const ModelEvent &event)
{
    switch (event.type()) {
    case ModelEventType::AdjustmentsChanged: {
        const auto &e = static_cast<const AdjustmentsChangedModelEvent &>(event);
        if (e.newSnapshot.rotation != e.oldSnapshot.rotation || e.newSnapshot.zoom != e.oldSnapshot.zoom)
            onGeometricAdjustmentsChanged(e.newSnapshot.rotation - e.oldSnapshot.rotation,
                                          double(e.newSnapshot.zoom) / e.oldSnapshot.zoom);
        break;
    }
    case ModelEventType::OriginalPictureChanged:
        reset();
        update();
        break;
    // An empty display rectangle means the picture has not been placed yet. Otherwise the position
    // the user chose is kept.
    case ModelEventType::EditedPictureChanged:
        if (m_pictureDisplayRect.width() <= 0 || m_pictureDisplayRect.height() <= 0)
            reset();
        update();
        break;
    // Asks for no repaint: dragging and resizing do that themselves, and otherwise
    // EditedPictureChanged does.
    case ModelEventType::EditedPictureCropAreaChanged:
        updatePictureDisplayRectFromEditedPictureCropRect();
        break;
    default:
        break;
    }
}

void PictureView::onMousePressedChanged(const MouseClickWatcherEvent &event)
{
    if (event.isLeftMouseButtonPressed())
        m_lastMousePosition = event.mouseLocalPosition;
}

void PictureView::onMousePositionChanged(const MouseClickWatcherEvent &event)
{
    if (!event.isLeftMouseButtonPressed())
        return;
    const QPoint delta = event.mouseLocalPosition - m_lastMousePosition;
    // Moves on even when the picture is stopped at its limit, so reversing the drag moves the
    // picture at once instead of first making up the excess.
    m_lastMousePosition = event.mouseLocalPosition;
    setModelEditedPictureCropRect(
        calculateEditedPictureCropAreaRectWithEditedPictureLocalPos(m_pictureDisplayRect.topLeft() + delta));
    update();
}

bool PictureView::event(QEvent *event)
{
    if (event->type() == QEvent::Gesture && handlePinch(event))
        return true;
    return QWidget::event(event);
}

bool PictureView::handlePinch(QEvent *event)
{
    auto *gestureEvent = static_cast<QGestureEvent *>(event);
    // Refuses all gestures first and then takes back only the pinch, so the others are not
    // consumed here.
    gestureEvent->ignore();
    for (QGesture *gesture : gestureEvent->gestures())
        gestureEvent->ignore(gesture);
    auto *pinch = static_cast<QPinchGesture *>(gestureEvent->gesture(Qt::PinchGesture));
    if (!pinch)
        return false;
    gestureEvent->accept(pinch);
    AdjustmentsModel *adjustments = m_model->adjustmentsModel();
    if (pinch->changeFlags() & QPinchGesture::RotationAngleChanged) {
        // Rounds up because the adjustment is a whole number: a step of 0.3 degrees still turns by
        // 1, where rounding to nearest would lose a slow turn altogether.
        const int turn = int(std::ceil(qAbs(pinch->rotationAngle() - pinch->lastRotationAngle())));
        AdjustmentModel *rotation = adjustments->getAdjustmentModel(AdjustmentType::Rotation);
        rotation->setValue(pinch->lastRotationAngle() > pinch->rotationAngle() ? rotation->value() - turn
                                                                                : rotation->value() + turn);
    }
    if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged) {
        AdjustmentModel *zoom = adjustments->getAdjustmentModel(AdjustmentType::Zoom);
        // The factor is relative to the previous step of the gesture, so it multiplies the current
        // value: 120 with a factor of 1.1 becomes 132.
        zoom->setValue(roundHalfAwayFromZero(zoom->value() * pinch->scaleFactor()));
    }
    return true;
}

void PictureView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setClipRect(rect());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (m_model->pictureModel()->originalPicture().isNull()) {
        painter.fillRect(rect(), QColor(0, 0, 0));
        return;
    }
    painter.fillRect(rect(), Qt::black);
    // The picture is stretched into the display rectangle whatever its own size, so an edited
    // picture that lags behind a zoom already appears at the new place and size.
    const QImage &edited = m_model->pictureModel()->editedPicture();
    if (!edited.isNull() && m_pictureDisplayRect.width() > 0 && m_pictureDisplayRect.height() > 0)
        painter.drawImage(m_pictureDisplayRect, edited);

    const QRect frame = cropAreaRect();
    // The dimming must blend with the picture; in Source mode its half-transparent black would
    // replace the pixels instead.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(Qt::NoPen);
    QPainterPath dimmed;
    dimmed.addRect(rect());
    QPainterPath inside;
    inside.addRect(frame);
    painter.fillPath(dimmed.subtracted(inside), QColor(0, 0, 0, 128));

    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(frame);
}

void PictureView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Keeps the old corner as the proposal, since frame and scale may both have changed, and lets
    // the limits correct it.
    setModelEditedPictureCropRect(
        calculateEditedPictureCropAreaRectWithEditedPictureLocalPos(m_pictureDisplayRect.topLeft()));
    update();
}

void PictureView::contextMenuEvent(QContextMenuEvent *)
{
    showContextMenu();
}

void PictureView::showContextMenu()
{
    auto *menu = new MMenu(this);
    MAction *copy = menu->addAction(Glyphs::copyImage(), TrCommon::copy());
    connect(copy, &QAction::triggered, this, &PictureView::copyImageToClipBoard);
    if (MimeUtil::containsImage(QApplication::clipboard()->mimeData())) {
        MAction *paste = menu->addAction(Glyphs::paste(), TrCommon::paste());
        connect(paste, &QAction::triggered, this, &PictureView::pasteImageFromClipBoard);
    }
    menu->popup();
}

void PictureView::copyImageToClipBoard()
{
    QApplication::clipboard()->setImage(m_model->pictureModel()->editedPicture());
}

void PictureView::pasteImageFromClipBoard()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    // Tested again because the clipboard may have changed while the menu was open.
    if (data && MimeUtil::containsImage(data))
        m_model->pictureLoader()->load(mimeDataToImage(data));
}

void PictureView::dragEnterEvent(QDragEnterEvent *event)
{
    if (MimeUtil::containsImage(event->mimeData()))
        event->acceptProposedAction();
}

void PictureView::dropEvent(QDropEvent *event)
{
    if (!MimeUtil::containsImage(event->mimeData()))
        return;
    // Decoded off the GUI thread; data that gives no picture changes nothing.
    event->acceptProposedAction();
    m_model->pictureLoader()->load(mimeDataToImage(event->mimeData()));
}

} // namespace entity_picture_editor_impl
