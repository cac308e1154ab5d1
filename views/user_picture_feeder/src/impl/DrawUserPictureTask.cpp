/*
 * Paints one user's picture away from the GUI thread and hands the image over through done.
 * Control goes from run through runMonitored to createImage, which gets the avatar, rounds and
 * pads it, and only then lays the overlays on top, so the name, icons, chart and tags are neither
 * clipped by the corners nor shifted by the padding. Icon sheets, ping charts and decoded pictures
 * come from caches shared between tasks and are made on a miss. Places are reckoned in logical
 * pixels and image memory in device pixels; the ratio set on each image links the two.
 */
#include "impl/DrawUserPictureTask.h"

#include "AdminRoleIndicatorDrawer.h"
#include "CaptionCache.h"
#include "ExecutionMonitor.h"
#include "ModeratorRoleIndicatorDrawer.h"
#include "PingScoresIndicatorDrawer.h"
#include "UserIntercomSummaryDrawer.h"
#include "UserPicturePlaceholderDrawer.h"
#include "UserPresenceIndicatorDrawer.h"
#include "ViewUtil.h"
#include "image/ImageUtil.h"
#include "impl/DrawUserPictureTaskRegistry.h"

#include <QPainter>

#include <cmath>

namespace user_picture_feeder_impl {

namespace {

// A sheet of cells of g x g pixels, each image drawn at its cell's corner in pixels; the
// ratio is set on the sheet afterwards.
QImage composeSheet(const QList<QImage> &cells, int columns, int rows, int g, double dpr)
{
    QImage sheet(columns * g, rows * g, QImage::Format_ARGB32_Premultiplied);
    // QImage is null for an empty size or when memory runs out, and a painter cannot open on it.
    if (sheet.isNull())
        return sheet;
    // A new QImage holds uninitialised memory, so blank cells need this fill to be transparent.
    sheet.fill(0);
    QPainter painter(&sheet);
    for (int i = 0; i < cells.size(); ++i) {
        QImage cell = cells.at(i);
        // With its own ratio kept, a cell of 40 pixels at ratio 2 would be painted only 20 wide,
        // as the sheet's ratio is still 1 here.
        cell.setDevicePixelRatio(1);
        // With 4 columns and g of 30, image 5 goes to column 1 of row 1, at (30, 30).
        painter.drawImage((i % columns) * g, (i / columns) * g, cell);
    }
    painter.end();
    sheet.setDevicePixelRatio(dpr);
    return sheet;
}

// The rectangle is in device pixels, and the copy keeps the sheet's ratio, so the cell draws at
// its logical size. A null sheet gives a null cell.
QImage cellOf(const QImage &sheet, int column, int row, int g)
{
    return sheet.copy(QRect(column * g, row * g, g, g));
}

// Size 15 at ratio 1.5 gives 22.5, rounded to 23. Composing a sheet and cutting from it must both
// use this value, or the cuts drift into neighbouring cells.
int cellPixels(int size, double dpr)
{
    return qRound(size * dpr);
}

// The index found serves as the column in a status sheet, because those sheets are composed in the
// same all() order; -1 means the value has no cell.
template <typename Value, typename Container>
int positionIn(const Container &values, const Value &value)
{
    int i = 0;
    for (const auto &v : values) {
        if (v == value)
            return i;
        ++i;
    }
    return -1;
}

} // namespace

// Leaves m_liveImage null, which is what sends createAvatarImage to the stored picture.
DrawUserPictureTask::DrawUserPictureTask(qint64 feederId, const QString &displayName, const UserPicture &userPicture,
                                         const DrawUserPictureTaskOptions &options,
                                         const UserPictureFeederSharedCaches &caches)
    : m_feederId(feederId)
    , m_displayName(displayName)
    , m_userPicture(userPicture)
    , m_options(options)
    , m_caches(caches)
{
    // The pool deletes the task after run, so the caller must not touch the pointer once the task
    // is started.
    setAutoDelete(true);
    // Comes after the members are set, because the registry reads feederId() from the task.
    DrawUserPictureTaskRegistry::global()->onTaskCreated(this);
}

// Leaves m_userPicture default-built; it is read only if the live image turns out to be null.
DrawUserPictureTask::DrawUserPictureTask(qint64 feederId, const QString &displayName, const QImage &liveImage,
                                         const DrawUserPictureTaskOptions &options,
                                         const UserPictureFeederSharedCaches &caches)
    : m_feederId(feederId)
    , m_displayName(displayName)
    , m_liveImage(liveImage)
    , m_options(options)
    , m_caches(caches)
{
    setAutoDelete(true);
    DrawUserPictureTaskRegistry::global()->onTaskCreated(this);
}

DrawUserPictureTask::~DrawUserPictureTask()
{
    DrawUserPictureTaskRegistry::global()->onTaskIsAboutToBeDestroyed(this);
}

void DrawUserPictureTask::run()
{
    // The flag is read only here: a task cancelled later still draws to the end and emits done, so
    // the receiver has to put late results in order itself.
    if (m_isCancelled)
        return;
    ExecutionMonitor::execute([this] { runMonitored(); });
}

void DrawUserPictureTask::runMonitored()
{
    // A null image is emitted as well, so the receiver also learns that there is nothing to show.
    emit done(createImage());
}

QImage DrawUserPictureTask::createImage() const
{
    const UserPictureOptions &options = m_options.m_options;
    const DpiInfo &dpiInfo = m_options.m_dpiInfo;
    const double dpr = dpiInfo.m_devicePixelRatio;
    const int padding = static_cast<int>(dpiInfo.dipToLogicalX(options.m_paddingInDip));
    // Contents of 100 x 100 with a padding of 4 leave 92 x 92 for the avatar.
    const QSize avatarSize(m_options.m_size.width() - 2 * padding, m_options.m_size.height() - 2 * padding);
    if (avatarSize.width() <= 0 || avatarSize.height() <= 0)
        return QImage();

    QImage picture = createAvatarImage(avatarSize);
    if (picture.isNull())
        return picture;
    // The radius is passed in device pixels: 8 logical pixels at ratio 1.5 become 12.
    if (options.m_cornerRadiusInDip > 0)
        picture = ImageUtil::roundedImage(picture, dpiInfo.dipToLogicalX(options.m_cornerRadiusInDip) * dpr);
    if (padding > 0) {
        // The margins are counted in device pixels, so the ratio is 1 while they are added. An
        // avatar 138 pixels wide with padding 4 at ratio 1.5 becomes 138 + 2 * 6 = 150, which is
        // 100 logical pixels.
        picture.setDevicePixelRatio(1);
        picture = ImageUtil::addMargins(picture, qRound(padding * dpr));
        picture.setDevicePixelRatio(dpr);
    }
    // Gives the overlays one format with alpha to blend on, whichever of the steps above ran.
    if (picture.format() != QImage::Format_ARGB32_Premultiplied)
        picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);

