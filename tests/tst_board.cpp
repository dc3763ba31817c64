// The board: grid geometry, the cell under a picture, and painting.
#include "testsupport.h"


class TestBoard : public QObject
{
    Q_OBJECT

private slots:
    // The painted board: three-pixel frames, one-pixel lines, white cells,
    // where the geometry puts them (tst_rules holds its numbers: widths,
    // linesAndCells); a level of each layout.
    void painting_data()
    {
        QTest::addColumn<int>("level");
        QTest::newRow("level 1") << 1;
        QTest::newRow("level 3") << 3;
    }

    void painting()
    {
        QFETCH(int, level);
        WorkDir dir;
        Game game(3);
        auto a = game.access();
        game.show();
        a.StartLevel(level);
        const TBoardLayout l = a.Layout();
        QCOMPARE(l.GridsCount, level == 1 ? 2 : 3);
        // Pictures would cover the board; paint the bare grids.
        for (const TDealtPicture &o : a.GameObjects())
            o.Image->hide();
        const QImage shot = game.form->grab().toImage();
        const QRgb black = qRgb(0, 0, 0);
        const QRgb white = qRgb(255, 255, 255);
        const QRgb background = game.form->palette().color(QPalette::Window).rgb();
        const int top = board::RowLineY(0);
        const int bottom = board::RowLineY(GridRowsNum);
        int end = 0;
        for (int g = 1; g <= l.GridsCount; ++g) {
            const int left = board::GridFrame(l, g).left();
            const int right = board::GridFrame(l, g).right();
            QCOMPARE(board::GridFrame(l, g).top(), top);
            QCOMPARE(board::GridFrame(l, g).bottom(), bottom);
            for (int d = -1; d <= 1; ++d) {
                // Frame bands, three pixels wide, centred on the edges.
                QCOMPARE(shot.pixel(left + d, 200), black);
                QCOMPARE(shot.pixel(right + d, 200), black);
                QCOMPARE(shot.pixel(left + 100, top + d), black);
                QCOMPARE(shot.pixel(left + 100, bottom + d), black);
            }
            QCOMPARE(shot.pixel(left - 2, 200), background);
            QCOMPARE(shot.pixel(right + 2, 200), background);
            QCOMPARE(shot.pixel(left + 100, top - 3), background);
            QCOMPARE(shot.pixel(left + 100, bottom + 3), background);
            // Row lines one pixel high, across the whole frame.
            for (int r = 1; r < GridRowsNum; ++r) {
                const int y = board::RowLineY(r);
                QCOMPARE(shot.pixel(left + 50, y), black);
                QCOMPARE(shot.pixel(right - 2, y), black);
                QCOMPARE(shot.pixel(left + 50, y - 1), white);
                QCOMPARE(shot.pixel(left + 50, y + 1), white);
            }
            // Column lines one pixel wide between the cells.
            for (int c = 1; c < l.GridColsNum; ++c) {
                const int x = board::ColumnLineX(l, g, c);
                QCOMPARE(shot.pixel(x, 120), black);
                QCOMPARE(shot.pixel(x - 1, 120), white);
                QCOMPARE(shot.pixel(x + 1, 120), white);
            }
            // White cells.
            QCOMPARE(shot.pixel(left + 50, 120), white);
            QCOMPARE(shot.pixel(right - 3, 300), white);
            end = right + 2;
        }
        // Nothing beyond the grids in use.
        if (end < 999)
            QCOMPARE(shot.pixel(end, 200), background);
    }

    // A two-grid level after a three-grid one leaves nothing of the third
    // frame; before the first deal nothing is drawn.
    void repaintAfterLayoutChange()
    {
        WorkDir dir;
        BoxCatcher boxes;
        QVERIFY(QDir().mkdir("debug.txt")); // the first showing deals nothing
        Game game(3);
        auto a = game.access();
        game.show();
        const QRgb background = game.form->palette().color(QPalette::Window).rgb();
        QImage shot = game.form->grab().toImage();
        for (int x = 0; x < 999; x += 7)
            QCOMPARE(shot.pixel(x, 200), background);
        QVERIFY(QDir().rmdir("debug.txt"));

        a.StartLevel(4);
        QCOMPARE(game.form->grab().toImage().pixel(668, 200), qRgb(0, 0, 0));
        a.StartLevel(5);
        for (const TDealtPicture &o : a.GameObjects())
            o.Image->hide();
        shot = game.form->grab().toImage();
        QCOMPARE(shot.pixel(339, 200), qRgb(255, 255, 255)); // inside grid 1 now
        QCOMPARE(shot.pixel(988, 200), qRgb(0, 0, 0));       // grid 2's right edge
        QCOMPARE(shot.pixel(990, 200), background);
        QCOMPARE(shot.pixel(498, 120), background);           // old grid 2 column line: gap now
    }

    // Pictures on the board are drawn over the frames and lines: an opaque
    // pixel of a picture laid on grid 1's frame, on a column line and on a
    // row line of level 1 shows the picture, not the black line.
    void picturesOverTheBoard_data()
    {
        QTest::addColumn<QPoint>("onTheBoard");
        QTest::newRow("left frame of grid 1") << QPoint(10, 200);
        QTest::newRow("top frame of grid 1") << QPoint(250, 70);
        QTest::newRow("column line") << QPoint(171, 120);
        QTest::newRow("row line") << QPoint(100, 170);
    }

    void picturesOverTheBoard()
    {
        QFETCH(QPoint, onTheBoard);
        WorkDir dir;
        Game game(3);
        auto a = game.access();
        game.show();
        QCOMPARE(a.LevelNum(), 1);
        for (const TDealtPicture &o : a.GameObjects())
            o.Image->hide();
        QCOMPARE(game.form->grab().toImage().pixel(onTheBoard), qRgb(0, 0, 0)); // the bare line

        // A fully opaque pixel of a dealt picture that is neither black nor
        // white, so that it cannot be mistaken for the board.
        TImage *image = nullptr;
        QPoint inPicture(-1, -1);
        for (const TDealtPicture &o : a.GameObjects()) {
            const QImage own = o.Image->grab().toImage();
            for (int y = own.height() / 4; y < own.height() && !image; ++y) {
                for (int x = own.width() / 4; x < own.width() && !image; ++x) {
                    const QRgb c = own.pixel(x, y);
                    const int grey = qGray(c);
                    if (qAlpha(c) == 255 && grey > 40 && grey < 215) {
                        image = o.Image;
                        inPicture = {x, y};
                    }
                }
            }
        }
        QVERIFY2(image, "no dealt picture has a mid-tone opaque pixel");
        const QRgb expected = image->grab().toImage().pixel(inPicture);

        image->show();
        image->SetPosition((onTheBoard - inPicture).x(), (onTheBoard - inPicture).y());
        const QImage shot = game.form->grab().toImage();
        QCOMPARE(QColor(shot.pixel(onTheBoard)), QColor(expected));
    }
};

QTEST_MAIN(TestBoard)
#include "tst_board.moc"
