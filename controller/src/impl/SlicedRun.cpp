#include "impl/SlicedRun.h"

#include <QElapsedTimer>
#include <QPointer>

#include <algorithm>

namespace controller_impl {

void SlicedRun::start(QObject *owner, std::function<bool()> piece, std::function<void()> end)
{
    new SlicedRun(owner, std::move(piece), std::move(end));
}

SlicedRun::SlicedRun(QObject *owner, std::function<bool()> piece, std::function<void()> end)
    : QObject(owner)
    , m_piece(std::move(piece))
    , m_end(std::move(end))
{
    // A zero timer fires once per turn of the loop, after what the turn brought.
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &SlicedRun::runTurn);
    m_timer.start();
}

void SlicedRun::runTurn()
{
    QElapsedTimer clock;
    clock.start();
    bool hasMore = true;
    qint64 elapsed = 0;
    const QPointer<SlicedRun> self(this);
    do {
        // A copy: what the piece holds lives on when the piece deletes the owner.
        const std::function<bool()> piece = m_piece;
        hasMore = piece();
        if (!self)
            return;
        const qint64 now = clock.nsecsElapsed();
        m_longestPieceNanos = std::max(m_longestPieceNanos, now - elapsed);
        elapsed = now;
    } while (hasMore && elapsed + m_longestPieceNanos <= TurnBudgetMs * 1000000);
    if (hasMore) {
        m_timer.start();
        return;
    }
    // The end may start another run on the owner, or delete the owner with this run.
    const std::function<void()> end = std::move(m_end);
    deleteLater();
    end();
}

} // namespace controller_impl