    // Where overlays meet on a small picture, the later ones lie over the earlier ones.
    if (options.m_isUserDisplayNameVisible)
        addUserName(&picture);
    if (options.m_isUserIntercomSummaryVisible)
        addIntercomStatus(&picture);
    if (options.m_isUserPingScoresVisible)
        addPingScores(&picture);
    if (options.m_isUserPresenceStatusIndicatorVisible || options.m_isUserRoleIndicatorVisible)
        addStatusIcons(&picture);
    return picture;
}

// Tries the live image, the cached decoded picture, the stored data and finally the placeholder.
// Live images and placeholders stay out of decodedPictures: the first image stored for a user
// stays there, so they would hide the real picture.
QImage DrawUserPictureTask::createAvatarImage(const QSize &avatarSize) const
{
    const double dpr = m_options.m_dpiInfo.m_devicePixelRatio;
    const QSize pixelSize(qRound(avatarSize.width() * dpr), qRound(avatarSize.height() * dpr));
    QImage avatar;
    if (!m_liveImage.isNull()) {
        avatar = ImageUtil::clippedAndScaledToFit(m_liveImage, pixelSize);
        avatar.setDevicePixelRatio(dpr);
        return avatar;
    }

    QImage decoded = m_caches->decodedPictures.image(m_options.m_userId);
    if (decoded.isNull()) {
        decoded = ViewUtil::decodePicture(m_userPicture.imageData());
        if (decoded.isNull()) {
            // The placeholder is a square on the shorter side: 92 x 60 at ratio 1.5 gives 90 x 90
            // pixels.
            const int side = qRound(qMin(avatarSize.width(), avatarSize.height()) * dpr);
            avatar = UserPicturePlaceholderDrawer::draw(m_displayName, QSize(side, side));
            avatar.setDevicePixelRatio(dpr);
            return avatar;
        }
        // The cache is keyed by user alone, so it holds one copy of limited size that serves
        // avatars of differing sizes, rather than one scaled to pixelSize.
        const int maxSide = UserPictureFeederCaches::MaxDecodedPictureSide;
        if (decoded.width() > maxSide || decoded.height() > maxSide)
            decoded = decoded.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        m_caches->decodedPictures.insertImage(m_options.m_userId, decoded);
    }
    avatar = ImageUtil::clippedAndScaledToFit(decoded, pixelSize);
    avatar.setDevicePixelRatio(dpr);
    return avatar;
}

