// Dealing a level: the level table, the catalogue and the dealing rules.
#include "testsupport.h"

#include <set>

namespace {

QString sortValue(std::int32_t index, std::int32_t slot)
{
    return GameObjectsBase[index].Properties.at(size_t(slot)).Value;
}

QStringList statusNumbers(TForm1TestAccess &a)
{
    return a.StatusBar1()->PanelText(0).split(' ', Qt::SkipEmptyParts);
}

} // namespace

class TestLevelSetup : public QObject
{
    Q_OBJECT

private slots:
    void catalogue()
    {
        QCOMPARE(ItemsInBaseCount, 21);
        std::map<QString, int> perValue;
        for (std::int32_t n = 1; n <= ItemsInBaseCount; ++n) {
            const TGameObject &o = GameObjectsBase[n];
            QCOMPARE(o.Index, n);
            QCOMPARE(o.Properties[ptSize].Name, QStringLiteral("размер"));
            QCOMPARE(o.Properties[ptColor].Name, QStringLiteral("цвет"));
            QVERIFY(o.Properties[ptForm].Name.isEmpty() && o.Properties[ptForm].Value.isEmpty());
            // The number in the file name follows the size, the word the colour.
            const QString size = o.Properties[ptSize].Value;
            const QString number = size == "большой" ? "_100" : size == "средний" ? "_60" : "_40";
            QVERIFY2(size == "большой" || size == "средний" || size == "маленький", qPrintable(size));
            QVERIFY2(o.FileName.contains(number + ".png") || o.FileName.contains(number + "_"),
                     qPrintable(o.FileName));
            const QString color = o.Properties[ptColor].Value;
            const QString word = color == "черный" ? "black" : color == "зеленый" ? "green" : "yellow";
            QVERIFY2(o.FileName.startsWith("banana") || o.FileName.contains("_" + word + ".png"),
                     qPrintable(o.FileName));
            ++perValue[size];
            ++perValue[color];
        }
        QCOMPARE(perValue["черный"], 6);
        QCOMPARE(perValue["зеленый"], 9);
        QCOMPARE(perValue["желтый"], 6);
        QCOMPARE(perValue["большой"], 7);
        QCOMPARE(perValue["средний"], 7);
        QCOMPARE(perValue["маленький"], 7);
        QCOMPARE(GameObjectsBase[18].FileName, QStringLiteral("banana_40.png"));
        QCOMPARE(GameObjectsBase[10].FileName, QStringLiteral("key_100_yellow.png"));
    }

