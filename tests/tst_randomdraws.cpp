// The order of the random draws: for fixed seeds, what dealing, the praise
// and the sayings draw, pinned to the exact numbers.
//
// The expected values in the table were worked out with the small model
// below, written afresh from the rules the game's draws follow (MT19937 with
// its standard seeding, Random(n) as the top 32 bits of r * n,
// the shuffle, the draws of a deal, the praise and try-again phrases, the
// least-shown sayings). The model shares no code with the game; the first
// test checks that it still gives the table, the second that the game does.
#include "cataloguemodel.h"
#include "testsupport.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace model {

struct Deal
{
    std::vector<int> added; // every catalogue number added, all attempts
    std::string status;     // status panel 0
};

class Game
{
public:
    explicit Game(std::uint32_t seed) : m_generator(seed) {}

    // Random(n): the top bits of r * n for the next 32-bit output r.
    std::uint32_t random(std::uint32_t n)
    {
        return std::uint32_t((std::uint64_t(m_generator()) * n) >> 32);
    }

    Deal deal(int level)
    {
        const int grids = (level == 3 || level == 4 || level == 7 || level == 8) ? 3 : 2;
        const bool bySize = level >= 5;
        const auto value = [bySize](int n) {
            return std::string(bySize ? testmodel::catalogueItem(n).size : testmodel::catalogueItem(n).colour);
        };
        // Values in order of first appearance, shuffled: each old element in
        // turn to a free place drawn again until free.
        std::vector<std::string> values;
        for (int n = 1; n <= testmodel::CatalogueSize; ++n) {
            if (std::find(values.begin(), values.end(), value(n)) == values.end())
                values.push_back(value(n));
        }
        const std::vector<std::string> old = values;
        std::vector<bool> taken(old.size(), false);
        for (size_t k = 0; k < old.size(); ++k) {
            std::uint32_t place;
            do {
                place = random(std::uint32_t(old.size()));
            } while (taken[place]);
            values[place] = old[k];
            taken[place] = true;
        }
        values.resize(size_t(grids));
        std::vector<int> candidates;
        for (int n = 1; n <= testmodel::CatalogueSize; ++n) {
            if (std::find(values.begin(), values.end(), value(n)) != values.end())
                candidates.push_back(n);
        }
        Deal result;
        std::vector<int> dealt;
        do {
            dealt.clear();
            for (int i = 0; i < 6; ++i) {
                std::uint32_t position;
                do {
                    position = random(std::uint32_t(candidates.size()));
                } while (std::find(dealt.begin(), dealt.end(), candidates[position]) != dealt.end());
                dealt.push_back(candidates[position]);
                result.added.push_back(candidates[position]);
                result.status += std::to_string(position) + " ";
            }
            std::vector<std::string> shown;
            for (int n : dealt) {
                if (std::find(shown.begin(), shown.end(), value(n)) == shown.end())
                    shown.push_back(value(n));
            }
            if (int(shown.size()) == grids)
                break;
        } while (true);
        return result;
    }

    int praise() { return int(random(3)); }
    void tryAgain() { random(1); }

    // The sayings picked by the first opening of the About window and the
    // following clicks on ">": always one of the least shown.
    std::vector<int> sayings(int count)
    {
        std::vector<int> picked;
        for (int i = 0; i < count; ++i) {
            const int least = *std::min_element(m_counters.begin(), m_counters.end());
            int word;
            do {
                word = int(random(34));
            } while (m_counters[size_t(word)] != least);
            ++m_counters[size_t(word)];
            picked.push_back(word);
        }
        return picked;
    }

private:
    std::mt19937 m_generator;
    std::vector<int> m_counters = std::vector<int>(34, 0);
};

} // namespace model