// The height is in device pixels and is divided by the ratio first: 90 pixels at 1.5 are 60
// logical, a fifth of which is 12. Tiny pictures round down to 0, which callers must expect.
int DrawUserPictureTask::indicatorSize(const QImage &picture) const
{
    const double dpr = m_options.m_dpiInfo.m_devicePixelRatio;
    return qMin(m_options.m_dpiInfo.dipToLogicalX(20), qRound(picture.height() / dpr / 5));
}

void DrawUserPictureTask::addUserName(QImage *picture) const
{
    const double dpr = m_options.m_dpiInfo.m_devicePixelRatio;
    // In device pixels. A picture 150 high at ratio 1.5 allows 25 by its height, but 16 logical
    // pixels make 24, so 24 is taken.
    const int captionHeight = qMin(qRound(m_options.m_dpiInfo.dipToLogicalX(16) * dpr), qRound(picture->height() / 6.0));
    QImage caption = CaptionCache::global()->captionImage(m_displayName, QSize(picture->width(), captionHeight));
    if (caption.isNull())
        return;
    caption.setDevicePixelRatio(dpr);
    QPainter painter(picture);
    // The painter works in logical pixels: (150 - 24) / 1.5 = 84. Rounding down moves a fractional
    // place up, so the caption's bottom edge is not cut off.
    painter.drawImage(QPointF(0, std::floor((picture->height() - caption.height()) / dpr)), caption);
}

void DrawUserPictureTask::addIntercomStatus(QImage *picture) const
{
    const double dpr = m_options.m_dpiInfo.m_devicePixelRatio;
    const int size = indicatorSize(*picture);
    if (size <= 0)
        return;
    const int g = cellPixels(size, dpr);
    const QImage sheet = intercomIndicatorsImage(size);
    if (sheet.isNull())
        return;
    // The user's own icons come from the coloured row, other users' from the dark one.
    const int row = m_options.m_userId == m_options.m_myUserId ? 0 : 1;
    const UserIntercomSummary &summary = m_options.m_userIntercomSummary;
    // The order of the sets has to match the sheet's columns.
    const FlatSet<long long> *sets[] = {&summary.roomIdsToReceiveAudioFrom(), &summary.roomIdsToStreamAudioTo(),
                                        &summary.roomIdsToReceiveCameraFrom(), &summary.roomIdsToStreamCameraTo()};
    QPainter painter(picture);
    int x = 0;
    for (int column = 0; column < 4; ++column) {
        if (!sets[column]->contains(m_options.m_roomId))
            continue;
        painter.drawImage(QPointF(x, 0), cellOf(sheet, column, row, g));
        // Moves on only after a drawn icon, so columns 1 and 3 alone appear side by side at 0 and
        // size.
        x += size;
    }
}

void DrawUserPictureTask::addPingScores(QImage *picture) const
{
    const double dpr = m_options.m_dpiInfo.m_devicePixelRatio;
    const int size = indicatorSize(*picture);
    const QImage chart = pingScoresImage(QSize(size, size / 2));
    if (chart.isNull())
        return;
    QPainter painter(picture);
    // Flush with the right edge: a picture 100 logical pixels wide and a size of 20 give x = 80.
    painter.drawImage(QPointF(qRound(picture->width() / dpr) - size, 0), chart);
}

// Lays the tags from the bottom right corner leftwards: status, then moderator, then admin. A
// configured icon size takes precedence over the default.
void DrawUserPictureTask::addStatusIcons(QImage *picture) const
{
    const UserPictureOptions &options = m_options.m_options;
    const double dpr = m_options.m_dpiInfo.m_devicePixelRatio;
    const int size = options.m_statusIconSizeInDip > 0
                         ? static_cast<int>(m_options.m_dpiInfo.dipToLogicalX(options.m_statusIconSizeInDip))
                         : indicatorSize(*picture);
    if (size <= 0)
        return;
    const int g = cellPixels(size, dpr);
    int y = qRound(picture->height() / dpr) - size;
    // Lifts the tags for the caption: height 100 and size 20 give 80, then 80 - 15 = 65.
    if (options.m_isUserDisplayNameVisible)
        y -= qRound(0.75 * size);
    int x = qRound(picture->width() / dpr) - size;

    QPainter painter(picture);
    if (options.m_isUserPresenceStatusIndicatorVisible) {
        QImage cell;
        // A user status other than Active takes the place of the presence status.
        if (m_options.m_userStatus != UserStatus::Active) {
            const int index = positionIn(UserStatus::all(), m_options.m_userStatus);
            if (index >= 0)
                cell = cellOf(userStatusesImage(size), index, 0, g);
        } else {
            const int index = positionIn(PresenceStatus::all(), m_options.m_presenceStatus);
            if (index >= 0)
                cell = cellOf(presenceStatusesImage(size), index, 0, g);
        }
        if (!cell.isNull())
            painter.drawImage(QPointF(x, y), cell);
        // Moves on even when no status cell was found, so the role tags keep their place.
        x -= size;
    }
    if (options.m_isUserRoleIndicatorVisible && (m_options.m_isAdmin || m_options.m_isModerator)) {
        const QImage roles = userRolesImage(size);
        if (m_options.m_isModerator) {
            painter.drawImage(QPointF(x, y), cellOf(roles, 1, 0, g));
            x -= size;
        }
        if (m_options.m_isAdmin)
            painter.drawImage(QPointF(x, y), cellOf(roles, 0, 0, g));
    }
}

