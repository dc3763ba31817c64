// Dealing a level: six items from the catalogue in the item row.
#include "umain.h"
#include "switchplay.h"

#include "runtime.h"
#include "settings.h"

#include <QScopeGuard>

#include <utility>

void TForm1::StartLevel(std::int32_t NewLevelNum)
{
    DebugMsg(QStringLiteral("StartLevel %1").arg(NewLevelNum));
    MPressed = false;
    HideDropTarget();
    EndKeyHold();
    // Whatever becomes of the deal, the switches' scan starts on it.
    const auto scanNewDeal = qScopeGuard([this] { SwitchPlay->NewDeal(); });
    StuckHelp->NewDeal();
    ClearGrids();
    // The game draws the deal; the pictures of every draw are laid out and
    // logged as it was drawn, and a picture that cannot be shown stops the
    // deal there.
    const TDeal deal = m_game.Deal(NewLevelNum);
    m_sinceDeal.start();
    if (const TLevelInfo *level = LevelInfo(NewLevelNum))
        Label1->SetCaption(QString::number(NewLevelNum) + level->TitleSuffix.Text());
    if (!deal.Dealt)
        return;
    // Kept at every deal, for a start "where the child stopped".
    settings::Program().Set(settings::LastLevel, NewLevelNum);

    StatusBar1->SetPanelText(0, QString());
    for (const TDraw &draw : deal.Draws) {
        ClearMenuItems();
        for (const TDrawnItem &drawn : draw) {
            const QString AddResult = AddObjectFromBase(drawn.ONum);
            if (AddResult != QStringLiteral("Ok")) {
                platform::ShowMessage(AddResult);
                return;
            }
            StatusBar1->SetPanelText(0, StatusBar1->PanelText(0) + QString::number(drawn.Position)
                                            + QLatin1Char(' '));
        }
    }

    repaint();
}

QString TForm1::AddObjectFromBase(std::int32_t ONum)
{
    const TGameObject &base = GameObjectsBase[ONum];
    DebugMsg(QStringLiteral("Adding Object %1 from base (FileName=%2)").arg(ONum).arg(base.FileName));
    if (MenuItemIndex(ONum) >= 0)
        return words::ItemAlreadyDealt.Text().arg(ONum);

    const std::int32_t NewLeft = NewObjectLeft();
    // The item joins the dealt list at once; its properties only once its
    // picture is shown, so an item whose picture failed takes no part in
    // the rules.
    m_game.AddObject(ONum);
    const TProperties properties = std::exchange(m_game.GameObjects.back().Properties, {});
    TImage *image = m_pictures.emplace_back(TImage::Create(this));

    const QString ImgFilePath = QStringLiteral("./images/") + base.FileName;
    if (!platform::FileExists(ImgFilePath))
        return QStringLiteral("File %1 not found!").arg(ImgFilePath);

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
    image->Tag = ONum;
    image->setAccessibleName(ItemSpokenName(ONum));
    m_game.GameObjects.back().Properties = properties;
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
    return rules::DifPropValues(m_game.GameObjects, PropertyNum);
}

std::int32_t TForm1::MenuItemIndex(std::int32_t bi) const
{
    return rules::MenuItemIndex(m_game.GameObjects, bi);
}

std::int32_t TForm1::NewObjectLeft() const
{
    std::int32_t left = GamePanelDX;
    for (const TImage *picture : m_pictures)
        left += picture->Width() + GameItemsDistance;
    return left;
}

void TForm1::ClearMenuItems()
{
    for (TImage *picture : m_pictures)
        picture->Free();
    m_pictures.clear();
    m_game.GameObjects.clear();
}

void TForm1::ClearGrids()
{
    m_game.Grids.Clear();
}
