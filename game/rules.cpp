#include "rules.h"

#include "catalogue.h"
#include "random.h"

#include <algorithm>

namespace {

const QString &valueOf(std::int32_t catalogueNumber, std::int32_t slot)
{
    return GameObjectsBase[catalogueNumber].Properties.at(size_t(slot)).Value;
}

} // namespace

namespace rules {

bool CheckResult(const TGrids &Grids, std::int32_t GridsCount, std::int32_t GridColsNum,
                 std::int32_t SortPropertyNum)
{
    for (std::int32_t gNum = 1; gNum <= GridsCount; ++gNum) {
        QString PropValue;
        for (std::int32_t cNum = 0; cNum < GridColsNum; ++cNum) {
            for (std::int32_t rNum = 0; rNum < GridRowsNum; ++rNum) {
                const std::int32_t ItemIndex = Grids.Cell(gNum, cNum, rNum);
                if (ItemIndex == EmptyCell)
                    continue;
                const QString &value = valueOf(ItemIndex, SortPropertyNum);
                if (PropValue.isEmpty())
                    PropValue = value;
                else if (value != PropValue)
                    return false;
            }
        }
    }
    return true;
}

std::int32_t ItemsInGrids(const TGrids &Grids, std::int32_t GridColsNum)
{
    std::int32_t count = 0;
    for (std::int32_t g = 1; g <= MaxGridsCount; ++g) {
        for (std::int32_t c = 0; c < GridColsNum; ++c) {
            for (std::int32_t r = 0; r < GridRowsNum; ++r) {
                if (Grids.Cell(g, c, r) >= 0)
                    ++count;
            }
        }
    }
    return count;
}

TStrings SelectPropValuesDistinct(std::int32_t PropIndex)
{
    TStrings Values;
    for (std::int32_t n = 1; n <= ItemsInBaseCount; ++n) {
        const QString &AddingValue = valueOf(n, PropIndex);
        if (std::find(Values.begin(), Values.end(), AddingValue) == Values.end())
            Values.push_back(AddingValue);
    }
    return Values;
}

TIndexes SelectByPropValues(std::int32_t PropNum, const TStrings &PropValues)
{
    TIndexes Indexes;
    for (std::int32_t n = 1; n <= ItemsInBaseCount; ++n) {
        for (const QString &value : PropValues) {
            if (valueOf(n, PropNum) == value)
                Indexes.push_back(n);
        }
    }
    return Indexes;
}

std::int32_t DifPropValues(const TGameObjects &GameObjects, std::int32_t PropertyNum)
{
    TStrings Values;
    for (const TGameObject &object : GameObjects) {
        const QString &value = object.Properties.at(size_t(PropertyNum)).Value;
        if (std::find(Values.begin(), Values.end(), value) == Values.end())
            Values.push_back(value);
    }
    return static_cast<std::int32_t>(Values.size());
}

std::int32_t MenuItemIndex(const TGameObjects &GameObjects, std::int32_t bi)
{
    for (size_t i = 0; i < GameObjects.size(); ++i) {
        if (GameObjects[i].Index == bi)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

TNextLevel NextLevel(std::int32_t LevelNum, bool Correct)
{
    if (!Correct)
        return {LevelNum, false};
    if (LevelNum >= LastLevelNum)
        return {1, true};
    return {LevelNum + 1, false};
}

} // namespace rules

void RandomStrings(TStrings &TheArray)
{
    const auto length = static_cast<std::uint32_t>(TheArray.size());
    const TStrings OldArray = TheArray;
    std::vector<bool> Flags(length, false);
    for (std::uint32_t k = 0; k < length; ++k) {
        std::uint32_t NewIndex;
        do {
            NewIndex = platform::Random(length);
        } while (Flags[NewIndex]);
        TheArray[NewIndex] = OldArray[k];
        Flags[NewIndex] = true;
    }
}