namespace {

struct GoldenDeal
{
    std::vector<int> added; // catalogue numbers in the order added, all attempts
    const char *status;     // status panel 0 afterwards
};

// One run per seed: the first deals of levels 1, 3, 5 and 8; level 8 sorted
// wrongly (the try-again phrase draws once) and dealt anew; then sorted
// right: the praise phrase's index, and level 1 dealt after the final
// message; then the About window opened and ">" clicked five times.
struct Golden
{
    std::uint32_t seed;
    GoldenDeal level1, level3, level5, level8, level8Again;
    int praise;
    GoldenDeal level1After8;
    std::vector<int> sayings;
};

const std::vector<Golden> Table = {
    {1,
     {{2, 7, 18, 3, 8, 12}, "1 3 11 2 4 8 "},
     {{15, 12, 5, 10, 19, 1}, "14 11 4 9 18 0 "},
     {{21, 4, 16, 18, 7, 3}, "13 2 10 11 4 1 "},
     {{18, 1, 6, 4, 2, 19}, "17 0 5 3 1 18 "},
     {{21, 9, 12, 5, 15, 7}, "20 8 11 4 14 6 "},
     0,
     {{1, 16, 11, 18, 12, 7}, "0 9 7 11 8 3 "},
     {9, 15, 26, 7, 3, 2}},
    {7,
     {{18, 12, 9, 7, 10, 2}, "11 8 5 3 6 1 "},
     {{19, 17, 7, 8, 9, 2}, "18 16 6 7 8 1 "},
     {{11, 21, 6, 2, 17, 14}, "6 13 3 0 10 8 "},
     {{17, 20, 3, 10, 11, 9}, "16 19 2 9 10 8 "},
     {{10, 3, 5, 11, 13, 8}, "9 2 4 10 12 7 "},
     2,
     {{7, 15, 21, 5, 3, 9}, "6 11 14 4 2 8 "},
     {4, 9, 2, 15, 18, 12}},
    // Level 8 dealt anew takes three attempts: the first two show only two
    // sizes.
    {2026,
     {{18, 2, 12, 9, 1, 11}, "11 1 8 5 0 7 "},
     {{2, 17, 16, 7, 14, 9}, "1 16 15 6 13 8 "},
     {{20, 2, 18, 11, 12, 5}, "12 0 11 6 7 2 "},
     {{7, 20, 2, 1, 3, 5}, "6 19 1 0 2 4 "},
     {{18, 21, 19, 4, 15, 1, 12, 10, 1, 15, 21, 19, 15, 16, 11, 10, 1, 6},
      "17 20 18 3 14 0 11 9 0 14 20 18 14 15 10 9 0 5 "},
     2,
     {{7, 2, 21, 3, 5, 9}, "6 1 14 2 4 8 "},
     {0, 15, 8, 30, 7, 2}},
    {48879,
     {{8, 18, 1, 2, 11, 16}, "4 11 0 1 7 9 "},
     {{17, 21, 10, 13, 6, 8}, "16 20 9 12 5 7 "},
     {{14, 16, 17, 13, 10, 1}, "9 10 11 8 6 0 "},
     {{13, 1, 10, 2, 16, 12}, "12 0 9 1 15 11 "},
     {{2, 11, 15, 7, 14, 18}, "1 10 14 6 13 17 "},
     1,
     {{20, 16, 21, 14, 11, 6}, "13 9 14 7 4 2 "},
     {18, 9, 1, 6, 22, 21}},
};

const char *const Praise[] = {"Правильно!", "Молодец!", "Верно!"};

// The log lines of a deal, from the model's own file names.
QStringList logOf(int level, const GoldenDeal &deal)
{
    QStringList lines{QStringLiteral("StartLevel %1").arg(level)};
    for (int n : deal.added)
        lines << QStringLiteral("Adding Object %1 from base (FileName=%2)")
                     .arg(n)
                     .arg(QString::fromUtf8(testmodel::catalogueItem(n).file));
    return lines;
}

} // namespace

class TestRandomDraws : public QObject
{
    Q_OBJECT

private slots:
    void init() { TForm1::FeedbackPause = 1; }
    void cleanup() { TForm1::FeedbackPause = FeedbackPauseMs; }

    void model_data() { seeds(); }

