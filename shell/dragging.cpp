// Dragging the dealt pictures into the cells of the grids: picking up and
// dropping are the same for the mouse and the keys.
#include "umain.h"

#include "sound.h"

void TForm1::Image1MouseDown(TImage *Sender, Qt::MouseButton, platform::TShiftState, int X, int Y)
{
    // Placed pictures stay where they are; so does one that a drag still
    // going on has brought over a cell, when another button is pressed.
    if (m_game.Placed(PictureItem(Sender)) || GetItemCoord(Sender).GridNum >= 0)
        return;
    PickUpPicture(Sender);
    MPX = X;
    MPY = Y;
    MPressed = true;
    m_carried = false; // the tick comes with the first move: a click in place is silent
}

void TForm1::Image1MouseMove(TImage *Sender, platform::TShiftState Shift, int X, int Y)
{
    if (!MPressed)
        return;
    // A drag whose release never came (the pressed picture was freed by a
    // deal while another button stayed down) ends once no button is held,
    // so a picture never follows a pointer that holds nothing.
    if (Shift.buttons == Qt::NoButton) {
        MPressed = false;
        HideDropTarget();
        return;
    }
    if (X == MPX && Y == MPY)
        return;
    if (!m_carried) {
        m_carried = true;
        platform::PlaySound(platform::TSound::tick);
    }
    Sender->SetPosition(Sender->Left() - MPX + X, Sender->Top() - MPY + Y);
    ShowDropTarget(Sender);
}

void TForm1::Image1MouseUp(TImage *Sender, Qt::MouseButton, platform::TShiftState, int, int)
{
    if (!MPressed)
        return;
    MPressed = false;
    HideDropTarget();
    if (!m_carried)
        return; // pressed and released in place: nothing to drop, nothing to hear
    m_dropInput = m_pressByTouch ? QStringLiteral("touch") : QStringLiteral("mouse");
    DropPicture(Sender, GetItemCoord(Sender));
}

// The position in the dealt list of the item a picture shows, or -1.
std::int32_t TForm1::PictureItem(const TImage *Picture) const
{
    for (size_t i = 0; i < m_pictures.size(); ++i) {
        if (m_pictures[i] == Picture)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

// A picture leaves the item row: where it goes back to when it is refused.
void TForm1::PickUpPicture(TImage *Sender)
{
    ImgOldX = Sender->Left();
    ImgOldY = Sender->Top();
}

// A drop of the picture with its centre in the cell Coords (-1, -1, -1 for
// outside every grid): the mouse's release and the keyboard's put-down.
// Refused, the picture goes back to ImgOldX, ImgOldY; accepted, it is
// centred and recorded, and the drop that fills the board ends in the
// verdict.
void TForm1::DropPicture(TImage *Sender, const TItemCoord &Coords)
{
    const std::int32_t item = PictureItem(Sender);
    if (!m_game.Takes(item, Coords)) {
        Sender->SetPosition(ImgOldX, ImgOldY);
        platform::PlaySound(platform::TSound::slideback);
        return;
    }
    // The pop comes with the centring, before the game records the drop.
    const QPoint place = board::CentredPosition(Layout(), Coords, Sender->BoundsRect().size());
    Sender->SetPosition(place.x(), place.y());
    platform::PlaySound(platform::TSound::pop);
    if (m_game.Drop(item, Coords) == TDropResult::BoardFull)
        Verdict();
}

// While a picture is dragged, the cell that would take it if it were let go
// now is filled softly; a place that would refuse it shows nothing. Only the
// cells that change are repainted.
void TForm1::ShowDropTarget(const TImage *Sender)
{
    const board::TDropTarget target =
        board::DropTargetAt(Layout(), m_game.Grids, board::PictureCentre(Sender->BoundsRect()));
    const QRect fill = target.Accepts ? board::CellHighlightRect(Layout(), target.Cell) : QRect();
    if (fill == m_dropTarget)
        return;
    update(m_dropTarget);
    m_dropTarget = fill;
    update(m_dropTarget);
}

void TForm1::HideDropTarget()
{
    update(m_dropTarget);
    m_dropTarget = QRect();
}

std::int32_t TForm1::ItemsInGrids() const
{
    return m_game.ItemsInGrids();
}
