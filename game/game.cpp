/*
 * Turns deals, drops and feedback pauses into changes of one shared state: Grids, GameObjects and
 * the phase. A deal fills GameObjects, and a drop writes to Grids alone, so whether an item is
 * still in the row is worked out from Grids at each question. Drop asks Takes first and, once the
 * board is full, stores the verdict that EndFeedback later reads. The caller's order is Deal,
 * drops until BoardFull, EndFeedback (twice when the congratulation comes between), Deal of the
 * level it names, then Resume.
 */
#include "game.h"

#include "catalogue.h"
#include "random.h"

#include <algorithm>

// Leaves the phase and the last verdict as they are, so after a feedback the game takes drops
// again only once Resume is called.
TDeal TGame::Deal(std::int32_t levelNum)
{
    keys::EndHold(KeyState);
    Grids.Clear();
    LevelNum = levelNum;
    if (const TLevelInfo *level = LevelInfo(levelNum)) {
        GridsCount = level->GridsCount;
        GridColsNum = level->GridColsNum;
        SortPropertyNum = level->SortPropertyNum;
    }
    TDeal deal;
    // Only a level of the table can be dealt; before the first one there is
    // no sort property in play, so nothing is dealt.
    if (GridsCount < 1)
        return deal;
    deal.Dealt = true;

    TStrings PropValues = rules::SelectPropValuesDistinct(SortPropertyNum);
    RandomStrings(PropValues);
    // One value per grid is kept from the shuffled list; the min stops resize from padding the
    // list with empty strings when there are fewer values than grids.
    PropValues.resize(std::min<size_t>(PropValues.size(), static_cast<size_t>(GridsCount)));
    const TIndexes ItemsSubBase = rules::SelectByPropValues(SortPropertyNum, PropValues);

    const auto candidates = static_cast<std::uint32_t>(ItemsSubBase.size());
    // A whole draw is thrown away when its values do not match the grids in number: with 3 grids,
    // items showing just 2 values are drawn anew.
    do {
        GameObjects.clear();
        TDraw &draw = deal.Draws.emplace_back();
        for (std::int32_t i = 0; i < ItemsInMenuCount; ++i) {
            std::uint32_t position;
            // An item already in this draw is drawn again, and the rejected position is not
            // recorded. The loop needs at least ItemsInMenuCount different candidates to come to
            // an end.
            do {
                position = platform::Random(candidates);
            } while (rules::MenuItemIndex(GameObjects, ItemsSubBase[position]) >= 0);
            AddObject(ItemsSubBase[position]);
            draw.push_back({ItemsSubBase[position], position});
        }
    } while (rules::DifPropValues(GameObjects, SortPropertyNum) != GridsCount);
    return deal;
}

void TGame::AddObject(std::int32_t ONum)
{
    GameObjects.push_back(GameObjectsBase[ONum]);
}

// Items are told apart by catalogue number, which works because a deal holds no item twice. A
// position outside the dealt list gives the same answer as an item in the row, so Takes checks the
// range itself.
TItemCoord TGame::PlaceOf(std::int32_t item) const
{
    if (item < 0 || item >= static_cast<std::int32_t>(GameObjects.size()))
        return {};
    const std::int32_t index = GameObjects[size_t(item)].Index;
    for (std::int32_t g = 1; g <= MaxGridsCount; ++g)
        for (std::int32_t c = 0; c < MaxGridColsNum; ++c)
            for (std::int32_t r = 0; r < GridRowsNum; ++r)
                if (Grids.Cell(g, c, r) == index)
                    return {g, c, r};
    return {};
}

TIndexes TGame::InRow() const
{
    TIndexes row;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(GameObjects.size()); ++i) {
        if (!Placed(i))
            row.push_back(i);
    }
    return row;
}

std::int32_t TGame::ItemsInGrids() const
{
    return rules::ItemsInGrids(Grids, GridColsNum);
}

