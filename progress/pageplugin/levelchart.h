// The chart of the page «Успехи»: per level, the passes at the first try
// and the tries of the days shown, added up. Two makings of it, one chosen
// when the module is built (progress/CMakeLists.txt): with Qt Charts
// (levelchart_qtcharts.cpp) or, where the Qt has no Qt Charts, painted by
// the module itself (paintedchart.h).
#pragma once

#include <array>

class QWidget;

inline constexpr int LevelsCount = 8;

// One count per level, level 1 first.
using TLevelCounts = std::array<int, LevelsCount>;

namespace levelchart {

// An empty chart, named "ProgressChart" and with its accessible name.
QWidget *New(QWidget *parent);

// Shows the counts on a chart that New made.
void Show(QWidget *chart, const TLevelCounts &firstTry, const TLevelCounts &tries);

} // namespace levelchart