    // The model still gives the table it was made with.
    void model()
    {
        QFETCH(int, row);
        const Golden &g = Table[size_t(row)];
        model::Game m(g.seed);
        const auto same = [](const model::Deal &d, const GoldenDeal &e) {
            QCOMPARE(d.added, e.added);
            QCOMPARE(QString::fromStdString(d.status), QString::fromUtf8(e.status));
        };
        same(m.deal(1), g.level1);
        same(m.deal(3), g.level3);
        same(m.deal(5), g.level5);
        same(m.deal(8), g.level8);
        m.tryAgain();
        same(m.deal(8), g.level8Again);
        QCOMPARE(m.praise(), g.praise);
        same(m.deal(1), g.level1After8);
        QCOMPARE(m.sayings(6), g.sayings);
    }

    void game_data() { seeds(); }

    // The game draws exactly as the table says.
    void game()
    {
        QFETCH(int, row);
        const Golden &g = Table[size_t(row)];
        WorkDir dir;
        BoxCatcher boxes;
        Game game(g.seed);
        auto a = game.access();
        QStringList phrases;
        connect(a.Memo1(), &QPlainTextEdit::textChanged, this, [&] {
            if (!a.Memo1()->Text().isEmpty())
                phrases << a.Memo1()->Text();
        });
        qsizetype logMark = 0;
        const auto dealt = [&](int level, const GoldenDeal &e) {
            const QStringList log = dir.logMessages();
            QCOMPARE(log.mid(logMark), logOf(level, e));
            logMark = log.size();
            QCOMPARE(a.StatusBar1()->PanelText(0), QString::fromUtf8(e.status));
            std::vector<int> numbers;
            for (const TDealtPicture &o : a.GameObjects())
                numbers.push_back(o.Index);
            QCOMPARE(numbers, std::vector<int>(e.added.end() - 6, e.added.end()));
            QCOMPARE(a.LevelNum(), level);
        };

        game.show();
        dealt(1, g.level1);
        a.StartLevel(3);
        dealt(3, g.level3);
        a.StartLevel(5);
        dealt(5, g.level5);
        a.StartLevel(8);
        dealt(8, g.level8);

        sortBoard(*game.form, false);
        QCOMPARE(phrases, QStringList{"Неправильно, попробуй еще раз"});
        dealt(8, g.level8Again);

        phrases.clear();
        sortBoard(*game.form, true);
        QCOMPARE(phrases, (QStringList{Praise[g.praise], "Ты прошел всю игру!"}));
        dealt(1, g.level1After8);

        game.about->show();
        for (int i = 0; i < 5; ++i)
            QTest::mouseClick(TAboutFormTestAccess(*game.about).NextBtn(), Qt::LeftButton);
        QCOMPARE(History, g.sayings);
        QCOMPARE(TAboutFormTestAccess(*game.about).Memo1()->Text(),
                 Words[size_t(g.sayings.back())].Text());
        game.about->hide();
        QVERIFY(boxes.messages.isEmpty() && boxes.errors.isEmpty());
    }

    void windowless_data() { seeds(); }

    // The game's state alone, with no window, deals the same draws: the
    // items added over every attempt and their positions.
    void windowless()
    {
        QFETCH(int, row);
        const Golden &g = Table[size_t(row)];
        seedGenerator(g.seed);
        TGame state;
        const auto same = [](const TDeal &deal, const GoldenDeal &e) {
            std::vector<int> added;
            std::string status;
            for (const TDraw &draw : deal.Draws)
                for (const TDrawnItem &item : draw) {
                    added.push_back(item.ONum);
                    status += std::to_string(item.Position) + ' ';
                }
            QCOMPARE(added, e.added);
            QCOMPARE(QString::fromStdString(status), QString::fromUtf8(e.status));
        };
        same(state.Deal(1), g.level1);
        same(state.Deal(3), g.level3);
        same(state.Deal(5), g.level5);
        same(state.Deal(8), g.level8);
    }

private:
    static void seeds()
    {
        QTest::addColumn<int>("row");
        for (size_t i = 0; i < Table.size(); ++i)
            QTest::addRow("seed %u", Table[i].seed) << int(i);
    }
};

QTEST_MAIN(TestRandomDraws)
#include "tst_randomdraws.moc"
