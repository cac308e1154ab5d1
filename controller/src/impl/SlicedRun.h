#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace controller_impl {

// Work cut into pieces: from the next event-loop turn on, a turn runs pieces while the
// next one, as long as the longest so far, still ends within TurnBudgetMs (one piece at
// least), the rest on the turns after, so that storing a large answer leaves the
// interface its frames; then the end runs once. The run belongs to its owner:
// when the owner goes first, the pieces left and the end are dropped.
class SlicedRun : public QObject
{
public:
    static constexpr qint64 TurnBudgetMs = 6;

    // `piece` does one piece and tells whether pieces are left.
    static void start(QObject *owner, std::function<bool()> piece, std::function<void()> end);

private:
    SlicedRun(QObject *owner, std::function<bool()> piece, std::function<void()> end);

    void runTurn();

    std::function<bool()> m_piece;
    std::function<void()> m_end;
    QTimer m_timer;
    qint64 m_longestPieceNanos = 0;
};

} // namespace controller_impl
