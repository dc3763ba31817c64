// Dragging pictures with real mouse events into the cells of the grids.
#include "testsupport.h"

#include <cmath>

class TestDragging : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WorkDir> dir;
    std::unique_ptr<BoxCatcher> boxes;
    std::unique_ptr<Game> game;

    TImage *picture(int i) { return game->access().GameObjects().at(size_t(i)).Image; }

private slots:
    void init()
    {
        TForm1::FeedbackPause = 1;
        dir = std::make_unique<WorkDir>();
        boxes = std::make_unique<BoxCatcher>();
        game = std::make_unique<Game>(17);
        game->show();
    }

    void cleanup()
    {
        game.reset();
        boxes.reset();
        dir.reset();
        TForm1::FeedbackPause = FeedbackPauseMs;
    }

    // The press records the start and the grab point; moves follow the
    // pointer; the grab point stays under it, also outside the window.
    void pressAndMove()
    {
        auto a = game->access();
        TImage *image = picture(0);
        const QPoint start = image->BoundsRect().topLeft();
        QWindow *window = game->form->windowHandle();
        QTest::mousePress(window, Qt::LeftButton, {}, start + QPoint(7, 9));
        QVERIFY(a.MPressed());
        QCOMPARE(a.MPX(), 7);
        QCOMPARE(a.MPY(), 9);
        QCOMPARE(QPoint(a.ImgOldX(), a.ImgOldY()), start);
        // Across the other pictures, out of the window and back.
        for (QPoint p : {QPoint(400, 420), QPoint(1200, 800), QPoint(-300, -100), QPoint(600, 150)}) {
            QTest::mouseMove(window, p);
            QCOMPARE(image->BoundsRect().topLeft(), p - QPoint(7, 9));
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(600, 150));
        QVERIFY(!a.MPressed());
    }

    // While a picture is dragged the cell that would take it is filled
    // softly, following the picture's centre as a drop reads it; a line, a
    // taken cell and the outside show nothing, and nothing stays after the
    // release, whether the drop is taken or refused.
    void dropTargetFollowsTheCentre()
    {
        auto a = game->access();
        const TBoardLayout layout = a.Layout();
        dropPictureAt(*game->form, picture(1), cellCentre(a, 1, 1, 0)); // a taken cell
        QWindow *window = game->form->windowHandle();
        const QRect white = board::CellHighlightRect(layout, {1, 0, 1});
        const QImage before = game->form->grab().toImage();

        TImage *image = picture(0);
        const QPoint grab = board::PictureCentre(image->BoundsRect());
        QTest::mousePress(window, Qt::LeftButton, {}, grab);
        struct Step { QPoint centre; QRect fill; };
        const QRect cell00 = board::CellRect(layout, 1, 0, 0);
        const QList<Step> steps{
            {cellCentre(a, 1, 0, 0), board::CellHighlightRect(layout, {1, 0, 0})},
            {QPoint(cell00.right(), cell00.center().y()), board::CellHighlightRect(layout, {1, 0, 0})},
            {QPoint(cell00.right() + 1, cell00.center().y() + 100),
             board::CellHighlightRect(layout, {1, 1, 1})}, // across the edge, into the next cells
            {cellCentre(a, 1, 1, 0), QRect()},              // the taken cell
            {QPoint(499, 200), QRect()},                    // between the grids
            {cellCentre(a, 2, 2, 2), board::CellHighlightRect(layout, {2, 2, 2})},
            {QPoint(500, 600), QRect()},                    // below the grids
            {cellCentre(a, 1, 0, 1), board::CellHighlightRect(layout, {1, 0, 1})},
        };
        for (const Step &step : steps) {
            QTest::mouseMove(window, step.centre);
            QCOMPARE(board::PictureCentre(image->BoundsRect()), step.centre);
            QCOMPARE(a.DropTarget(), step.fill);
        }
        // The fill is painted in its cell, clear of the frame and lines.
        const QImage shown = game->form->grab().toImage();
        QCOMPARE(shown.pixelColor(white.topLeft()), board::DropTargetColour);
        const QPoint outside = white.topLeft() - QPoint(1, 1);
        QCOMPARE(shown.pixelColor(outside), before.pixelColor(outside));
        // Plainly visible on the white cell: the WCAG contrast of what is shown.
        QCOMPARE(shown.pixelColor(outside), QColor(Qt::white));
        const auto luminance = [](QColor c) {
            const auto channel = [](double v) {
                return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF())
                   + 0.0722 * channel(c.blueF());
        };
        const double contrast = (luminance(shown.pixelColor(outside)) + 0.05)
                                / (luminance(shown.pixelColor(white.topLeft())) + 0.05);
        QVERIFY2(contrast >= 1.6, qPrintable(QString::number(contrast, 'f', 2)));

        // The release over the filled cell puts the picture there, and the
        // fill goes.
        QTest::mouseRelease(window, Qt::LeftButton, {}, cellCentre(a, 1, 0, 1));
        QCOMPARE(a.DropTarget(), QRect());
        QCOMPARE(a.Grids().Cell(1, 0, 1), image->Tag);
        QCOMPARE(game->form->grab().toImage().pixelColor(white.topLeft()), QColor(Qt::white));

        // A refused drop leaves nothing either.
        dropPictureAt(*game->form, picture(2), cellCentre(a, 1, 1, 0));
        QCOMPARE(a.DropTarget(), QRect());
        QCOMPARE(a.Grids().Cell(1, 1, 0), picture(1)->Tag);
    }

    // Refused drops go back to where the drag began; the cells stay empty.
    // Which points take nothing is tst_rules' table (dropTarget); here a
    // point on the board and one outside the window.
    void refusedDrops_data()
    {
        QTest::addColumn<QPoint>("centre");
        QTest::newRow("gap between grids") << QPoint(499, 200);
        QTest::newRow("outside the window") << QPoint(1300, -200);
    }

    void refusedDrops()
    {
        QFETCH(QPoint, centre);
        auto a = game->access();
        TImage *image = picture(2);
        const QPoint start = image->BoundsRect().topLeft();
        dropPictureAt(*game->form, image, centre);
        QCOMPARE(image->BoundsRect().topLeft(), start);
        QCOMPARE(a.ItemsInGrids(), 0);
        QVERIFY(!a.MPressed());
    }

    // An accepted drop centres the picture in its cell and records it;
    // the pointer's place at the release does not matter.
    void acceptedDrop()
    {
        auto a = game->access();
        TImage *image = picture(1);
        // Grab near the corner: the cell under the centre counts.
        QWindow *window = game->form->windowHandle();
        const QPoint grab = image->BoundsRect().topLeft() + QPoint(2, 2);
        const QPoint centre(image->Left() + image->Width() / 2, image->Top() + image->Height() / 2);
        const QPoint by = cellCentre(a, 2, 1, 2) - centre;
        QTest::mousePress(window, Qt::LeftButton, {}, grab);
        QTest::mouseMove(window, grab + by);
        QTest::mouseRelease(window, Qt::LeftButton, {}, grab + by);
        const int left = 504 + 161 + (161 - image->Width()) / 2;
        const int top = 70 + 200 + (100 - image->Height()) / 2;
        QCOMPARE(image->BoundsRect().topLeft(), QPoint(left, top));
        QCOMPARE(a.Grids().Cell(2, 1, 2), image->Tag);
        QCOMPARE(a.ItemsInGrids(), 1);
        QCOMPARE(a.GetItemCoord(image), (TItemCoord{2, 1, 2}));

        // A placed picture ignores presses: nothing moves, nothing changes.
        QTest::mousePress(window, Qt::LeftButton, {}, image->BoundsRect().center());
        QVERIFY(!a.MPressed());
        QTest::mouseMove(window, QPoint(100, 500));
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(100, 500));
        QCOMPARE(image->BoundsRect().topLeft(), QPoint(left, top));
        QCOMPARE(a.ItemsInGrids(), 1);

        // A drop onto the occupied cell goes back to its start.
        TImage *other = picture(3);
        const QPoint otherStart = other->BoundsRect().topLeft();
        dropPictureAt(*game->form, other, cellCentre(a, 2, 1, 2));
        QCOMPARE(other->BoundsRect().topLeft(), otherStart);
        QCOMPARE(a.Grids().Cell(2, 1, 2), image->Tag);
        QCOMPARE(a.ItemsInGrids(), 1);
    }

    // The placement of a dropped picture of a given size: a 100 x 80
    // picture in grid 2, column 1, row 2 lands at 695, 280. The arithmetic
    // for every size and layout is tst_rules' table (centredPosition); here
    // one drop on each layout.
    void placementArithmetic_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("grid");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("100x80, two grids") << 1 << QSize(100, 80) << 2 << 1 << 2 << QPoint(695, 280);
        QTest::newRow("wider than a cell") << 3 << QSize(170, 100) << 3 << 1 << 1 << QPoint(827 - 5, 170);
    }

    void placementArithmetic()
    {
        QFETCH(int, level);
        QFETCH(QSize, size);
        QFETCH(int, grid);
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QPoint, expected);
        auto a = game->access();
        a.StartLevel(level);
        TImage *image = picture(0);
        image->resize(size);
        image->SetPosition(10, 500); // below the item row, clear of the others
        dropPictureAt(*game->form, image, cellCentre(a, grid, col, row));
        QCOMPARE(image->BoundsRect().topLeft(), expected);
        QCOMPARE(a.Grids().Cell(grid, col, row), image->Tag);
        QCOMPARE(a.GetItemCoord(image), (TItemCoord{grid, col, row}));
    }

    // Release and move without a drag do nothing; a second press during a
    // drag records the grab anew.
    void stateTable()
    {
        auto a = game->access();
        TImage *image = picture(0);
        const QPoint start = image->BoundsRect().topLeft();
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), image->mapToGlobal(QPointF(5, 5)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(image, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5),
                            image->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(image, &release);
        QCOMPARE(image->BoundsRect().topLeft(), start);
        QVERIFY(!a.MPressed());

        QWindow *window = game->form->windowHandle();
        QTest::mousePress(window, Qt::LeftButton, {}, start + QPoint(3, 3));
        QTest::mouseMove(window, start + QPoint(53, 153));
        // A second button pressed at another spot of the dragged picture.
        QMouseEvent second(QEvent::MouseButtonPress, QPointF(11, 11),
                           image->mapToGlobal(QPointF(11, 11)), Qt::RightButton,
                           Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(image, &second);
        QCOMPARE(a.MPX(), 11);
        QCOMPARE(a.MPY(), 11);
        QCOMPARE(QPoint(a.ImgOldX(), a.ImgOldY()), start + QPoint(50, 150));
        // Every button drags alike; releasing any button ends the drag.
        QTest::mouseMove(window, start + QPoint(161, 171));
        QCOMPARE(image->BoundsRect().topLeft(), start + QPoint(150, 160));
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(11, 11),
                       image->mapToGlobal(QPointF(11, 11)), Qt::RightButton, Qt::LeftButton,
                       Qt::NoModifier);
        QApplication::sendEvent(image, &up);
        QVERIFY(!a.MPressed());
        QCOMPARE(image->BoundsRect().topLeft(), start + QPoint(50, 150)); // back to the second start
        QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(161, 171));
        // With the drag over, a press on a picture in the grids is ignored
        // even while another drag is running.
        QTest::mousePress(window, Qt::LeftButton, {}, image->BoundsRect().topLeft() + QPoint(2, 2));
        QVERIFY(a.MPressed());
        QTest::mouseMove(window, cellCentre(a, 1, 0, 0));
        QTest::mousePress(window, Qt::RightButton, {}, cellCentre(a, 1, 0, 0));
        QCOMPARE(QPoint(a.ImgOldX(), a.ImgOldY()), start + QPoint(50, 150));
        QTest::mouseRelease(window, Qt::RightButton, {}, cellCentre(a, 1, 0, 0));
        QTest::mouseRelease(window, Qt::LeftButton, {}, cellCentre(a, 1, 0, 0));
    }

    // A dragged picture passes beneath the pictures dealt after it and over
    // those dealt before.
    void stackingWhileDragging()
    {
        TImage *first = picture(0);
        TImage *second = picture(1);
        TImage *third = picture(2);
        QWindow *window = game->form->windowHandle();
        const QPoint grab = second->BoundsRect().topLeft() + QPoint(second->Width() / 2, second->Height() / 2);
        QTest::mousePress(window, Qt::LeftButton, {}, grab);
        QTest::mouseMove(window, third->BoundsRect().center());
        const QObjectList order = game->form->children();
        QVERIFY(order.indexOf(second) < order.indexOf(third));
        QVERIFY(order.indexOf(second) > order.indexOf(first));
        QCOMPARE(game->form->childAt(third->BoundsRect().center()), third);
        QTest::mouseRelease(window, Qt::LeftButton, {}, third->BoundsRect().center());
    }

    // Touch drags like the mouse.
    void touchDragsLikeTheMouse()
    {
        auto a = game->access();
        TImage *image = picture(0);
        const QPoint centre(image->Left() + image->Width() / 2, image->Top() + image->Height() / 2);
        const QPoint target = cellCentre(a, 1, 0, 0);
        const std::unique_ptr<QPointingDevice> owner(QTest::createTouchDevice());
        QPointingDevice *device = owner.get();
        QTest::touchEvent(game->form.get(), device).press(0, centre);
        QTest::touchEvent(game->form.get(), device).move(0, (centre + target) / 2);
        QTest::touchEvent(game->form.get(), device).move(0, target);
        QTest::touchEvent(game->form.get(), device).release(0, target);
        QTRY_COMPARE(a.Grids().Cell(1, 0, 0), image->Tag);
    }
};

QTEST_MAIN(TestDragging)
#include "tst_dragging.moc"
