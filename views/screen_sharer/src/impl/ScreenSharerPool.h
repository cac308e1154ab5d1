#pragma once

#include <QList>
#include <QObject>

class ModelEvent;
class ViewContext;

namespace screen_sharer_impl {

class ScreenSharer;

// Keeps exactly one sharer for each room whose screen-sharing flag is set: creates it when
// the flag is set, deletes it when the flag is cleared, and clears the flag when a sharer
// ends by itself.
class ScreenSharerPool : public QObject
{
    Q_OBJECT

public:
    // The view context's pool, created as its child on first use.
    static ScreenSharerPool *instance(ViewContext *viewContext);
    ~ScreenSharerPool() override;

    ScreenSharer *findScreenSharerByRoomId(qint64 roomId) const;
    const QList<ScreenSharer *> &screenSharers() const { return m_screenSharers; }

private:
    explicit ScreenSharerPool(ViewContext *viewContext);

    void onModelEvent(const ModelEvent &event);
    void onScreenSharerIsAboutToBeDestroyed(ScreenSharer *sharer);
    void deleteAllSharers();

    ViewContext *m_viewContext;
    QList<ScreenSharer *> m_screenSharers;
};

} // namespace screen_sharer_impl