bool TGame::Takes(std::int32_t item, const TItemCoord &cell) const
{
    const bool inLevel = cell.GridNum >= 1 && cell.GridNum <= GridsCount && cell.Col >= 0
        && cell.Col < GridColsNum && cell.Row >= 0 && cell.Row < GridRowsNum;
    // The order matters: inLevel is tested before TakesPicture, which reads the cell and by itself
    // rules out only grid -1.
    return m_phase == TGamePhase::Playing && item >= 0
        && item < static_cast<std::int32_t>(GameObjects.size()) && !Placed(item) && inLevel
        && board::TakesPicture(Grids, cell);
}

TDropResult TGame::Drop(std::int32_t item, const TItemCoord &cell)
{
    if (!Takes(item, cell))
        return TDropResult::Refused;
    Grids.Cell(cell) = GameObjects[size_t(item)].Index;
    if (ItemsInGrids() != static_cast<std::int32_t>(GameObjects.size()))
        return TDropResult::Placed;

    // The verdict is completed before setPhase, because PhaseChanged runs inside that call, before
    // Drop returns, and may ask for it.
    m_verdict.Correct = rules::CheckResult(Grids, GridsCount, GridColsNum, SortPropertyNum);
    m_verdict.WrongCells = m_verdict.Correct
        ? std::vector<TItemCoord>{}
        : rules::WrongCells(Grids, GridsCount, GridColsNum, SortPropertyNum);
    m_verdict.Next = levels::NextLevel(LevelNum, m_verdict.Correct, Levels);
    setPhase(TGamePhase::Feedback);
    return TDropResult::BoardFull;
}

THint TGame::Hint() const
{
    if (m_phase != TGamePhase::Playing)
        return {};
    const auto slot = size_t(SortPropertyNum);
    // The first free cell of a grid of the level, or none.
    const auto freeCell = [this](std::int32_t g) -> TItemCoord {
        for (std::int32_t c = 0; c < GridColsNum; ++c)
            for (std::int32_t r = 0; r < GridRowsNum; ++r)
                if (Grids.Cell(g, c, r) == EmptyCell)
                    return {g, c, r};
        return {};
    };
    // Whether a grid holds a picture of the value, or, for no value, any.
    const auto holds = [this, slot](std::int32_t g, const QString *value) {
        bool found = false;
        for (std::int32_t c = 0; c < GridColsNum; ++c)
            for (std::int32_t r = 0; r < GridRowsNum; ++r) {
                const std::int32_t n = Grids.Cell(g, c, r);
                found = found
                    || (n != EmptyCell
                        && (!value || GameObjectsBase[n].Properties.at(slot).Value == *value));
            }
        return found;
    };
    for (const std::int32_t item : InRow()) {
        const QString &value = GameObjects[size_t(item)].Properties.at(slot).Value;
        std::int32_t grid = 0;
        // With black in grid 1 and grid 2 empty, a black item gets grid 1 here; a white one finds
        // no match and gets grid 2 from the next loop, which is skipped once a grid is set.
        for (std::int32_t g = 1; g <= GridsCount && grid == 0; ++g)
            if (holds(g, &value))
                grid = g;
        for (std::int32_t g = 1; g <= GridsCount && grid == 0; ++g)
            if (!holds(g, nullptr))
                grid = g;
        if (grid == 0)
            continue;
        if (const TItemCoord cell = freeCell(grid); cell.GridNum != -1)
            return {item, cell};
    }
    return {};
}

TFeedbackEnd TGame::EndFeedback()
{
    // The phase test lets the congratulation come once: the second call finds FinalFeedback and
    // falls through to the level stored in the verdict.
    if (m_phase == TGamePhase::Feedback && m_verdict.Next.GameCompleted) {
        setPhase(TGamePhase::FinalFeedback);
        return {true, 0, false};
    }
    return {false, m_verdict.Next.LevelNum, m_verdict.Correct};
}

void TGame::Resume()
{
    setPhase(TGamePhase::Playing);
}

// The new phase is stored before the callback, so a listener that asks Phase() sees it. Setting
// the same phase again tells nobody, and an unset callback is skipped, as calling an empty
// std::function throws.
void TGame::setPhase(TGamePhase phase)
{
    if (phase == m_phase)
        return;
    m_phase = phase;
    if (PhaseChanged)
        PhaseChanged(phase);
}
