// The 21 items the game can deal and the table of the eight levels.
#include "catalogue.h"

namespace {

// Builds one entry of the catalogue. The texts are decoded as UTF-8, so this file must be saved in
// that encoding for the Russian words to come out right. Each property is a pair of its name and
// its value, stored at the place its ptSize or ptColor constant gives.
TGameObject item(std::int32_t index, const char *fileName, const char *size, const char *color)
{
    TGameObject o;
    o.Index = index;
    o.FileName = QString::fromUtf8(fileName);
    o.Properties[ptSize] = {QStringLiteral("размер"), QString::fromUtf8(size)};
    o.Properties[ptColor] = {QStringLiteral("цвет"), QString::fromUtf8(color)};
    return o;
}

// One spelling of each value for the whole table, so that items of the same size or colour carry
// equal texts.
const char *const Big = "большой";
const char *const Medium = "средний";
const char *const Small = "маленький";
const char *const Black = "черный";
const char *const Green = "зеленый";
const char *const Yellow = "желтый";

// The table is built on the first call and kept until the program ends, so a caller that runs
// during static initialisation still finds it complete.
const std::array<TGameObject, ItemsInBaseCount> &catalogue()
{
    // The order is part of the contract: lookups go by place, so the item numbered 7 must stand
    // seventh. A new item belongs at the end, with its name and its accusative at the same place
    // in the word tables.
    static const std::array<TGameObject, ItemsInBaseCount> items{
        item(1, "cat_100_black.png", Big, Black),
        item(2, "cat_60_black.png", Medium, Black),
        item(3, "cat_40_black.png", Small, Black),
        item(4, "hat_100_green.png", Big, Green),
        item(5, "hat_60_green.png", Medium, Green),
        item(6, "hat_40_green.png", Small, Green),
        item(7, "key_100_black.png", Big, Black),
        item(8, "key_60_black.png", Medium, Black),
        item(9, "key_40_black.png", Small, Black),
        item(10, "key_100_yellow.png", Big, Yellow),
        item(11, "key_60_yellow.png", Medium, Yellow),
        item(12, "key_40_yellow.png", Small, Yellow),
        item(13, "watermelon_100_green.png", Big, Green),
        item(14, "watermelon_60_green.png", Medium, Green),
        item(15, "watermelon_40_green.png", Small, Green),
        item(16, "banana_100.png", Big, Yellow),
        item(17, "banana_60.png", Medium, Yellow),
        item(18, "banana_40.png", Small, Yellow),
        item(19, "frog_100_green.png", Big, Green),
        item(20, "frog_60_green.png", Medium, Green),
        item(21, "frog_40_green.png", Small, Green),
    };
    return items;
}

constexpr words::TWord ByColor = words::TitleByColour;
constexpr words::TWord BySize = words::TitleBySize;

// Level n stands at place n - 1. Levels 1 to 4 go by colour and 5 to 8 by size; in each half the
// first two levels have 2, 3 and the next two 3, 2.
constexpr std::array<TLevelInfo, LastLevelNum> Levels{{
    {2, 3, ptColor, ByColor},
    {2, 3, ptColor, ByColor},
    {3, 2, ptColor, ByColor},
    {3, 2, ptColor, ByColor},
    {2, 3, ptSize, BySize},
    {2, 3, ptSize, BySize},
    {3, 2, ptSize, BySize},
    {3, 2, ptSize, BySize},
}};

} // namespace

const TGameObjectsBase GameObjectsBase;

// Stops the build when a picture is added without its words, which would otherwise show only as an
// exception from the lookups below. Only the number is checked, not the order.
static_assert(words::PictureNames.size() == ItemsInBaseCount, "one name for every picture");
static_assert(words::PictureAccusatives.size() == ItemsInBaseCount, "one accusative for every picture");

// Takes the item's number, counted from 1: item 21 reads entry 20, while 0 or 22 makes at() throw.
QString ItemSpokenName(std::int32_t index)
{
    return words::PictureNames.at(static_cast<size_t>(index - 1)).Text();
}

QString ItemAccusativeName(std::int32_t index)
{
    return words::PictureAccusatives.at(static_cast<size_t>(index - 1)).Text();
}

// The reference stays valid for the rest of the program, as it points into the one table; a number
// outside the catalogue throws.
const TGameObject &TGameObjectsBase::operator[](std::int32_t index) const
{
    return catalogue().at(static_cast<size_t>(index - 1));
}

// Unlike the item lookups, a level outside the table gives nullptr and no exception, so a caller
// can ask for the level after the last and test the answer. The pointer leads into the constant
// table and is not to be deleted.
const TLevelInfo *LevelInfo(std::int32_t levelNum)
{
    if (levelNum < 1 || levelNum > LastLevelNum)
        return nullptr;
    return &Levels[static_cast<size_t>(levelNum - 1)];
}