    void levelTable_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("grids");
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("title");
        const QString color = ". Отсортируй предметы по цвету";
        const QString size = ". Отсортируй предметы по размеру";
        const int rows[8][3] = {{2, 3, ptColor}, {2, 3, ptColor}, {3, 2, ptColor}, {3, 2, ptColor},
                                {2, 3, ptSize},  {2, 3, ptSize},  {3, 2, ptSize},  {3, 2, ptSize}};
        for (int level = 1; level <= 8; ++level) {
            for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
                const auto *r = rows[level - 1];
                QTest::addRow("level %d seed %u", level, seed)
                    << level << r[0] << r[1] << r[2]
                    << QString::number(level) + (r[2] == ptColor ? color : size);
            }
        }
    }

    // Every level deals six different items showing exactly as many values
    // of the sort property as it has grids, in a row from x = 10 at top 380.
    void levelTable()
    {
        QFETCH(int, level);
        QFETCH(int, grids);
        QFETCH(int, cols);
        QFETCH(int, slot);
        QFETCH(QString, title);
        WorkDir dir;
        BoxCatcher boxes;
        Game game(qHash(QString::fromLatin1(QTest::currentDataTag())));
        auto a = game.access();
        StartDebugging();
        a.StartLevel(level);

        QCOMPARE(a.LevelNum(), level);
        QCOMPARE(a.GridsCount(), grids);
        QCOMPARE(a.GridColsNum(), cols);
        QCOMPARE(a.SortPropertyNum(), slot);
        QCOMPARE(a.Label1()->Caption(), title);
        QVERIFY(!a.MPressed());
        for (int g = 1; g <= 3; ++g)
            for (int c = 0; c < 3; ++c)
                for (int r = 0; r < 3; ++r)
                    QCOMPARE(a.Grids().Cell(g, c, r), -1);

        const TDealtPictures &objects = a.GameObjects();
        QCOMPARE(int(objects.size()), ItemsInMenuCount);
        std::set<std::int32_t> numbers;
        std::set<QString> values;
        int left = 10;
        for (const TDealtPicture &o : objects) {
            QVERIFY(numbers.insert(o.Index).second);
            values.insert(sortValue(o.Index, slot));
            QCOMPARE(o.FileName, GameObjectsBase[o.Index].FileName);
            QCOMPARE(o.Properties[slot].Value, sortValue(o.Index, slot));
            QVERIFY(o.Image);
            QCOMPARE(o.Image->Tag, o.Index);
            QCOMPARE(o.Image->Left(), left);
            QCOMPARE(o.Image->Top(), 380);
            QCOMPARE(o.Image->Width(), o.Image->PictureWidth());
            QCOMPARE(o.Image->Height(), o.Image->PictureHeight());
            QVERIFY(o.Image->isVisibleTo(&*game.form));
            QCOMPARE(o.Image->parentWidget(), game.form.get());
            QCOMPARE(o.Image->cursor().shape(), Qt::PointingHandCursor);
            left += o.Image->Width() + 10;
        }
        QCOMPARE(int(values.size()), grids);

        // The status panel lists the drawn positions among the candidates,
        // six per attempt; the last six are those of the dealt items.
        TStrings inPlay(values.begin(), values.end());
        if (grids == 3)
            QCOMPARE(int(values.size()), 3);
        const TIndexes candidates = rules::SelectByPropValues(slot, inPlay);
        const QStringList drawn = statusNumbers(a);
        QVERIFY(!drawn.isEmpty() && drawn.size() % 6 == 0);
        QVERIFY(a.StatusBar1()->PanelText(0).endsWith(' '));
        for (int i = 0; i < 6; ++i) {
            const int position = drawn[drawn.size() - 6 + i].toInt();
            QCOMPARE(candidates.at(size_t(position)), objects[size_t(i)].Index);
        }

        // The log: the level line, then one line per item tried.
        const QStringList log = dir.logMessages();
        QCOMPARE(log.first(), QStringLiteral("StartLevel %1").arg(level));
        QCOMPARE(log.size(), 1 + drawn.size());
        for (int i = 0; i < 6; ++i) {
            const TDealtPicture &o = objects[size_t(i)];
            QCOMPARE(log[log.size() - 6 + i],
                     QStringLiteral("Adding Object %1 from base (FileName=%2)").arg(o.Index).arg(o.FileName));
        }
        QVERIFY(boxes.messages.isEmpty() && boxes.errors.isEmpty());
    }

    // An attempt that shows too few values is dealt again: its pictures are
    // freed, the log and the status panel keep growing by six.
    void attemptsAreRepeatedUntilEveryValueShows()
    {
        WorkDir dir;
        bool sawRetry = false;
        for (std::uint32_t seed = 1; seed < 400 && !sawRetry; ++seed) {
            Game game(seed);
            auto a = game.access();
            StartDebugging();
            a.StartLevel(3);
            const QStringList drawn = statusNumbers(a);
            if (drawn.size() < 12)
                continue;
            sawRetry = true;
            QCOMPARE(dir.logMessages().size(), 1 + drawn.size());
            // Only the six pictures of the last attempt remain on the window.
            int dealtPictures = 0;
            for (TImage *image : game.form->findChildren<TImage *>())
                dealtPictures += image->Tag > 0 ? 1 : 0;
            QCOMPARE(dealtPictures, 6);
            QCOMPARE(a.DifPropValues(ptColor), 3);
        }
        QVERIFY2(sawRetry, "no seed needed a second attempt");
    }

    // A new deal of the same level frees the old pictures and may change
    // the pair of values in play; the status panel starts afresh.
    void dealingAgainReplacesEverything()
    {
        WorkDir dir;
        Game game(9);
        auto a = game.access();
        StartDebugging();
        a.StartLevel(1);
        QPointer<TImage> old = a.GameObjects().front().Image;
        a.Grids().Cell(1, 0, 0) = 5;
        a.MPressed() = true;
        std::set<std::set<QString>> pairs;
        for (int i = 0; i < 30; ++i) {
            a.StartLevel(1);
            std::set<QString> values;
            for (const TDealtPicture &o : a.GameObjects())
                values.insert(o.Properties[ptColor].Value);
            pairs.insert(values);
            QCOMPARE(statusNumbers(a).size() % 6, 0);
        }
        QVERIFY(!old);
        QCOMPARE(a.Grids().Cell(1, 0, 0), -1);
        QVERIFY(!a.MPressed());
        QVERIFY2(pairs.size() > 1, "the colours in play never changed");
    }

    void helpers()
    {
        WorkDir dir;
        Game game;
        auto a = game.access();
        StartDebugging();
        QCOMPARE(a.NewObjectLeft(), 10);
        QCOMPARE(a.MenuItemIndex(1), -1);
        QCOMPARE(game.form->AddObjectFromBase(1), QStringLiteral("Ok"));
        QCOMPARE(game.form->AddObjectFromBase(5), QStringLiteral("Ok"));
        const int w1 = a.GameObjects()[0].Image->Width();
        const int w2 = a.GameObjects()[1].Image->Width();
        QCOMPARE(a.NewObjectLeft(), 10 + w1 + 10 + w2 + 10);
        QCOMPARE(a.GameObjects()[1].Image->Left(), 10 + w1 + 10);
        QCOMPARE(a.MenuItemIndex(5), 1);
        QCOMPARE(a.MenuItemIndex(1), 0);

        // An item already dealt is refused after its log line.
        QCOMPARE(game.form->AddObjectFromBase(5), QStringLiteral("Объект 5 уже размещен"));
        QCOMPARE(int(a.GameObjects().size()), 2);
        QCOMPARE(dir.logMessages().last(),
                 QStringLiteral("Adding Object 5 from base (FileName=hat_60_green.png)"));

        a.ClearGrids();
        for (int g = 1; g <= 3; ++g)
            for (int c = 0; c < 3; ++c)
                for (int r = 0; r < 3; ++r)
                    QCOMPARE(a.Grids().Cell(g, c, r), -1);
    }

    // A level number outside the table keeps the previous level's layout.
    void levelOutsideTheTable()
    {
        WorkDir dir;
        BoxCatcher boxes;
        Game game(4);
        auto a = game.access();
        StartDebugging();
        a.StartLevel(4);
        a.StartLevel(9);
        QCOMPARE(a.LevelNum(), 9);
        QCOMPARE(a.GridsCount(), 3);
        QCOMPARE(a.GridColsNum(), 2);
        QCOMPARE(a.SortPropertyNum(), int(ptColor));
        QCOMPARE(a.Label1()->Caption(), QStringLiteral("4. Отсортируй предметы по цвету"));
        QCOMPARE(int(a.GameObjects().size()), 6);

        // As the very first level such a number deals nothing.
        Game fresh(4);
        auto f = fresh.access();
        f.StartLevel(0);
        QCOMPARE(f.LevelNum(), 0);
        QVERIFY(f.GameObjects().empty());
        QCOMPARE(f.Label1()->Caption(), QStringLiteral("Label1"));
    }

    // A missing picture is reported with its relative path and stops the
    // deal; the pictures dealt before it stay, the game goes on.
    void missingPictureStopsTheDeal()
    {
        WorkDir dir;
        BoxCatcher boxes;
        QVERIFY(QFile::remove("images/banana_40.png"));
        bool seen = false;
        for (std::uint32_t seed = 1; seed < 200 && !seen; ++seed) {
            Game game(seed);
            auto a = game.access();
            StartDebugging();
            a.StartLevel(3);
            if (boxes.messages.isEmpty())
                continue;
            seen = true;
            QCOMPARE(boxes.messages, QStringList{"File ./images/banana_40.png not found!"});
            const TDealtPictures &objects = a.GameObjects();
            const TDealtPicture &failed = objects.back();
            QCOMPARE(failed.Index, 18);
            QVERIFY(!failed.Image->isVisible() && !failed.Image->HasPicture());
            QCOMPARE(failed.Image->Parent(), nullptr);
            QCOMPARE(failed.Image->Tag, 0);
            QVERIFY(failed.Properties[ptColor].Value.isEmpty());
            for (size_t i = 0; i + 1 < objects.size(); ++i)
                QVERIFY(objects[i].Image->isVisibleTo(game.form.get()));
            QCOMPARE(dir.logMessages().last(),
                     QStringLiteral("Adding Object 18 from base (FileName=banana_40.png)"));
            // The numbers drawn before the failure are listed, not the failed one.
            QCOMPARE(statusNumbers(a).size() % 6, int(objects.size()) - 1);
            QCOMPARE(a.Label1()->Caption(), QStringLiteral("3. Отсортируй предметы по цвету"));
            // The game goes on: the next deal can succeed or fail again.
            a.StartLevel(1);
            QCOMPARE(a.LevelNum(), 1);
        }
        QVERIFY(seen);
        QVERIFY(boxes.errors.isEmpty());
    }

    // A file that is not a PNG raises the picture error, reported by the
    // error box; the record stays as for a missing file.
    void undecodablePictureGivesTheErrorBox()
    {
        WorkDir dir;
        BoxCatcher boxes;
        for (std::int32_t n = 1; n <= ItemsInBaseCount; ++n) {
            QFile f("images/" + GameObjectsBase[n].FileName);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("this is not a picture");
        }
        Game game(2);
        auto a = game.access();
        StartDebugging();
        platform::RunHandler([&] { a.StartLevel(2); });
        QCOMPARE(boxes.errors.size(), 1);
        QVERIFY2(boxes.errors.first().contains("./images/"), qPrintable(boxes.errors.first()));
        QCOMPARE(int(a.GameObjects().size()), 1);
        QVERIFY(!a.GameObjects().front().Image->HasPicture());
        QCOMPARE(a.LevelNum(), 2);
        QCOMPARE(dir.logMessages().size(), 2);
    }
};

QTEST_MAIN(TestLevelSetup)
#include "tst_levelsetup.moc"
