// The main window, the game's shared types and its free procedures.
#pragma once

#include "tcontrols.h"
#include "ui_umain.h"

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <vector>

// --- Shared types -----------------------------------------------------------

struct TProperty
{
    QString Name;
    QString Value;
};

enum TPropertySlot : std::int32_t { ptSize = 0, ptColor = 1, ptForm = 2 };

inline constexpr std::int32_t MaxPropertieNum = 2;
using TProperties = std::array<TProperty, MaxPropertieNum + 1>;

struct TGameObject
{
    std::int32_t Index = 0;
    TImage *Image = nullptr; // owned by the main window
    QString FileName;
    TProperties Properties;
};

using TGameObjects = std::vector<TGameObject>;
using TStrings = std::vector<QString>;
using TIndexes = std::vector<std::int32_t>;

struct TItemCoord
{
    std::int32_t GridNum = -1;
    std::int32_t Col = -1;
    std::int32_t Row = -1;
    friend bool operator==(const TItemCoord &, const TItemCoord &) = default;
};

inline constexpr std::int32_t MaxGridsCount = 3;
inline constexpr std::int32_t GridRowsNum = 3;
inline constexpr std::int32_t MaxGridColsNum = 3;

// Cells of one grid, by column and then row: a catalogue number or -1.
using TGrid = std::array<std::array<std::int32_t, GridRowsNum>, MaxGridColsNum>;

// The three grids, numbered from 1.
struct TGrids
{
    std::array<TGrid, MaxGridsCount> grids{};
    TGrid &operator[](std::int32_t gridNum) { return grids.at(static_cast<size_t>(gridNum - 1)); }
    const TGrid &operator[](std::int32_t gridNum) const
    {
        return grids.at(static_cast<size_t>(gridNum - 1));
    }
};

// --- Constants --------------------------------------------------------------

inline constexpr std::int32_t ItemsInBaseCount = 21;
inline constexpr std::int32_t ItemsInMenuCount = 6;
inline constexpr std::int32_t LastLevelNum = 8;
inline constexpr std::int32_t GamePanelDX = 10;
inline constexpr std::int32_t GamePanelDY = 70;
inline constexpr std::int32_t GameItemsDistance = 10;
inline constexpr std::int32_t GridHeight = 300;
inline constexpr std::int32_t ItemsMenuDY = 10;
inline constexpr std::int32_t ItemsMenuTop = GamePanelDY + GridHeight + ItemsMenuDY; // 380
inline constexpr std::int32_t CellHeight = 100;
inline constexpr std::int32_t GridsDistance = 10;
inline constexpr int FeedbackPauseMs = 10000;
inline constexpr bool UseDebug = true;

// The catalogue of the 21 items, numbered 1 to ItemsInBaseCount.
struct TGameObjectsBase
{
    const TGameObject &operator[](std::int32_t index) const;
};
extern const TGameObjectsBase GameObjectsBase;

// The item's name as a screen reader speaks it, e.g. "большой черный кот".
QString ItemSpokenName(std::int32_t index);

// One row of the level table.
struct TLevelInfo
{
    std::int32_t GridsCount;
    std::int32_t GridColsNum;
    std::int32_t SortPropertyNum;
    const char *TitleSuffix; // UTF-8
};
// The row of a level from 1 to LastLevelNum, or nullptr.
const TLevelInfo *LevelInfo(std::int32_t levelNum);

// --- Free procedures --------------------------------------------------------

void StartDebugging();
void DebugMsg(const QString &Str);
void RandomStrings(TStrings &TheArray);

// --- The main window ---------------------------------------------------------

class TForm1 : public QWidget, private Ui::TForm1
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    void FormShow(QObject *Sender);
    void FormPaint(QObject *Sender);

    void Image1MouseDown(TImage *Sender, Qt::MouseButton Button, platform::TShiftState Shift,
                         int X, int Y);
    void Image1MouseMove(TImage *Sender, platform::TShiftState Shift, int X, int Y);
    void Image1MouseUp(TImage *Sender, Qt::MouseButton Button, platform::TShiftState Shift,
                       int X, int Y);

    QString AddObjectFromBase(std::int32_t ONum);

    // Test seam: the length of one feedback pause.
    static inline int FeedbackPause = FeedbackPauseMs;

public slots:
    void Label2Click();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend struct TForm1TestAccess;

    // Level setup
    void StartLevel(std::int32_t NewLevelNum);
    TStrings SelectPropValuesDistinct(std::int32_t PropIndex) const;
    TIndexes SelectByPropValues(std::int32_t PropNum, const TStrings &PropValues) const;
    std::int32_t DifPropValues(std::int32_t PropertyNum) const;
    std::int32_t MenuItemIndex(std::int32_t bi) const;
    std::int32_t NewObjectLeft() const;
    void ClearMenuItems();
    void ClearGrids();

    // Board
    std::int32_t GridWidth() const;
    std::int32_t CellWidth() const;
    TItemCoord GetItemCoord(const TImage *Img) const;

    // Dragging
    std::int32_t ItemsInGrids() const;

    // Verdict
    bool CheckResult() const;
    void ShowYes(const QString &Message);
    void ShowNo(const QString &Message);
    void ShowFeedback(TImage *Picture);
    void Verdict();

    TGameObjects GameObjects;
    std::int32_t MPX = 0;
    std::int32_t MPY = 0;
    bool MPressed = false;
    std::int32_t ImgOldX = 0;
    std::int32_t ImgOldY = 0;
    TGrids Grids;
    std::int32_t GridsCount = 0;
    std::int32_t GridColsNum = 0;
    std::int32_t LevelNum = 0;
    std::int32_t SortPropertyNum = 0;
    bool m_shown = false;
};

extern TForm1 *Form1;
