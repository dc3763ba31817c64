// The catalogue of the 21 items and the table of the eight levels.
#pragma once

#include "types.h"
#include "words.h"

// The catalogue, numbered 1 to ItemsInBaseCount.
struct TGameObjectsBase
{
    const TGameObject &operator[](std::int32_t index) const;
};
extern const TGameObjectsBase GameObjectsBase;

// The item's name as a screen reader speaks it, e.g. "большой черный кот"
// (words::PictureNames).
QString ItemSpokenName(std::int32_t index);
// The same name in the accusative, as the help's hint says it after
// "перетащи", e.g. "большого черного кота" (words::PictureAccusatives).
QString ItemAccusativeName(std::int32_t index);

// One row of the level table.
struct TLevelInfo
{
    std::int32_t GridsCount;
    std::int32_t GridColsNum;
    std::int32_t SortPropertyNum;
    words::TWord TitleSuffix; // follows the level's number in its title
};
// The row of a level from 1 to LastLevelNum, or nullptr.
const TLevelInfo *LevelInfo(std::int32_t levelNum);