// Like the other sheet getters, looks in the cache and composes on a miss. Two tasks may miss
// together and both compose; the cache keeps the first sheet, and each task draws with its own.
QImage DrawUserPictureTask::intercomIndicatorsImage(int size) const
{
    const double dpr = m_options.m_dpiInfo.m_devicePixelRatio;
    const SquareIndicatorCacheKey key(size, dpr);
    QImage sheet = m_caches->intercomIndicators.image(key);
    if (!sheet.isNull())
        return sheet;
    // Coloured icons in the first row, dark ones in the second.
    const QList<QImage> icons = UserIntercomSummaryDrawer::createAllIcons(size, dpr);
    QList<QImage> cells(8);
    for (int k = 0; k < 4; ++k) {
        // Icons 0, 2, 4 and 6 fill the first row and 1, 3, 5 and 7 the second. A list that is too
        // short yields null images, which leave blank cells.
        cells[k] = icons.value(2 * k);
        cells[4 + k] = icons.value(2 * k + 1);
    }
    sheet = composeSheet(cells, 4, 2, cellPixels(size, dpr), dpr);
    m_caches->intercomIndicators.insertImage(key, sheet);
    return sheet;
}

QImage DrawUserPictureTask::userStatusesImage(int size) const
{
    const double dpr = m_options.m_dpiInfo.m_devicePixelRatio;
    const SquareIndicatorCacheKey key(size, dpr);
    QImage sheet = m_caches->userStatuses.image(key);
    if (!sheet.isNull())
        return sheet;
    QList<QImage> cells;
    for (const UserStatus status : UserStatus::all())
        cells.append(UserPresenceIndicatorDrawer::createImage(status, size, dpr));
    sheet = composeSheet(cells, cells.size(), 1, cellPixels(size, dpr), dpr);
    m_caches->userStatuses.insertImage(key, sheet);
    return sheet;
}

QImage DrawUserPictureTask::presenceStatusesImage(int size) const
{
    const double dpr = m_options.m_dpiInfo.m_devicePixelRatio;
    const SquareIndicatorCacheKey key(size, dpr);
    QImage sheet = m_caches->presenceStatuses.image(key);
    if (!sheet.isNull())
        return sheet;
    QList<QImage> cells;
    for (const PresenceStatus status : PresenceStatus::all())
        cells.append(UserPresenceIndicatorDrawer::createImage(status, size, dpr));
    sheet = composeSheet(cells, cells.size(), 1, cellPixels(size, dpr), dpr);
    m_caches->presenceStatuses.insertImage(key, sheet);
    return sheet;
}

QImage DrawUserPictureTask::userRolesImage(int size) const
{
    const double dpr = m_options.m_dpiInfo.m_devicePixelRatio;
    const SquareIndicatorCacheKey key(size, dpr);
    QImage sheet = m_caches->userRoles.image(key);
    if (!sheet.isNull())
        return sheet;
    // Admin is column 0 and moderator column 1, as addStatusIcons expects.
    sheet = composeSheet({AdminRoleIndicatorDrawer().createImage(size, dpr),
                          ModeratorRoleIndicatorDrawer().createImage(size, dpr)},
                         2, 1, cellPixels(size, dpr), dpr);
    m_caches->userRoles.insertImage(key, sheet);
    return sheet;
}

QImage DrawUserPictureTask::pingScoresImage(const QSize &size) const
{
    const double dpr = m_options.m_dpiInfo.m_devicePixelRatio;
    // The key holds no ping times, so a stored chart keeps being found until the feeder removes it
    // when new times arrive.
    const PingScoresIndicatorCacheKey key(size, dpr, m_options.m_userId);
    QImage chart = m_caches->pingScores.image(key);
    if (!chart.isNull())
        return chart;
    chart = PingScoresIndicatorDrawer(m_options.m_pingTimes).createImage(size, dpr);
    m_caches->pingScores.insertImage(key, chart);
    return chart;
}

} // namespace user_picture_feeder_impl
