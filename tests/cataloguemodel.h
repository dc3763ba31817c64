// The catalogue as the tests know it: the 21 pictures with their file names,
// sizes and colours, numbered from 1 as the game numbers them. Written from
// the game's description and kept apart from the game's code on purpose:
// the models of the tests (tst_monkey's board, tst_randomdraws' draws) check
// the game against it, so where the two disagree, one of them is wrong.
#pragma once

#include <array>
#include <cstddef>

namespace testmodel {

constexpr int CatalogueSize = 21;

struct CatalogueItem
{
    const char *file;
    const char *size;
    const char *colour;
};

inline constexpr std::array<CatalogueItem, CatalogueSize> Catalogue{{
    {"cat_100_black.png", "большой", "черный"},
    {"cat_60_black.png", "средний", "черный"},
    {"cat_40_black.png", "маленький", "черный"},
    {"hat_100_green.png", "большой", "зеленый"},
    {"hat_60_green.png", "средний", "зеленый"},
    {"hat_40_green.png", "маленький", "зеленый"},
    {"key_100_black.png", "большой", "черный"},
    {"key_60_black.png", "средний", "черный"},
    {"key_40_black.png", "маленький", "черный"},
    {"key_100_yellow.png", "большой", "желтый"},
    {"key_60_yellow.png", "средний", "желтый"},
    {"key_40_yellow.png", "маленький", "желтый"},
    {"watermelon_100_green.png", "большой", "зеленый"},
    {"watermelon_60_green.png", "средний", "зеленый"},
    {"watermelon_40_green.png", "маленький", "зеленый"},
    {"banana_100.png", "большой", "желтый"},
    {"banana_60.png", "средний", "желтый"},
    {"banana_40.png", "маленький", "желтый"},
    {"frog_100_green.png", "большой", "зеленый"},
    {"frog_60_green.png", "средний", "зеленый"},
    {"frog_40_green.png", "маленький", "зеленый"},
}};

// The picture of a catalogue number, 1 to CatalogueSize.
inline const CatalogueItem &catalogueItem(int number)
{
    return Catalogue.at(std::size_t(number - 1));
}

} // namespace testmodel
