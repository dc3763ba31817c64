// Playing the board with real key events on the main window: the picture
// ring, picking up, the cell cursor, putting down as the mouse drops, Esc,
// the mouse taking over, the feedback pause, the marks' pixels and what
// screen readers are told.
#include "testsupport.h"

#include "keyboard.h"
#include "tfadedcopy.h"
#include "tmarkframe.h"

#include <QAccessible>
#include <QScreen>
#include <QShortcut>
#include <QSignalSpy>

Q_DECLARE_METATYPE(TItemCoord)

namespace {

using Keys = QList<int>;

// The cells sortBoard fills, picture by picture: one grid per value of the
// sort property, or two values sharing grid 1 when not `correct`.
QList<TItemCoord> sortingCells(TForm1TestAccess &a, bool correct)
{
    const int slot = a.SortPropertyNum();
    std::vector<QString> values;
    QList<int> grids;
    for (const TDealtPicture &o : a.GameObjects()) {
        const QString v = GameObjectsBase[o.Index].Properties[size_t(slot)].Value;
        auto it = std::find(values.begin(), values.end(), v);
        if (it == values.end())
            it = values.insert(values.end(), v);
        grids << int(it - values.begin()) + 1;
    }
    if (!correct)
        grids[grids.indexOf(2)] = 1;
    std::map<int, int> used;
    QList<TItemCoord> cells;
    for (int g : grids) {
        const int k = used[g]++;
        cells << TItemCoord{g, k / GridRowsNum, k % GridRowsNum};
    }
    return cells;
}

// The band of a frame whose outer edge is `outer`.
QRegion band(const QRect &outer, int thickness)
{
    return QRegion(outer) - QRegion(outer.adjusted(thickness, thickness, -thickness, -thickness));
}

// Two regions cover the same pixels (QRegion's == compares how they are cut
// into rectangles).
bool samePixels(const QRegion &a, const QRegion &b)
{
    return (a ^ b).isEmpty();
}

// Runs `f` when the watched control is shown.
class OnShow : public QObject
{
public:
    OnShow(QObject *watched, std::function<void()> f) : m_f(std::move(f)) { watched->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show && m_f)
            std::exchange(m_f, nullptr)();
        return false;
    }

private:
    std::function<void()> m_f;
};

QImage onScreen(TForm1 &form)
{
    // Let every pending repaint reach the backing store, then read it: what
    // the window shows, leftovers included.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    return form.screen()->grabWindow(form.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The pixels where two pictures of the window differ.
QRegion difference(const QImage &a, const QImage &b)
{
    QRegion region;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                region += QRect(x, y, 1, 1);
    return region;
}

} // namespace

