// Judging the board, the feedback, and the progression through the levels.
#include "testsupport.h"

#include <QElapsedTimer>

#include <algorithm>

class TestVerdict : public QObject
{
    Q_OBJECT

private slots:
    void init() { TForm1::FeedbackPause = 1; }
    void cleanup() { TForm1::FeedbackPause = FeedbackPauseMs; }

    // Progression: correct goes on, wrong stays, level 8 returns to 1 after
    // two feedbacks; the feedback shows phrase, colour and picture, and is
    // hidden and empty afterwards. tst_rules holds the next level of every
    // level (nextLevel); here one right, one wrong and the last level's
    // right board go through the window, and wholeGame plays every level.
    void progression_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("correct");
        QTest::addColumn<int>("next");
        QTest::addColumn<QStringList>("phrases");
        const QStringList praise{"Правильно!", "Молодец!", "Верно!"};
        const QStringList tryAgain{"Неправильно, попробуй еще раз"};
        QTest::newRow("level 1 correct") << 1 << true << 2 << praise;
        QTest::newRow("level 7 wrong") << 7 << false << 7 << tryAgain;
        QTest::newRow("level 8 correct") << 8 << true << 1 << praise;
    }

    void progression()
    {
        QFETCH(int, level);
        QFETCH(bool, correct);
        QFETCH(int, next);
        QFETCH(QStringList, phrases);
        WorkDir dir;
        BoxCatcher boxes;
        Game game(1000 + level);
        auto a = game.access();
        game.show();
        a.StartLevel(level);
        const QStringList logBefore = dir.logMessages();
        QPointer<TImage> last = a.GameObjects().back().Image;

        // Watch the feedback while it is on.
        struct Seen { QString text; quint32 color; bool happy; bool sad; bool panel; };
        QList<Seen> seen;
        TForm1::FeedbackPause = 60;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!a.MessagePanel()->isVisible())
                return;
            const Seen s{a.Memo1()->Text(), platform::ColorToBGR(a.Memo1()->FontColor()),
                         a.HappyImage()->isVisible(), a.SadImage()->isVisible(), true};
            if (seen.isEmpty() || seen.last().text != s.text)
                seen << s;
        });
        watch.start(10);
        sortBoard(*game.form, correct);
        watch.stop();

        QCOMPARE(a.LevelNum(), next);
        QCOMPARE(a.ItemsInGrids(), 0);
        QCOMPARE(int(a.GameObjects().size()), 6);
        QVERIFY(!last); // the dropped picture was freed after its event
        QVERIFY(!a.MessagePanel()->isVisible());
        QVERIFY(!a.HappyImage()->isVisible());
        QVERIFY(!a.SadImage()->isVisible());
        QCOMPARE(a.Memo1()->Text(), QString());
        const QStringList log = dir.logMessages();
        QCOMPARE(log.mid(0, logBefore.size()), logBefore);
        QCOMPARE(log[logBefore.size()], QStringLiteral("StartLevel %1").arg(next));

        const int feedbacks = (correct && level == 8) ? 2 : 1;
        QCOMPARE(seen.size(), feedbacks);
        QVERIFY2(phrases.contains(seen[0].text), qPrintable(seen[0].text));
        if (feedbacks == 2)
            QCOMPARE(seen[1].text, QStringLiteral("Ты прошел всю игру!"));
        for (const Seen &s : seen) {
            QCOMPARE(s.color, correct ? 0x008000u : 0x0000FFu);
            QCOMPARE(s.happy, correct);
            QCOMPARE(s.sad, !correct);
        }
        if (level == 8 && correct)
            QCOMPARE(a.Label1()->Caption(), QStringLiteral("1. Отсортируй предметы по цвету"));
        QVERIFY(boxes.messages.isEmpty() && boxes.errors.isEmpty());
    }

    // After the last level the congratulation stays as long as the praise
    // before it. Each pause runs from the moment its phrase is said to the
    // next: the praise, the congratulation, the task of level 1. Bounds, not
    // measures: a timer never ends early, and a busy machine makes it late
    // by far less than the second pause would be out if it had a length of
    // its own (half of it, or twice).
    void finalPauseAsLongAsTheFirst()
    {
        WorkDir dir;
        BoxCatcher boxes;
        Game game(1008);
        auto a = game.access();
        game.show();
        a.StartLevel(8);
        constexpr int Pause = 2000;
        TForm1::FeedbackPause = Pause;
        QElapsedTimer clock;
        clock.start();
        QStringList said;
        QList<qint64> saidAt;
        platform::SetSpeechHook([&](const QString &phrase) {
            said << phrase;
            saidAt << clock.elapsed();
        });
        sortBoard(*game.form, true);
        platform::SetSpeechHook(nullptr);
        QCOMPARE(a.LevelNum(), 1);

        const auto praise = std::find_if(said.cbegin(), said.cend(), [](const QString &p) {
            return p.startsWith(QStringLiteral("praise_"));
        });
        QVERIFY2(praise != said.cend(), qPrintable(said.join(' ')));
        const qsizetype first = praise - said.cbegin();
        QVERIFY2(said.size() == first + 3, qPrintable(said.join(' ')));
        QCOMPARE(said[first + 1], QStringLiteral("completed"));
        QCOMPARE(said[first + 2], QStringLiteral("task_colour"));
        const qint64 praisePause = saidAt[first + 1] - saidAt[first];
        const qint64 finalPause = saidAt[first + 2] - saidAt[first + 1];
        const QByteArray pauses = QByteArray::number(praisePause) + " ms, then "
                                  + QByteArray::number(finalPause) + " ms";
        QVERIFY2(praisePause >= Pause * 9 / 10 && praisePause <= Pause * 7 / 4, pauses.constData());
        QVERIFY2(finalPause >= Pause * 9 / 10 && finalPause <= Pause * 7 / 4, pauses.constData());
        QVERIFY(boxes.messages.isEmpty() && boxes.errors.isEmpty());
    }

    // During the try-again feedback exactly the pictures in a wrong grid are
    // marked, and described so to screen readers; the marks go with the
    // feedback, and a right sorting shows none.
    void wrongPicturesMarked_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("correct");
        QTest::newRow("level 1 wrong") << 1 << false;
        QTest::newRow("level 6 wrong") << 6 << false;
        QTest::newRow("level 1 right") << 1 << true;
    }

    void wrongPicturesMarked()
    {
        QFETCH(int, level);
        QFETCH(bool, correct);
        WorkDir dir;
        Game game(40 + level);
        auto a = game.access();
        game.show();
        a.StartLevel(level);
        TForm1::FeedbackPause = 300;
        std::vector<QRect> marks;
        QStringList described;
        std::vector<QRect> wrongCells;
        bool seen = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (seen || !a.MessagePanel()->isVisible())
                return;
            seen = true;
            marks = a.WrongMarks();
            for (const TDealtPicture &o : a.GameObjects())
                if (!o.Image->accessibleDescription().isEmpty())
                    described << o.Image->accessibleDescription();
            for (const TItemCoord &c : rules::WrongCells(a.Grids(), a.GridsCount(),
                                                          a.GridColsNum(), a.SortPropertyNum()))
                wrongCells.push_back(board::CellRect(a.Layout(), c));
        });
        watch.start(10);
        sortBoard(*game.form, correct);
        watch.stop();
        QVERIFY(seen);
        // The pure rule says which cells; the window marks those and no other.
        QCOMPARE(wrongCells.empty(), correct);
        QCOMPARE(int(marks.size()), int(wrongCells.size()));
        for (size_t i = 0; i < marks.size(); ++i)
            QCOMPARE(marks[i], wrongCells[i].adjusted(2, 2, -2, -2));
        QCOMPARE(int(described.size()), int(wrongCells.size()));
        QCOMPARE(described.size(), described.count(QStringLiteral("не в той сетке")));
        QVERIFY(a.WrongMarks().empty());
        for (const TDealtPicture &o : a.GameObjects())
            QVERIFY(o.Image->accessibleDescription().isEmpty());
    }

    // During the try-again feedback the marks lie round the marked pictures
    // and hide none of their pixels: each big picture (as high as its cell)
    // that is marked looks exactly as before the verdict, but where the
    // feedback's panel and picture lie, and the red band still shows beside
    // it in its cell, on both sides. Level 5 has two
    // grids of three columns, level 7 three grids of two, the narrowest
    // cells; the big pictures go into the grid of another size, the other
    // pictures where they belong, and the last drop is one of those.
    void marksHideNoPicture_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("bigRow"); // the row of the first misplaced big picture
        QTest::newRow("level 5") << 5 << 0;
        QTest::newRow("level 5, lowest row") << 5 << 2;
        QTest::newRow("level 7") << 7 << 0;
        QTest::newRow("level 7, lowest row") << 7 << 2;
    }

    void marksHideNoPicture()
    {
        QFETCH(int, level);
        QFETCH(int, bigRow);
        WorkDir dir;
        Game game(70 + level);
        auto a = game.access();
        game.show();
        TForm1::FeedbackPause = 300;
        const QString big = QStringLiteral("большой");

        // A deal with a big picture and another size shown at least twice.
        std::map<QString, std::vector<TImage *>> bySize;
        for (int deal = 0; deal < 50; ++deal) {
            a.StartLevel(level);
            bySize.clear();
            for (const TDealtPicture &o : a.GameObjects())
                bySize[GameObjectsBase[o.Index].Properties[ptSize].Value].push_back(o.Image);
            const bool twice = std::any_of(bySize.begin(), bySize.end(), [&](const auto &v) {
                return v.first != big && v.second.size() >= 2;
            });
            if (bySize.count(big) && twice)
                break;
        }
        QVERIFY(bySize.count(big));
        // The host: the most shown other size, in grid 1; its pictures stay
        // the most there, so only the big ones are wrong.
        QString host;
        for (const auto &[size, pictures] : bySize)
            if (size != big && (host.isEmpty() || pictures.size() > bySize[host].size()))
                host = size;
        const std::vector<TImage *> bigs = bySize[big];
        const size_t moved = std::min(bigs.size(), bySize[host].size() - 1);
        QVERIFY(moved >= 1);
        struct Drop { TImage *picture; TItemCoord cell; };
        std::vector<Drop> drops;
        // Grid 1's cells, the one in bigRow first; the others' in order.
        std::map<int, std::vector<TItemCoord>> free;
        board::ForEachCell(a.Layout(), [&](const TItemCoord &c) {
            if (c == TItemCoord{1, 0, bigRow})
                free[1].insert(free[1].begin(), c);
            else
                free[c.GridNum].push_back(c);
        });
        const auto take = [&](int grid, TImage *picture) {
            drops.push_back({picture, free[grid].front()});
            free[grid].erase(free[grid].begin());
        };
        // The misplaced big pictures first; the last drop is a right one, as
        // a marked picture would not be in its cell before the verdict.
        for (size_t i = 0; i < moved; ++i)
            take(1, bigs[i]);
        for (TImage *picture : bySize[host])
            take(1, picture);
        int grid = 2;
        for (const auto &[size, pictures] : bySize) {
            if (size == host || (size == big && moved == pictures.size()))
                continue;
            for (size_t i = size == big ? moved : 0; i < pictures.size(); ++i)
                take(grid, pictures[i]);
            ++grid;
        }
        QCOMPARE(int(drops.size()), 6);

        for (size_t i = 0; i + 1 < drops.size(); ++i)
            dropPictureAt(*game.form, drops[i].picture, cellCentre(a, drops[i].cell.GridNum,
                                                                   drops[i].cell.Col, drops[i].cell.Row));
        for (size_t i = 0; i + 1 < drops.size(); ++i)
            QCOMPARE(a.GetItemCoord(drops[i].picture), drops[i].cell);
        const QImage before = game.form->grab().toImage();

        // The last drop, without waiting through the feedback.
        const Drop last = drops.back();
        QWindow *window = platform::InputWindow(game.form.get());
        const QPoint start = last.picture->BoundsRect().center();
        const QPoint by = cellCentre(a, last.cell.GridNum, last.cell.Col, last.cell.Row)
                          - board::PictureCentre(last.picture->BoundsRect());
        QTest::mousePress(window, Qt::LeftButton, {}, start);
        QTest::mouseMove(window, start + by / 2);
        QTest::mouseMove(window, start + by);
        QTest::mouseRelease(window, Qt::LeftButton, {}, start + by);
        QVERIFY(a.MessagePanel()->isVisible());
        QCOMPARE(int(a.WrongMarks().size()), int(moved));
        const QImage during = game.form->grab().toImage();

        const QColor red(0xD7, 0x00, 0x1E);
        const qreal dpr = during.devicePixelRatio();
        // The feedback's own panel and picture reach 8 pixels into the
        // lowest row of cells and cover what lies there, whatever is marked.
        const QRegion feedback = QRegion(a.MessagePanel()->geometry()) + QRegion(a.SadImage()->BoundsRect());
        QCOMPARE(feedback.boundingRect().top(), board::RowLineY(GridRowsNum) - 8);
        for (size_t i = 0; i < moved; ++i) {
            const TImage *picture = drops[i].picture;
            QCOMPARE(picture->accessibleDescription(), QStringLiteral("не в той сетке"));
            QCOMPARE(picture->Height(), CellHeight);
            const QRect rect = picture->BoundsRect();
            for (const TDealtPicture &o : a.GameObjects())
                if (o.Image == picture)
                    qInfo("marked: %s at %d, %d, %d x %d", qPrintable(o.FileName), rect.x(), rect.y(),
                          rect.width(), rect.height());
            const QRect px(rect.topLeft() * dpr, rect.size() * dpr);
            for (int y = px.top(); y <= px.bottom(); ++y)
                for (int x = px.left(); x <= px.right(); ++x)
                    QVERIFY2(feedback.contains(QPoint(x, y) / dpr) || during.pixel(x, y) == before.pixel(x, y),
                             qPrintable(QStringLiteral("%1 changed at (%2, %3) of the picture")
                                            .arg(picture->objectName()).arg(x - px.left()).arg(y - px.top())));
            // The band beside it: red on each side, the whole band's
            // thickness, most of the cell's height.
            const QRect cell = board::CellRect(a.Layout(), drops[i].cell);
            for (const int x : {cell.left() + 2, cell.left() + 8, cell.right() - 8, cell.right() - 2}) {
                int tall = 0;
                for (int y = cell.top(); y <= cell.bottom(); ++y)
                    tall += during.pixelColor(QPoint(x, y) * dpr) == red;
                QVERIFY2(tall >= 90, qPrintable(QStringLiteral("%1 red pixels high at x %2").arg(tall).arg(x)));
            }
        }
        waitWhileFeedback(*game.form);
        QVERIFY(a.WrongMarks().empty());
    }

    // Every praise phrase comes up, and only those.
    void praisePhrases()
    {
        WorkDir dir;
        Game game(5);
        auto a = game.access();
        game.show();
        QSet<QString> phrases;
        TForm1::FeedbackPause = 20;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (a.MessagePanel()->isVisible())
                phrases << a.Memo1()->Text();
        });
        watch.start(5);
        for (int i = 0; i < 12 && phrases.size() < 3; ++i) {
            a.StartLevel(1);
            sortBoard(*game.form, true);
        }
        QCOMPARE(phrases, (QSet<QString>{"Правильно!", "Молодец!", "Верно!"}));
    }

    // The verdict comes at the sixth drop and at no other.
    void verdictOnlyWhenFull()
    {
        WorkDir dir;
        Game game(8);
        auto a = game.access();
        game.show();
        TForm1TestAccess acc(*game.form);
        const TDealtPictures dealt = a.GameObjects();
        for (int i = 0; i < 5; ++i) {
            dropPictureAt(*game.form, dealt[size_t(i)].Image, cellCentre(a, 1, i / 3, i % 3));
            QCOMPARE(a.ItemsInGrids(), i + 1);
            QCOMPARE(dir.logMessages().filter("StartLevel").size(), 1);
        }
        // A refused sixth drop does not judge.
        dropPictureAt(*game.form, dealt[5].Image, QPoint(499, 200));
        QCOMPARE(dir.logMessages().filter("StartLevel").size(), 1);
        dropPictureAt(*game.form, dealt[5].Image, cellCentre(a, 2, 2, 2));
        QCOMPARE(dir.logMessages().filter("StartLevel").size(), 2);
    }

    // The whole game, level 1 to 8 and back to 1.
    void wholeGame()
    {
        WorkDir dir;
        Game game(99);
        auto a = game.access();
        game.show();
        QList<int> levels{a.LevelNum()};
        for (int i = 0; i < 8; ++i) {
            sortBoard(*game.form, true);
            levels << a.LevelNum();
        }
        QCOMPARE(levels, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 1}));
        QCOMPARE(dir.logMessages().filter("StartLevel").size(), 9);
    }
};

QTEST_MAIN(TestVerdict)
#include "tst_verdict.moc"
