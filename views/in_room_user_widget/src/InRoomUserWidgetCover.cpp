/*
 * Answers the name and grid size of a cover from one table indexed by its value. Name, rows and
 * columns go through the same bounds-checked lookup, and each supplies its own fallback when that
 * returns null.
 */
#include "InRoomUserWidgetCover.h"

#include <QDebug>
#include <QRandomGenerator>

namespace {

struct CoverSize
{
    const char *name;
    int rows;
    int columns;
};

// Indexed by the value's number.
constexpr CoverSize CoverSizes[] = {
    {"Landscape", 4, 6},
    {"SquareLarge", 2, 2},
    {"SquareMedium", 1, 1},
};

// Returns null and logs for a value outside the table; 7 has no row, so it ends up named "7" and
// sized 1 by 1.
const CoverSize *coverSize(int value)
{
    if (value < 0 || value >= int(std::size(CoverSizes))) {
        qCritical().noquote() << "Unexpected m_value:" << value;
        return nullptr;
    }
    return &CoverSizes[value];
}

} // namespace

QString InRoomUserWidgetCover::name() const
{
    const CoverSize *size = coverSize(m_value);
    return size ? QString::fromLatin1(size->name) : QString::number(int(m_value));
}

int InRoomUserWidgetCover::rowCount() const
{
    const CoverSize *size = coverSize(m_value);
    return size ? size->rows : 1;
}

int InRoomUserWidgetCover::columnCount() const
{
    const CoverSize *size = coverSize(m_value);
    return size ? size->columns : 1;
}

const FlatSet<InRoomUserWidgetCover> &InRoomUserWidgetCover::all()
{
    static const FlatSet<InRoomUserWidgetCover> covers{Landscape, SquareLarge, SquareMedium};
    return covers;
}

InRoomUserWidgetCover InRoomUserWidgetCover::nextRandom()
{
    const FlatSet<InRoomUserWidgetCover> &covers = all();
    // bounded excludes its upper limit, so three covers give an index from 0 to 2.
    return covers.values().at(QRandomGenerator::global()->bounded(int(covers.size())));
}
