// Dealing a level: six items from the catalogue in the item row.
#include "umain.h"

#include "runtime.h"

#include <algorithm>

void TForm1::StartLevel(std::int32_t NewLevelNum)
{
    DebugMsg(QStringLiteral("StartLevel %1").arg(NewLevelNum));
    MPressed = false;
    HideDropTarget();
    EndKeyHold();
    ClearGrids();
    LevelNum = NewLevelNum;
    if (const TLevelInfo *level = LevelInfo(NewLevelNum)) {
        GridsCount = level->GridsCount;
        GridColsNum = level->GridColsNum;
        SortPropertyNum = level->SortPropertyNum;
        Label1->SetCaption(QString::number(NewLevelNum) + level->TitleSuffix.Text());
    }
    // Only a level of the table can be dealt; before the first one there is
    // no sort property in play, so nothing is dealt.
    if (GridsCount < 1)
        return;

    TStrings PropValues = SelectPropValuesDistinct(SortPropertyNum);
    RandomStrings(PropValues);
    PropValues.resize(std::min<size_t>(PropValues.size(), static_cast<size_t>(GridsCount)));
    const TIndexes ItemsSubBase = SelectByPropValues(SortPropertyNum, PropValues);
    StatusBar1->SetPanelText(0, QString());

    const auto candidates = static_cast<std::uint32_t>(ItemsSubBase.size());
    do {
        ClearMenuItems();
        for (std::int32_t i = 0; i < ItemsInMenuCount; ++i) {
            std::uint32_t position;
            do {
                position = platform::Random(candidates);
            } while (MenuItemIndex(ItemsSubBase[position]) >= 0);
            const QString AddResult = AddObjectFromBase(ItemsSubBase[position]);
            if (AddResult != QStringLiteral("Ok")) {
                platform::ShowMessage(AddResult);
                return;
            }
            StatusBar1->SetPanelText(0, StatusBar1->PanelText(0) + QString::number(position)
                                            + QLatin1Char(' '));
        }
    } while (DifPropValues(SortPropertyNum) != GridsCount);

    repaint();
}

QString TForm1::AddObjectFromBase(std::int32_t ONum)
{
    const TGameObject &base = GameObjectsBase[ONum];
    DebugMsg(QStringLiteral("Adding Object %1 from base (FileName=%2)").arg(ONum).arg(base.FileName));
    if (MenuItemIndex(ONum) >= 0)
        return words::ItemAlreadyDealt.Text().arg(ONum);

    const std::int32_t NewLeft = NewObjectLeft();
    TGameObject &record = GameObjects.emplace_back();
    record.Index = ONum;
    record.FileName = base.FileName;
    record.Image = TImage::Create(this);

    const QString ImgFilePath = QStringLiteral("./images/") + record.FileName;
    if (!platform::FileExists(ImgFilePath))
        return QStringLiteral("File %1 not found!").arg(ImgFilePath);

    TImage *image = record.Image;
    image->LoadFromFile(ImgFilePath);
    image->SetLeft(NewLeft);
    image->SetTop(ItemsMenuTop);
    image->SetWidth(image->PictureWidth());
    image->SetHeight(image->PictureHeight());
    image->setStretch(true);
    image->SetParent(this);
    image->setVisible(true);
    image->setCursor(Qt::PointingHandCursor);
    image->OnMouseDown = [this](TImage *s, Qt::MouseButton b, platform::TShiftState sh, int x, int y) {
        Image1MouseDown(s, b, sh, x, y);
    };
    image->OnMouseMove = [this](TImage *s, platform::TShiftState sh, int x, int y) {
        Image1MouseMove(s, sh, x, y);
    };
    image->OnMouseUp = [this](TImage *s, Qt::MouseButton b, platform::TShiftState sh, int x, int y) {
        Image1MouseUp(s, b, sh, x, y);
    };
    image->Tag = record.Index;
    image->setAccessibleName(ItemSpokenName(record.Index));
    record.Properties = base.Properties;
    return QStringLiteral("Ok");
}

TStrings TForm1::SelectPropValuesDistinct(std::int32_t PropIndex) const
{
    return rules::SelectPropValuesDistinct(PropIndex);
}

TIndexes TForm1::SelectByPropValues(std::int32_t PropNum, const TStrings &PropValues) const
{
    return rules::SelectByPropValues(PropNum, PropValues);
}

std::int32_t TForm1::DifPropValues(std::int32_t PropertyNum) const
{
    return rules::DifPropValues(GameObjects, PropertyNum);
}

std::int32_t TForm1::MenuItemIndex(std::int32_t bi) const
{
    return rules::MenuItemIndex(GameObjects, bi);
}

std::int32_t TForm1::NewObjectLeft() const
{
    std::int32_t left = GamePanelDX;
    for (const TGameObject &object : GameObjects)
        left += object.Image->Width() + GameItemsDistance;
    return left;
}

void TForm1::ClearMenuItems()
{
    for (TGameObject &object : GameObjects)
        object.Image->Free();
    GameObjects.clear();
}

void TForm1::ClearGrids()
{
    Grids.Clear();
}
