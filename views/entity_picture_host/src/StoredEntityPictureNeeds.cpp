/*
 * Keeps a decoded copy of one user's or room's stored picture and sends replacements for it. What
 * differs between the two kinds sits in a table of functions, event types and a log text, and the
 * class finds its row by kind for reading the store, filtering events and sending. An update
 * leaves the held picture as it is. That picture changes when the engine reports a change or
 * deletion: the class then reads the store again and announces it with entityPictureUpdated.
 */
#include "StoredEntityPictureNeeds.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "Network.h"
#include "RoomPicture.h"
#include "RoomPictureEngine.h"
#include "RoomPictureProperties.h"
#include "UserPicture.h"
#include "UserPictureEngine.h"
#include "UserPictureProperties.h"
#include "ViewContext.h"
#include "core/Request.h"
#include "image/ImageUtil.h"
#include "room_picture/SetRoomPictureRequest.h"
#include "user_picture/SetUserPictureRequest.h"

#include <QBuffer>
#include <QDebug>

#include <iterator>
#include <optional>

namespace {

namespace csp = client_server_protocol;

// Where an entity's picture is stored, which engine events tell of a change, and the request
// that replaces it. The engine reports a first picture as changed as well.
struct StoredPictureRow
{
    // Repeats the row's own position, so that the lookup can check the table's order.
    StoredEntityPictureKind kind;
    // No value means that no picture is stored, which refreshPicture treats as normal; bytes that
    // do not decode are logged instead.
    std::optional<QByteArray> (*storedImageData)(Engine *engine, qint64 entityId);
    EngineEventType changed;
    EngineEventType deleted;
    // Takes only an event of the row's changed or deleted type, because the rows cast it without a
    // check of their own.
    qint64 (*entityIdOf)(const EngineEvent &event);
    void (*send)(Network *network, qint64 entityId, const QByteArray &imageData, QObject *receiver);
    const char *undecodableText;
};

template <typename Picture>
std::optional<QByteArray> imageDataOf(const Picture &picture)
{
    if (picture.isNull())
        return std::nullopt;
    return picture.imageData();
}

const StoredPictureRow StoredPictureRows[] = {
    {StoredEntityPictureKind::UserPicture,
     [](Engine *engine, qint64 userId) {
         return imageDataOf(engine->userPictureEngine()->findUserPictureByUserId(userId));
     },
     EngineEventType::UserPictureChanged, EngineEventType::UserPictureDeleted,
     [](const EngineEvent &event) {
         // Every type but the changed one is cast to the deleted event, so the caller must have
         // ruled out the others first.
         return event.type() == EngineEventType::UserPictureChanged
                    ? static_cast<const UserPictureChangedEngineEvent &>(event).userId()
                    : static_cast<const UserPictureDeletedEngineEvent &>(event).userId();
     },
     [](Network *network, qint64 userId, const QByteArray &imageData, QObject *receiver) {
         network->sendUserTriggeredRequest(
             csp::SetUserPictureRequest(csp::Request::nextRequestId(), userId, imageData, UserPictureProperties()),
             receiver);
     },
     "Cannot create image from userPictureData"},
    {StoredEntityPictureKind::RoomPicture,
     [](Engine *engine, qint64 roomId) {
         return imageDataOf(engine->roomPictureEngine()->findRoomPictureByRoomId(roomId));
     },
     EngineEventType::RoomPictureUpdated, EngineEventType::RoomPictureDeleted,
     [](const EngineEvent &event) {
         return event.type() == EngineEventType::RoomPictureUpdated
                    ? static_cast<const RoomPictureUpdatedEngineEvent &>(event).roomId()
                    : static_cast<const RoomPictureDeletedEngineEvent &>(event).roomId();
     },
     [](Network *network, qint64 roomId, const QByteArray &imageData, QObject *receiver) {
         network->sendUserTriggeredRequest(
             csp::SetRoomPictureRequest(csp::Request::nextRequestId(), roomId, imageData, RoomPictureProperties()),
             receiver);
     },
     "Cannot create image from roomPictureData"},
};

// The enum counts from 0, so RoomPicture is 1 and the table must have 2 rows; adding or dropping a
// row alone stops the build. A kind placed after RoomPicture has to be named here instead.
static_assert(std::size(StoredPictureRows) == static_cast<size_t>(StoredEntityPictureKind::RoomPicture) + 1);

const StoredPictureRow &storedPictureRow(StoredEntityPictureKind kind)
{
    // The kind's value is the index, so the rows must stand in the enum's order. The assertion
    // catches swapped rows, which the size check above cannot see, but only in builds with Qt's
    // assertions on.
    const StoredPictureRow &row = StoredPictureRows[static_cast<int>(kind)];
    Q_ASSERT(row.kind == kind);
    return row;
}

} // namespace

StoredEntityPictureNeeds::StoredEntityPictureNeeds(StoredEntityPictureKind kind, qint64 entityId,
                                                   ViewContext *viewContext, QObject *parent)
    : EntityPictureEditorNeeds(parent)
    , m_kind(kind)
    , m_entityId(entityId)
    , m_viewContext(viewContext)
{
    // Reads the store at once, so a host made after the picture was stored has it without waiting
    // for an event.
    refreshPicture();
    connect(viewContext->model()->engine(), &Engine::engineEvent, this, &StoredEntityPictureNeeds::onEngineEvent);
    connect(viewContext->network(), &Network::loginStatusChanged, this,
            &EntityPictureEditorNeeds::canUpdateEntityPictureChanged);
}

QImage StoredEntityPictureNeeds::entityPicture() const
{
    return m_picture;
}

QByteArray StoredEntityPictureNeeds::encodedPicture(const QImage &image)
{
    // Leaves before cropping and encoding, so a null image becomes the empty bytes that stand for
    // removal.
    if (image.isNull())
        return QByteArray();
    // A 1600 x 900 image is cut to its middle 900 x 900 and then shrunk to 400 x 400; a 100 x 100
    // image is enlarged to the same size.
    QImage square = ImageUtil::centerCrop(image, 1.0)
                        .scaled(PictureSize, PictureSize, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    square.setDevicePixelRatio(1.0);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    square.save(&buffer, "JPEG");
    return bytes;
}

void StoredEntityPictureNeeds::updateEntityPicture(const QImage &image)
{
    storedPictureRow(m_kind).send(m_viewContext->network(), m_entityId, encodedPicture(image), this);
}

bool StoredEntityPictureNeeds::canUpdateEntityPicture() const
{
    return m_viewContext->network()->isLoggedIn();
}

void StoredEntityPictureNeeds::refreshPicture()
{
    const StoredPictureRow &row = storedPictureRow(m_kind);
    const std::optional<QByteArray> imageData = row.storedImageData(m_viewContext->model()->engine(), m_entityId);
    // Cleared first, so that after a deletion the early return leaves a null picture and not the
    // old one.
    m_picture = QImage();
    if (!imageData)
        return;
    m_picture = QImage::fromData(*imageData);
    if (m_picture.isNull())
        qCritical() << row.undecodableText;
}

void StoredEntityPictureNeeds::onEngineEvent(const EngineEvent &event)
{
    const StoredPictureRow &row = storedPictureRow(m_kind);
    // Must come before entityIdOf, whose casts are valid for these two types only.
    if (event.type() != row.changed && event.type() != row.deleted)
        return;
    if (row.entityIdOf(event) != m_entityId)
        return;
    // The picture is replaced before the signal, so a slot that calls entityPicture() gets the new
    // one.
    refreshPicture();
    emit entityPictureUpdated();
}