class TestKeyPlay : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WorkDir> dir;
    std::unique_ptr<BoxCatcher> boxes;
    std::unique_ptr<Game> game;

    // A new game; the log is emptied when its window is first shown.
    void start(std::uint32_t seed = 17)
    {
        game.reset();
        game = std::make_unique<Game>(seed);
        game->show();
        game->form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(game->form.get()));
    }

    TImage *picture(int i) { return game->access().GameObjects().at(size_t(i)).Image; }

    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(game->form->windowHandle(), Qt::Key(key), modifiers);
    }
    void press(const Keys &keys)
    {
        for (int key : keys)
            press(key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    }

    // From the cell the cursor shows in to `cell`.
    void cursorTo(const TItemCoord &cell)
    {
        const TItemCoord from = cursorCell();
        QVERIFY(from.GridNum > 0);
        for (int r = from.Row; r < cell.Row; ++r)
            press(Qt::Key_Down);
        for (int r = cell.Row; r < from.Row; ++r)
            press(Qt::Key_Up);
        const int cols = game->access().GridColsNum();
        const int at = (from.GridNum - 1) * cols + from.Col;
        const int to = (cell.GridNum - 1) * cols + cell.Col;
        for (int s = at; s < to; ++s)
            press(Qt::Key_Right);
        for (int s = to; s < at; ++s)
            press(Qt::Key_Left);
        QCOMPARE(cursorCell(), cell);
    }

    TMarkFrame *mark(const char *name) { return game->form->findChild<TMarkFrame *>(name); }
    TFadedCopy *heldCopy() { return game->form->findChild<TFadedCopy *>(QStringLiteral("HeldCopy")); }

    // The cell the held picture's copy is centred in, as a put-down would
    // centre the picture; (-1, -1, -1) when it is not shown, and
    // (-2, -2, -2) when it shows no picture held or lies in no cell.
    TItemCoord copyCell()
    {
        TFadedCopy *copy = heldCopy();
        if (!copy || !copy->isVisible())
            return {};
        TItemCoord found{-2, -2, -2};
        TImage *source = qobject_cast<TImage *>(copy->Source());
        if (!source || !held() || ringed() < 0 || source != picture(ringed()))
            return found;
        board::ForEachCell(game->access().Layout(), [&](const TItemCoord &cell) {
            const QPoint place = board::CentredPosition(game->access().Layout(), cell, source->BoundsRect().size());
            if (copy->BoundsRect() == QRect(place, source->BoundsRect().size()))
                found = cell;
        });
        return found;
    }

    // The position of the ringed picture; -1 when no ring is shown.
    int ringed()
    {
        TMarkFrame *ring = mark("PictureRing");
        if (!ring || !ring->isVisible())
            return -1;
        const TDealtPictures &objects = game->access().GameObjects();
        for (size_t i = 0; i < objects.size(); ++i)
            if (keys::RingRect(objects[i].Image->BoundsRect()) == ring->BoundsRect())
                return int(i);
        return -2; // round nothing
    }

    bool held()
    {
        TMarkFrame *ring = mark("PictureRing");
        return ring && ring->isVisible() && ring->Colour() == keys::HeldColour
            && ring->Thickness() == keys::HeldThickness;
    }

    // The cell under the cursor; (-1, -1, -1) when it is not shown.
    TItemCoord cursorCell()
    {
        TMarkFrame *cursor = mark("CellCursor");
        if (!cursor || !cursor->isVisible())
            return {};
        TItemCoord found{-2, -2, -2};
        board::ForEachCell(game->access().Layout(), [&](const TItemCoord &cell) {
            if (keys::CursorRect(game->access().Layout(), cell) == cursor->BoundsRect())
                found = cell;
        });
        return found;
    }

    // Sorts the board with keys alone: each picture in turn is the leftmost
    // of the row, so it is picked up where the ring returns.
    void sortByKeys(bool correct)
    {
        auto a = game->access();
        const QList<TItemCoord> cells = sortingCells(a, correct);
        press(Qt::Key_Tab);
        for (const TItemCoord &cell : cells) {
            press(Qt::Key_Space);
            cursorTo(cell);
            press(Qt::Key_Space);
        }
        waitWhileFeedback(*game->form);
    }

private slots:
    void init()
    {
        TForm1::FeedbackPause = 1;
        dir = std::make_unique<WorkDir>();
        boxes = std::make_unique<BoxCatcher>();
        start();
    }

    void cleanup()
    {
        game.reset();
        QVERIFY(boxes->messages.isEmpty() && boxes->errors.isEmpty());
        boxes.reset();
        dir.reset();
        TForm1::FeedbackPause = FeedbackPauseMs;
    }

    // Nothing is marked until a key of the scheme is pressed: other keys,
    // shortcuts and the scheme's keys that do not start it show nothing.
    void nothingUntilAKeyOfTheScheme()
    {
        const QImage before = onScreen(*game->form);
        QVERIFY(game->form->findChildren<TMarkFrame *>().isEmpty());
        // The game's own Ctrl+M (mute and unmute) reaches its shortcut;
        // pressed twice, it leaves the sound as it was.
        auto *mute = game->form->findChild<QShortcut *>(QStringLiteral("MuteShortcut"));
        QVERIFY(mute);
        QSignalSpy muted(mute, &QShortcut::activated);
        press(Qt::Key_M, Qt::ControlModifier);
        press(Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(muted.count(), 2);
        press({Qt::Key_Up, Qt::Key_Down, Qt::Key_Escape, Qt::Key_Backtab, Qt::Key_A, Qt::Key_F1});
        press(Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(ringed(), -1);
        QCOMPARE(onScreen(*game->form), before);
    }

    // The first press of Tab, Left, Right, Space or Enter only rings the
    // leftmost picture, which takes the keyboard focus. tst_keys holds the
    // keys (keyOf) and what a first press does (scheme); here Tab, which
    // the window must keep from moving the focus, and Enter, which no other
    // case presses.
    void firstPressRingsTheLeftmost_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Tab") << int(Qt::Key_Tab);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }

    void firstPressRingsTheLeftmost()
    {
        QFETCH(int, key);
        auto a = game->access();
        const BoardState before = boardStateOf(a);
        press(key);
        QCOMPARE(ringed(), 0);
        QVERIFY(!held());
        QCOMPARE(cursorCell(), TItemCoord{});
        QCOMPARE(QApplication::focusWidget(), picture(0));
        QCOMPARE(boardStateOf(a), before);
    }

    // The ring moves over the pictures still in the row, wrapping round,
    // with pictures gone into the cells. tst_keys holds the ring's moves
    // (ringNext, scheme); here the window's row without the placed
    // pictures, Right and Left wrapping round, and Shift+Tab, which the
    // window must keep from moving the focus.
    void ringMoves_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QList<int>>("placed");
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<int>("expected");
        QTest::newRow("left from the first wraps")
            << 1 << QList<int>{} << Keys{Qt::Key_Right, Qt::Key_Left} << 5;
        QTest::newRow("placed ones are skipped to the left")
            << 1 << QList<int>{0, 2} << Keys{Qt::Key_Right, Qt::Key_Backtab} << 5;
        QTest::newRow("placed ones are skipped")
            << 3 << QList<int>{0, 2} << Keys{Qt::Key_Right, Qt::Key_Right} << 3;
    }

    void ringMoves()
    {
        QFETCH(int, level);
        QFETCH(QList<int>, placed);
        QFETCH(Keys, keys);
        QFETCH(int, expected);
        auto a = game->access();
        a.StartLevel(level);
        int k = 0;
        for (int i : placed) {
            dropPictureAt(*game->form, picture(i), cellCentre(a, 1 + k / 6, k / 3 % 2, k % 3));
            QVERIFY(a.GetItemCoord(picture(i)).GridNum > 0);
            ++k;
        }
        press(keys);
        QCOMPARE(ringed(), expected);
        QCOMPARE(QApplication::focusWidget(), picture(expected));
        QCOMPARE(cursorCell(), TItemCoord{});
    }

    // Space picks the ringed picture up where it lies and shows the cursor
    // in grid 1, column 0, row 0; the arrows move the cursor over the cells
    // as they lie on the screen. tst_keys holds every step of the cursor at
    // every edge of both layouts (cursorMove, cursorWalksTheRows); here the
    // four arrows on the window, over a gap and back.
    void cursorMoves_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<TItemCoord>("expected");
        const int L = Qt::Key_Left, R = Qt::Key_Right, U = Qt::Key_Up, D = Qt::Key_Down;
        QTest::newRow("picked up") << 1 << Keys{} << TItemCoord{1, 0, 0};
        QTest::newRow("3x2 every arrow, over a gap and back")
            << 3 << Keys{R, R, D, D, U, L} << TItemCoord{1, 1, 1};
    }

    void cursorMoves()
    {
        QFETCH(int, level);
        QFETCH(Keys, keys);
        QFETCH(TItemCoord, expected);
        auto a = game->access();
        a.StartLevel(level);
        const BoardState before = boardStateOf(a);
        press({Qt::Key_Tab, Qt::Key_Right, Qt::Key_Space});
        QCOMPARE(ringed(), 1);
        QVERIFY(held());
        QCOMPARE(QPoint(a.ImgOldX(), a.ImgOldY()), picture(1)->BoundsRect().topLeft());
        press(keys);
        QCOMPARE(cursorCell(), expected);
        QCOMPARE(ringed(), 1); // the ring stays on the held picture
        QCOMPARE(QApplication::focusWidget(), mark("CellCursor"));
        QCOMPARE(boardStateOf(a), before); // nothing moved yet
    }

    // Putting down does what a mouse drop does with the picture's centre in
    // that cell: the same game played with the mouse ends the same. Which
    // cells take a picture is tst_rules' table (dropTarget); here one
    // put-down taken (by the leftmost, so the ring moves on) and one
    // refused, one on each layout.
    void putDownAsTheMouseDrops_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("occupier"); // a picture dropped there first, or -1
        QTest::addColumn<int>("index");
        QTest::addColumn<TItemCoord>("cell");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("2x3 empty, first cell") << 1 << -1 << 0 << TItemCoord{1, 0, 0} << true;
        QTest::newRow("3x2 occupied") << 3 << 4 << 2 << TItemCoord{1, 1, 0} << false;
    }

    void putDownAsTheMouseDrops()
    {
        QFETCH(int, level);
        QFETCH(int, occupier);
        QFETCH(int, index);
        QFETCH(TItemCoord, cell);
        QFETCH(bool, accepted);
        const auto play = [&](bool byKeys, BoardState &outcome) {
            start(23);
            auto a = game->access();
            a.StartLevel(level);
            if (occupier >= 0)
                dropPictureAt(*game->form, picture(occupier), cellCentre(a, cell.GridNum, cell.Col, cell.Row));
            const QPoint start = picture(index)->BoundsRect().topLeft();
            if (byKeys) {
                press(Qt::Key_Tab);
                while (ringed() != index)
                    press(Qt::Key_Right);
                press(Qt::Key_Space);
                cursorTo(cell);
                press(Qt::Key_Space);
                QCOMPARE(cursorCell(), TItemCoord{});
                QVERIFY(!held());
            } else {
                dropPictureAt(*game->form, picture(index), cellCentre(a, cell.GridNum, cell.Col, cell.Row));
            }
            QCOMPARE(picture(index)->BoundsRect().topLeft() == start, !accepted);
            QCOMPARE(a.Grids().Cell(cell) == picture(index)->Tag, accepted);
            outcome = boardStateOf(a);
        };
        BoardState byKeys;
        play(true, byKeys);
        QVERIFY(!QTest::currentTestFailed());
        // After the put-down the ring is back on the leftmost in the row.
        const int leftmost = (accepted && index == 0) || occupier == 0 ? 1 : 0;
        QCOMPARE(ringed(), leftmost);
        BoardState byMouse;
        play(false, byMouse);
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(byKeys == byMouse);
    }

    // Esc puts the held picture back without a drop; the ring stays on the
    // picture put back.
    void escPutsBack()
    {
        auto a = game->access();
        dropPictureAt(*game->form, picture(0), cellCentre(a, 1, 0, 0));
        const BoardState before = boardStateOf(a);
        press({Qt::Key_Tab, Qt::Key_Right, Qt::Key_Right, Qt::Key_Space});
        QCOMPARE(ringed(), 3);
        QVERIFY(held());
        cursorTo({2, 1, 1});
        press(Qt::Key_Escape);
        QCOMPARE(boardStateOf(a), before);
        QCOMPARE(ringed(), 3);
        QCOMPARE(QApplication::focusWidget(), picture(3));
        QVERIFY(!held());
        QCOMPARE(cursorCell(), TItemCoord{});
        // Esc with nothing held does nothing.
        press(Qt::Key_Escape);
        QCOMPARE(ringed(), 3);
        QCOMPARE(boardStateOf(a), before);
        // The ring moves on from there.
        press(Qt::Key_Right);
        QCOMPARE(ringed(), 4);
    }

    // After a put-down the next pick-up shows the cursor in the cell last
    // used, or, where that is taken now, in the next free cell from it in
    // the order a grid is read; a put-down refused in a taken cell makes
    // that cell the last used. A new deal starts again in grid 1, column 0,
    // row 0. tst_keys holds the order (cursorFrom); here the window.
    void cursorStartsInTheCellLastUsed()
    {
        auto a = game->access();
        press({Qt::Key_Tab, Qt::Key_Space});
        QCOMPARE(cursorCell(), keys::CursorStart);
        cursorTo({2, 1, 1});
        press(Qt::Key_Space);
        QCOMPARE(a.Grids().Cell(2, 1, 1), picture(0)->Tag);
        QCOMPARE(ringed(), 1);
        press(Qt::Key_Space);
        QCOMPARE(cursorCell(), (TItemCoord{2, 2, 1}));
        // Refused in the taken cell: the picture goes back to the row.
        const QPoint inRow = picture(1)->BoundsRect().topLeft();
        press({Qt::Key_Left, Qt::Key_Space});
        QCOMPARE(picture(1)->BoundsRect().topLeft(), inRow);
        QCOMPARE(a.ItemsInGrids(), 1);
        press(Qt::Key_Space);
        QCOMPARE(ringed(), 1);
        QCOMPARE(cursorCell(), (TItemCoord{2, 2, 1}));
        // Esc is no put-down: the cell last used stays.
        press({Qt::Key_Down, Qt::Key_Escape, Qt::Key_Space});
        QCOMPARE(cursorCell(), (TItemCoord{2, 2, 1}));
        press(Qt::Key_Escape);
        a.StartLevel(3);
        press({Qt::Key_Tab, Qt::Key_Space});
        QCOMPARE(cursorCell(), keys::CursorStart);
    }

    // While a picture is held by keys, a copy of it shows in the cursor's
    // cell where a put-down would centre it, with the picture's pixels
    // faded, and moves with the cursor; the picture itself stays in the row
    // with its ring. The copy takes neither the focus nor a press, screen
    // readers do not see it, and it goes when the picture is put down, put
    // back or the mouse takes over.
    void heldCopyInTheCursorsCell()
    {
        auto a = game->access();
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(game->form.get());
        const auto seen = [&] {
            QList<QObject *> objects;
            for (int i = 0; i < window->childCount(); ++i)
                objects << window->child(i)->object();
            return objects;
        };
        const QList<QObject *> seenBefore = seen();
        const QPoint inRow = picture(1)->BoundsRect().topLeft();
        press({Qt::Key_Tab, Qt::Key_Right, Qt::Key_Space});
        QCOMPARE(copyCell(), keys::CursorStart);
        const QImage before = onScreen(*game->form);
        cursorTo({2, 0, 1});
        QCOMPARE(copyCell(), (TItemCoord{2, 0, 1}));
        QCOMPARE(picture(1)->BoundsRect().topLeft(), inRow);
        QVERIFY(held());
        TFadedCopy *copy = heldCopy();
        QCOMPARE(copy->focusPolicy(), Qt::NoFocus);
        QVERIFY(copy->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(QApplication::focusWidget(), mark("CellCursor"));
        QList<QObject *> seenHolding = seen();
        QVERIFY(!seenHolding.contains(copy));
        seenHolding.removeAll(mark("CellCursor"));
        seenHolding.removeAll(mark("PictureRing"));
        QCOMPARE(seenHolding, seenBefore);

        // Each pixel is the picture's own, at HeldCopyOpacity over what the
        // cell showed before (the cursor's band lies over it).
        const QImage shown = onScreen(*game->form);
        QImage own(picture(1)->size(), QImage::Format_ARGB32);
        own.fill(Qt::transparent);
        picture(1)->render(&own, QPoint(), QRegion(), QWidget::DrawChildren);
        const QRect place = copy->BoundsRect();
        const QRegion cursor = band(keys::CursorRect(a.Layout(), {2, 0, 1}), keys::CursorThickness);
        int solid = 0;
        int worst = 0;
        for (int y = place.top(); y <= place.bottom(); ++y) {
            for (int x = place.left(); x <= place.right(); ++x) {
                if (cursor.contains(QPoint(x, y)))
                    continue;
                const QColor p = QColor::fromRgba(own.pixel(x - place.left(), y - place.top()));
                const QColor under(before.pixel(x, y));
                const QColor got(shown.pixel(x, y));
                const double o = keys::HeldCopyOpacity * p.alphaF();
                const auto mix = [&](int c, int b) { return qRound(c * o + b * (1 - o)); };
                worst = std::max({worst, std::abs(got.red() - mix(p.red(), under.red())),
                                  std::abs(got.green() - mix(p.green(), under.green())),
                                  std::abs(got.blue() - mix(p.blue(), under.blue()))});
                solid += p.alpha() == 255;
            }
        }
        QVERIFY2(worst <= 3, qPrintable(QString::number(worst)));
        QVERIFY(solid > place.width() * place.height() / 4);

        press(Qt::Key_Space);
        QCOMPARE(a.Grids().Cell(2, 0, 1), picture(1)->Tag);
        QCOMPARE(copyCell(), TItemCoord{});
        press(Qt::Key_Space);
        QCOMPARE(copyCell(), (TItemCoord{2, 1, 1}));
        press(Qt::Key_Escape);
        QCOMPARE(copyCell(), TItemCoord{});
        press(Qt::Key_Space);
        QVERIFY(copy->isVisible());
        QTest::mouseClick(game->form->windowHandle(), Qt::LeftButton, {}, QPoint(700, 600));
        QCOMPARE(copyCell(), TItemCoord{});

        // Beneath every picture, those of a later deal too: over a taken
        // cell the picture there hides it.
        a.StartLevel(3);
        press({Qt::Key_Tab, Qt::Key_Space});
        QVERIFY(copy->isVisible());
        const QObjectList stack = game->form->children();
        for (int i = 0; i < 6; ++i)
            QVERIFY(stack.indexOf(copy) < stack.indexOf(picture(i)));
    }

    // A press of the mouse in the middle of a hold puts the picture back,
    // hides the ring and the cursor and drags as ever; the next key starts
    // afresh. Keys during a mouse drag wait for it to end.
    void mouseTakesOverMidHold_data()
    {
        QTest::addColumn<int>("pressed"); // picture pressed and dragged, -1 for the board
        QTest::newRow("another picture") << 4;
        QTest::newRow("the held picture") << 2;
        QTest::newRow("the empty board") << -1;
    }

    void mouseTakesOverMidHold()
    {
        QFETCH(int, pressed);
        auto a = game->access();
        const BoardState before = boardStateOf(a);
        press({Qt::Key_Tab, Qt::Key_Right, Qt::Key_Right, Qt::Key_Space, Qt::Key_Right, Qt::Key_Down});
        QVERIFY(held());
        QCOMPARE(cursorCell(), (TItemCoord{1, 1, 1}));
        if (pressed < 0) {
            QTest::mouseClick(game->form->windowHandle(), Qt::LeftButton, {}, QPoint(700, 600));
            QCOMPARE(boardStateOf(a), before);
        } else {
            dropPictureAt(*game->form, picture(pressed), cellCentre(a, 2, 2, 2));
            QCOMPARE(a.Grids().Cell(2, 2, 2), picture(pressed)->Tag);
            for (int i : {0, 1, 2, 3, 4, 5})
                if (i != pressed)
                    QCOMPARE(picture(i)->BoundsRect().topLeft(), before.places[i]);
        }
        QCOMPARE(ringed(), -1);
        QCOMPARE(cursorCell(), TItemCoord{});
        QVERIFY(!a.MPressed());

        // Keys while the mouse drags do nothing.
        QWindow *window = game->form->windowHandle();
        const QPoint grab = picture(5)->BoundsRect().center();
        QTest::mousePress(window, Qt::LeftButton, {}, grab);
        QTest::mouseMove(window, grab + QPoint(20, 20));
        press({Qt::Key_Tab, Qt::Key_Space, Qt::Key_Space});
        QCOMPARE(ringed(), -1);
        QTest::mouseRelease(window, Qt::LeftButton, {}, grab + QPoint(20, 20));
        QCOMPARE(picture(5)->BoundsRect().topLeft(), before.places[5]);
        // The first key after the mouse only rings the leftmost again.
        press(Qt::Key_Right);
        QCOMPARE(ringed(), 0);
        QVERIFY(!held());
    }

    // A picture in a cell is never ringed, so it cannot be picked up.
    void picturesInCellsCannotBeTaken()
    {
        auto a = game->access();
        int row = 0;
        for (int i : {0, 2, 3})
            dropPictureAt(*game->form, picture(i), cellCentre(a, 1, 0, row++));
        QList<int> seen;
        press(Qt::Key_Tab);
        for (int step = 0; step < 6; ++step) {
            seen << ringed();
            press(Qt::Key_Right);
        }
        QCOMPARE(seen, (QList<int>{1, 4, 5, 1, 4, 5}));
    }

    // The last put-down gives the verdict and the next deal, as the last
    // drop does; the game's log is the same as the mouse game's, and after
    // the deal the ring stands on the leftmost new picture.
    void wholeLevelByKeys_data()
    {
        QTest::addColumn<bool>("correct");
        QTest::addColumn<int>("nextLevel");
        QTest::newRow("right") << true << 2;
        QTest::newRow("wrong") << false << 1;
    }

    void wholeLevelByKeys()
    {
        QFETCH(bool, correct);
        QFETCH(int, nextLevel);
        start(41);
        auto a = game->access();
        sortByKeys(correct);
        QCOMPARE(a.LevelNum(), nextLevel);
        QCOMPARE(a.ItemsInGrids(), 0);
        QCOMPARE(ringed(), 0);
        QCOMPARE(QApplication::focusWidget(), picture(0));
        const QStringList keysLog = dir->logMessages();
        const BoardState keysBoard = boardStateOf(a);
        // The new deal's cursor starts in grid 1 again.
        press(Qt::Key_Space);
        QCOMPARE(cursorCell(), keys::CursorStart);
        press(Qt::Key_Escape);

        start(41);
        auto b = game->access();
        sortBoard(*game->form, correct);
        QCOMPARE(b.LevelNum(), nextLevel);
        QCOMPARE(dir->logMessages(), keysLog);
        QCOMPARE(boardStateOf(b), keysBoard);
        QCOMPARE(ringed(), -1);
    }

    // Keys pressed during the feedback pause are held and acted on after
    // the next deal: on a ring that stands on the leftmost new picture when
    // the last action was a key, and that the first key shows otherwise.
    void keysDuringThePause_data()
    {
        QTest::addColumn<bool>("byKeys");
        QTest::addColumn<int>("expected");
        QTest::newRow("last action a key") << true << 2;
        QTest::newRow("last action the mouse") << false << 1;
    }

    void keysDuringThePause()
    {
        QFETCH(bool, byKeys);
        QFETCH(int, expected);
        auto a = game->access();
        TForm1::FeedbackPause = 1500;
        int levelInThePause = 0;
        int ringInThePause = 0;
        // Well into the pause, once the feedback is painted.
        OnShow pause(a.MessagePanel(), [&] {
            QTimer::singleShot(500, [&] {
                press({Qt::Key_Right, Qt::Key_Right, Qt::Key_Space});
                levelInThePause = a.LevelNum();
                ringInThePause = ringed();
            });
        });
        if (byKeys)
            sortByKeys(true);
        else
            sortBoard(*game->form, true);
        QCOMPARE(levelInThePause, 1);
        QCOMPARE(ringInThePause, -1);
        QCOMPARE(a.LevelNum(), 2);
        QTRY_VERIFY(held());
        QCOMPARE(ringed(), expected);
        QCOMPARE(cursorCell(), (TItemCoord{1, 0, 0}));
        press(Qt::Key_Space);
        QCOMPARE(a.Grids().Cell(1, 0, 0), picture(expected)->Tag);
    }

    // Every pixel of the ring and the cursor goes when they are hidden:
    // what the window shows is then what it showed before the first key.
    void noMarkPixelsAfterHiding()
    {
        auto a = game->access();
        const QImage before = onScreen(*game->form);
        press({Qt::Key_Tab, Qt::Key_Right});
        QImage shown = onScreen(*game->form);
        const QRect ring = keys::RingRect(picture(1)->BoundsRect());
        QVERIFY(samePixels(difference(before, shown), band(ring, keys::RingThickness)));
        QCOMPARE(QColor(shown.pixel(ring.topLeft())), keys::RingColour);

        press(Qt::Key_Space);
        cursorTo({2, 2, 2});
        shown = onScreen(*game->form);
        const QRect cursor = keys::CursorRect(a.Layout(), {2, 2, 2});
        // The held picture's faded copy is heldCopyInTheCursorsCell's.
        const QRegion copy(heldCopy()->BoundsRect());
        QVERIFY(samePixels(difference(before, shown) - copy,
                           band(cursor, keys::CursorThickness) + band(ring, keys::HeldThickness) - copy));
        QCOMPARE(QColor(shown.pixel(cursor.bottomRight())), keys::RingColour);
        QCOMPARE(QColor(shown.pixel(ring.bottomLeft())), keys::HeldColour);

        press(Qt::Key_Escape);
        QTest::mouseClick(game->form->windowHandle(), Qt::LeftButton, {}, QPoint(700, 600));
        QCOMPARE(ringed(), -1);
        QCOMPARE(onScreen(*game->form), before);
    }

    // After a put-down and after a deal no pixel of the cursor stays in
    // its cell; the window shows what the mouse game shows, but for the
    // ring round the leftmost picture.
    void noMarkPixelsAfterADeal()
    {
        press({Qt::Key_Tab, Qt::Key_Space});
        cursorTo({1, 1, 1});
        press(Qt::Key_Space);
        QCOMPARE(ringed(), 1);
        const QImage keysPlaced = onScreen(*game->form);
        const QRegion ring = band(keys::RingRect(picture(1)->BoundsRect()), keys::RingThickness);

        start();
        auto a = game->access();
        dropPictureAt(*game->form, picture(0), cellCentre(a, 1, 1, 1));
        QVERIFY(samePixels(difference(keysPlaced, onScreen(*game->form)), ring));

        start(41);
        sortByKeys(true);
        QCOMPARE(ringed(), 0);
        const QImage keysDealt = onScreen(*game->form);
        const QRegion newRing = band(keys::RingRect(picture(0)->BoundsRect()), keys::RingThickness);
        start(41);
        sortBoard(*game->form, true);
        QVERIFY(samePixels(difference(keysDealt, onScreen(*game->form)), newRing));
    }

    // Screen readers: the ringed picture takes the focus under its spoken
    // name; the cursor takes it under "сетка N, столбец C, строка R", which
    // follows it as it moves. A screen reader asks the window what has the
    // focus and what it is called.
    void screenReaders()
    {
        auto a = game->access();
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(game->form.get());
        const auto focused = [&]() -> QAccessibleInterface * { return window->focusChild(); };
        QVERIFY(!focused() || focused()->object() == game->form.get());

        press({Qt::Key_Tab, Qt::Key_Right});
        QVERIFY(focused());
        QCOMPARE(focused()->object(), picture(1));
        QCOMPARE(focused()->text(QAccessible::Name), ItemSpokenName(a.GameObjects()[1].Index));
        QCOMPARE(focused()->role(), QAccessible::Graphic);
        QVERIFY(focused()->state().focused);
        QVERIFY(focused()->state().focusable);

        press(Qt::Key_Space);
        QCOMPARE(focused()->object(), mark("CellCursor"));
        QCOMPARE(focused()->text(QAccessible::Name), QStringLiteral("сетка 1, столбец 1, строка 1"));
        QCOMPARE(focused()->role(), QAccessible::Cell);
        QVERIFY(focused()->state().focused);
        press({Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down});
        QCOMPARE(focused()->text(QAccessible::Name), QStringLiteral("сетка 2, столбец 1, строка 2"));
        // The cursor is where a screen magnifier looks.
        QCOMPARE(focused()->rect(), QRect(game->form->mapToGlobal(keys::CursorRect(a.Layout(), {2, 0, 1}).topLeft()),
                                          keys::CursorRect(a.Layout(), {2, 0, 1}).size()));
        press({Qt::Key_Right, Qt::Key_Down});
        QCOMPARE(focused()->text(QAccessible::Name), QStringLiteral("сетка 2, столбец 2, строка 3"));

        press(Qt::Key_Escape);
        QCOMPARE(focused()->object(), picture(1));
        QCOMPARE(focused()->text(QAccessible::Name), ItemSpokenName(a.GameObjects()[1].Index));

        // Once the mouse takes over, the focus is the window's again.
        QTest::mouseClick(game->form->windowHandle(), Qt::LeftButton, {}, QPoint(700, 600));
        QVERIFY(!focused() || focused()->object() == game->form.get());
    }
};

QTEST_MAIN(TestKeyPlay)
#include "tst_keyplay.moc"
