// Random mouse input thrown at the real main window, and whole games played
// by bots; the rules of the board are checked after every single event and
// the log is compared line by line with what the deals must have written.
//
// The seed of the monkey and the bots comes from TRIMBOLA_MONKEY_SEED
// (decimal or 0x...), else a fixed default; it is printed at the start so
// that a failing run can be replayed, and a failing monkey prints the last
// events it threw and what reached the pictures. TRIMBOLA_MONKEY_EVENTS sets
// how many events one run throws.
#include "monkeyboard.h"
#include "testsupport.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QRegularExpression>
#include <QStringDecoder>

#include <deque>
#include <map>
#include <numeric>
#include <optional>
#include <random>
#include <set>

namespace {

// The one seed feeds the monkey's generator, the game it plays and, mixed with a constant, each
// bot, so a run can be repeated from this number alone.
constexpr std::uint32_t DefaultSeed = 20240917;
// Also the threshold for the coverage checks at the end of monkey(): a run of fewer events is not
// required to reach every level, both verdicts and the About window.
constexpr int DefaultEvents = 60000;

// An unsigned number from the environment: nullopt when unset; *bad is set
// when the variable holds something else.
std::optional<std::uint32_t> envNumber(const char *name, bool *bad)
{
    // qgetenv gives an empty array both for an unset variable and for an empty one, so the two
    // count alike, as does a value made only of spaces.
    const QByteArray text = qgetenv(name).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    // Base 0 lets the prefix choose the base: 0x1F is 31, and a leading zero means octal, so 010
    // is 8. A value too large for 32 bits fails like any other bad text. On failure the function
    // returns 0, not nullopt, so the caller has to look at *bad. It is only ever set here, hence
    // the caller must start it at false.
    const std::uint32_t value = text.toUInt(&ok, 0);
    if (!ok)
        *bad = true;
    return value;
}

// The result is in the coordinates of the parent, which for a dealt picture is the form. The
// halves round down: a width of 75 adds 37.
QPoint centreOf(const QWidget *w)
{
    return {w->x() + w->width() / 2, w->y() + w->height() / 2};
}

QString pointText(QPoint p)
{
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}

// --- The log the deals must write ------------------------------------------

// Checks every fresh deal and keeps the lines the log must hold for it.
class LogBook
{
public:
    // A deal has just been made; it must be of the given level.
    void noteDeal(TForm1TestAccess &a, int level)
    {
        // What is expected comes from boardOf, not from the form under test, so the form is not
        // compared with itself.
        const Board b = boardOf(level);
        QVERIFY2(a.LevelNum() == level, qPrintable(QStringLiteral("level %1 was dealt where level "
                                                                  "%2 was due")
                                                       .arg(a.LevelNum())
                                                       .arg(level)));
        QCOMPARE(a.Label1()->Caption(), b.title);
        QVERIFY(!a.MPressed());
        QCOMPARE(a.ItemsInGrids(), 0);
        // Goes over every grid up to the maximum, also those the level does not use, so that an
        // item left over from the previous board shows up.
        for (int g = 1; g <= MaxGridsCount; ++g)
            for (int c = 0; c < MaxGridColsNum; ++c)
                for (int r = 0; r < GridRowsNum; ++r)
                    QCOMPARE(a.Grids().Cell(g, c, r), -1);

        // Six different items showing one value per grid, in a row.
        const TDealtPictures &objects = a.GameObjects();
        QCOMPARE(int(objects.size()), ItemsInMenuCount);
        std::vector<int> dealt;
        std::set<QString> values;
        // The left edge the next picture must have. It grows by the width of each picture plus the
        // gap, so pictures of different widths still stand in one row without overlapping.
        int left = ItemRowLeft;
        for (const TDealtPicture &o : objects) {
            // The range is checked first because valueOf and fileNameOf are given this number just
            // below.
            QVERIFY2(o.Index >= 1 && o.Index <= CatalogueSize, qPrintable(QString::number(o.Index)));
            QVERIFY2(std::find(dealt.begin(), dealt.end(), o.Index) == dealt.end(),
                     qPrintable(QStringLiteral("item %1 dealt twice").arg(o.Index)));
            dealt.push_back(o.Index);
            values.insert(valueOf(o.Index, b.sortSlot));
            QCOMPARE(o.FileName, fileNameOf(o.Index));
            QVERIFY(o.Image);
            QCOMPARE(o.Image->Tag, o.Index);
            QVERIFY(o.Image->isVisible());
            QCOMPARE(o.Image->parentWidget(), static_cast<QWidget *>(&a.form));
            QCOMPARE(o.Image->size(), QSize(o.Image->PictureWidth(), o.Image->PictureHeight()));
            QCOMPARE(o.Image->BoundsRect().topLeft(), QPoint(left, ItemRowTop));
            left += o.Image->Width() + ItemGap;
        }
        // As many different values as grids: each grid can then be given one value of its own. The
        // rebuilding of the sub-catalogue below and judge() both rest on this.
        QCOMPARE(int(values.size()), b.grids);

        // The status bar lists the sub-catalogue positions of every item the
        // deal tried, rejected rounds first; the log names the same items.
        std::vector<int> sub;
        // Rebuilds the sub-catalogue: every item that has one of the dealt values, in ascending
        // order of number. The positions in the status bar count from 0 in this list. If it were
        // 2, 5, 9, position 1 would mean item 5.
        for (int n = 1; n <= CatalogueSize; ++n)
            if (values.count(valueOf(n, b.sortSlot)))
                sub.push_back(n);
        const QStringList positions = a.StatusBar1()->PanelText(0).split(' ', Qt::SkipEmptyParts);
        // The deal tries whole rounds, so the number of positions must be a multiple of the items
        // in a round, and at least one round must be there.
        QVERIFY2(!positions.isEmpty() && positions.size() % ItemsInMenuCount == 0,
                 qPrintable(a.StatusBar1()->PanelText(0)));
        std::vector<int> tried;
        for (const QString &p : positions) {
            bool ok = false;
            const int i = p.toInt(&ok);
            QVERIFY2(ok && i >= 0 && i < int(sub.size()), qPrintable(p));
            tried.push_back(sub[size_t(i)]);
        }
        // Walks the rounds in steps of six. With twelve positions, the round at 0 was rejected and
        // must have missed a value, while the round at 6 ends the list and must be the dealt items
        // in the same order.
        for (size_t round = 0; round < tried.size(); round += ItemsInMenuCount) {
            const std::vector<int> six(tried.begin() + long(round),
                                       tried.begin() + long(round + ItemsInMenuCount));
            QCOMPARE(int(std::set<int>(six.begin(), six.end()).size()), ItemsInMenuCount);
            std::set<QString> shown;
            for (int n : six)
                shown.insert(valueOf(n, b.sortSlot));
            if (round + ItemsInMenuCount == tried.size())
                QVERIFY(six == dealt);
            else
                QVERIFY2(int(shown.size()) < b.grids, "a deal was rejected that showed every value");
        }

        // Reached only when every check above has passed, because a failing QVERIFY or QCOMPARE
        // returns from the function. One header line comes first, then one line per tried item,
        // rejected rounds included.
        m_expected << QStringLiteral("StartLevel %1").arg(level);
        for (int n : tried)
            m_expected << QStringLiteral("Adding Object %1 from base (FileName=%2)")
                              .arg(n)
                              .arg(fileNameOf(n));
        ++m_deals;
        m_items += int(tried.size());
    }

    // The whole log: UTF-8, CR LF after every line, a time before every
    // message, and exactly the messages the deals wrote, in order.
    void compareWith(const WorkDir &dir) const
    {
        QFile f(dir.file(QStringLiteral("debug.txt")));
        // Opened without QIODevice::Text, so that the carriage returns stay in the bytes and the
        // line ends can be checked on every platform.
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.endsWith("\r\n"));
        QStringDecoder utf8(QStringDecoder::Utf8);
        // The decoder does its work when its result is turned into a QString, so hasError() tells
        // something only after this line.
        QString text = utf8(bytes);
        QVERIFY(!utf8.hasError());
        QVERIFY(!text.startsWith(QChar(0xFEFF)));
        // Takes off the last CR LF, which was just shown to be there; otherwise the split would
        // yield an empty line at the end and the layout check would reject it.
        text.chop(2);
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        // A time of one or two hour digits, perhaps one more word such as PM, then the message.
        // From "9:05:07 PM: StartLevel 1" the capture is "StartLevel 1".
        static const QRegularExpression layout(
            QStringLiteral("^\\d{1,2}:\\d\\d:\\d\\d(?: \\S+)?: (.*)$"));
        QStringList messages;
        for (const QString &line : lines) {
            // The text was split at CR LF pairs, so a CR or LF still inside a line stood alone in
            // the file.
            QVERIFY2(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')),
                     qPrintable(line));
            const auto m = layout.match(line);
            QVERIFY2(m.hasMatch(), qPrintable(line));
            messages << m.captured(1);
        }
        // The counts are compared first, so that a missing or extra line is reported as such
        // before the contents are.
        QCOMPARE(messages.size(), m_expected.size());
        QCOMPARE(messages, m_expected);
    }

    int deals() const { return m_deals; }
    int itemsTried() const { return m_items; }

private:
    // Messages without their times, in the order of the deals. noteDeal must therefore be called
    // once for each deal, and before the next one is made.
    QStringList m_expected;
    int m_deals = 0;
    int m_items = 0;
};

// --- Watching what Qt hands to the pictures ---------------------------------

class Spy : public QObject
{
public:
    std::function<void(QObject *)> onFirstPress; // the press that takes the pointer
    // Called before the picture itself has handled the event, so its bounds are still those from
    // before the event.
    std::function<void(TImage *, const QMouseEvent *)> onPicture;
    std::function<void()> onAboutShown;
    // Used only for comparing addresses. It and the three callbacks must be set before the filter
    // is installed, since eventFilter calls them without testing whether they are empty.
    QObject *about = nullptr;

    // Installed on the application object, this sees the events of every object ahead of their
    // receiver. It returns false throughout, so it observes and swallows nothing.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            // The same press also passes through the QWindow, which is not a widget; the test
            // leaves that one out so that only a widget can be recorded as the holder.
            if (watched->isWidgetType() && event->type() != QEvent::MouseMove
                && event->type() != QEvent::MouseButtonRelease) {
                const auto *mouse = static_cast<QMouseEvent *>(event);
                // buttons() holds all buttons down after the press. The two are equal only if no
                // other was down: left pressed while right is held gives 3 against 1.
                if (mouse->buttons() == mouse->button())
                    onFirstPress(watched);
            }
            if (auto *image = qobject_cast<TImage *>(watched))
                onPicture(image, static_cast<QMouseEvent *>(event));
            break;
        case QEvent::Show:
            if (watched == about)
                onAboutShown();
            break;
        default:
            break;
        }
        return false;
    }
};

// QTest warns about every event at a point right of or below the window;
// the monkey sends those on purpose.
QtMessageHandler previousHandler = nullptr;
// Only that one warning is dropped. Everything else goes on to the handler that was installed
// before, which must have been stored in previousHandler by then.
void quietOutside(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.contains(QLatin1String("occurs outside target window")))
        return;
    previousHandler(type, context, message);
}

// --- The monkey --------------------------------------------------------------

class Monkey
{
public:
    // The form must have been shown already, because windowHandle() gives null until the widget
    // has a native window. The game, the box catcher and the log are held by reference and must
    // outlive the monkey.
    Monkey(Game &game, BoxCatcher &boxes, LogBook &log, std::uint32_t seed)
        : m_game(game)
        , m_boxes(boxes)
        , m_log(log)
        , m_a(*game.form)
        , m_window(game.form->windowHandle())
        , m_rng(seed)
    {
        m_spy.about = game.about.get();
        m_spy.onFirstPress = [this](QObject *o) { m_holder = o; };
        m_spy.onPicture = [this](TImage *i, const QMouseEvent *e) { delivered(i, e); };
        m_spy.onAboutShown = [this] { aboutShown(); };
        qApp->installEventFilter(&m_spy);
        // Cut to the client area so that every point drawn from it lies inside the window, even if
        // the label reaches over the edge.
        m_question = m_a.Label2()->geometry().intersected(QRect(QPoint(0, 0), ClientArea));
    }
    // The callbacks capture this, so the filter goes before the members they use are destroyed.
    ~Monkey() { qApp->removeEventFilter(&m_spy); }

    void run(int events)
    {
        // The game has dealt level 1 by itself when it started; this checks that deal and builds
        // the model from it.
        newDeal(1);
        if (QTest::currentTestFailed())
            return;
        checkBoard();
        // A failed QVERIFY leaves only the function it stands in, so each caller has to ask for
        // the failure itself. Without these tests the monkey would go on playing against a model
        // that no longer fits.
        while (m_events < events && !QTest::currentTestFailed()) {
            step(next());
            if (!QTest::currentTestFailed())
                checkStep();
        }
        // Let go of every button still held.
        while (!QTest::currentTestFailed() && (m_held || m_directHeld)) {
            // Direct drags are ended first, each button in turn. These releases count as events
            // too, so m_events may end above the requested number. They can still drop a picture
            // and even finish a board, which is why checkStep runs after each.
            if (m_directHeld)
                step(directAction(Action::DRelease, lowestButton(m_directHeld), randomPoint()));
            else
                step({Action::WRelease, lowestButton(m_held), randomPoint(), nullptr});
            if (!QTest::currentTestFailed())
                checkStep();
        }
        if (QTest::currentTestFailed())
            dumpTrail();
    }

    QString figures() const
    {
        QStringList perLevel;
        for (int l = 1; l <= LastLevelNum; ++l)
            perLevel << QString::number(m_dealsPerLevel[size_t(l)]);
        return QStringLiteral(
                   "%1 events (%2 through the window, %3 straight to pictures), %4 reached a "
                   "picture; %5 deals (per level %6), verdicts %7 right / %8 wrong; %9 drops "
                   "placed, %10 refused; %11 pictures left where a second button caught them; "
                   "About opened %12 times")
            .arg(m_events)
            .arg(m_windowEvents)
            .arg(m_directEvents)
            .arg(m_deliveries)
            .arg(m_log.deals())
            .arg(perLevel.join(QLatin1Char('/')))
            .arg(m_right)
            .arg(m_wrong)
            .arg(m_placed)
            .arg(m_refused)
            .arg(m_strands)
            .arg(m_aboutOpened);
    }

    int right() const { return m_right; }
    int wrong() const { return m_wrong; }
    int aboutOpened() const { return m_aboutOpened; }
    int directEvents() const { return m_directEvents; }
    const std::array<int, LastLevelNum + 1> &dealsPerLevel() const { return m_dealsPerLevel; }

private:
    // One thing the monkey does. `button` is the button that changes, and NoButton for a move.
    struct Action
    {
        // The order matters twice: describe() uses the kind as an index into its table of names,
        // and takes everything from DPress on as sent straight to a picture.
        enum Kind { WPress, WMove, WRelease, DPress, DMove, DRelease } kind;
        Qt::MouseButton button;
        QPoint at; // form coordinates
        QPointer<TImage> target; // for events sent straight to a picture
    };

    // The model's record of one dealt picture. Its index in m_pieces is also its index in
    // GameObjects() and its object number in m_rules, so the three must be filled in the same
    // order.
    struct Piece
    {
        int tag = 0;
        // Becomes null when the picture is destroyed, which is one of the signs by which checkStep
        // notices a new deal.
        QPointer<TImage> image;
        QSize size;
        QPoint slot;  // where it was dealt
        QPoint rest;  // where a refused drop sends it
        // Set by the drop that is accepted and not cleared again during the deal, since a picture
        // lying in a grid can no longer be dragged.
        std::optional<Cell> cell;
    };

    // --- the model: what the rules say must happen -------------------------

    void newDeal(int level)
    {
        m_log.noteDeal(m_a, level);
        if (QTest::currentTestFailed())
            return;
        m_level = level;
        m_board = boardOf(level);
        ++m_dealsPerLevel[size_t(level)];
        m_pieces.clear();
        for (const TDealtPicture &o : m_a.GameObjects()) {
            Piece p;
            p.tag = o.Index;
            p.image = o.Image;
            p.size = o.Image->size();
            // Both start at the dealt place. slot stays for the whole deal, while rest moves when
            // a second button is pressed during a drag.
            p.slot = p.rest = o.Image->BoundsRect().topLeft();
            m_pieces.push_back(p);
        }
        // The rules' own state for this deal, fed with the drops the
        // pictures were seen to take.
        m_rules = TGame{};
        m_rules.LevelNum = level;
        const TLevelInfo *info = LevelInfo(level);
        QVERIFY(info);
        m_rules.GridsCount = info->GridsCount;
        m_rules.GridColsNum = info->GridColsNum;
        m_rules.SortPropertyNum = info->SortPropertyNum;
        // Same order as m_pieces, because delivered() passes an index into m_pieces to Takes and
        // Drop.
        for (const Piece &p : m_pieces)
            m_rules.AddObject(p.tag);
        m_dragged = -1;
        // The deal the verdict promised has come. The level was passed by value, so clearing the
        // optional here does not disturb the caller that passed its content.
        m_verdictDeals.reset();
        // Half the deals are sorted on purpose, the others at random.
        m_sortRight = m_rng() % 2 == 0;
        std::vector<QString> values;
        for (const Piece &p : m_pieces) {
            const QString v = valueOf(p.tag, m_board.sortSlot);
            if (std::find(values.begin(), values.end(), v) == values.end())
                values.push_back(v);
        }
        // Gives each value a grid number of its own, in random order. With three values and the
        // numbers shuffled to 2, 3, 1, the first value seen belongs in grid 2. Any such assignment
        // counts as right, so the purposeful deals vary the grids as well.
        std::vector<int> grids(values.size());
        std::iota(grids.begin(), grids.end(), 1);
        std::shuffle(grids.begin(), grids.end(), m_rng);
        m_gridOfValue.clear();
        for (size_t i = 0; i < values.size(); ++i)
            m_gridOfValue[values[i]] = grids[i];
    }

    // The item number the model holds in the cell, or -1 when it is empty.
    int modelCell(const Cell &c) const { return m_rules.Grids.Cell(c.g, c.c, c.r); }

    int findPiece(const TImage *image) const
    {
        for (size_t i = 0; i < m_pieces.size(); ++i)
            if (m_pieces[i].image == image)
                return int(i);
        return -1;
    }

    // Keeps only the first fault, as later ones may just follow from it. It is called while an
    // event or a timer is being handled; checkStep turns the text into a test failure once the
    // event is over.
    void fault(const QString &text)
    {
        if (m_fault.isEmpty())
            m_fault = text;
    }

    // Qt is about to hand a mouse event to a picture: apply the rules.
    void delivered(TImage *image, const QMouseEvent *event)
    {
        ++m_deliveries;
        const QEvent::Type type = event->type();
        const QPoint local = event->position().toPoint();
        remember(QStringLiteral("    %1 %2 reaches picture %3 at %4, buttons %5; MPressed %6")
                     .arg(type == QEvent::MouseMove ? QStringLiteral("move")
                              : type == QEvent::MouseButtonRelease ? QStringLiteral("release")
                                                                   : QStringLiteral("press"),
                          buttonName(event->button()))
                     .arg(image->Tag)
                     .arg(pointText(local))
                     .arg(int(event->buttons()))
                     .arg(m_a.MPressed()));
        const int i = findPiece(image);
        if (i < 0)
            return; // a picture of an earlier deal: it answers nothing
        Piece &p = m_pieces[size_t(i)];
        const QString who = QStringLiteral("picture %1").arg(p.tag);
        switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // With a button already held, a press goes to the widget the
            // first press went to; the monkey lets go of every button when
            // that widget vanishes, so nothing else may get one.
            if (event->buttons() != event->button() && m_holder != image) {
                fault(QStringLiteral("a press with another button held reached %1, which "
                                     "does not hold the pointer")
                          .arg(who));
                return;
            }
            // A picture whose centre lies in a grid does not move.
            if (p.cell || cellAt(m_board, centreOf(image)))
                return;
            // The first button starts the drag. rest is left alone, so a refused drop sends the
            // picture back to where it lay.
            if (m_dragged < 0) {
                m_dragged = i;
                m_dragPos = image->BoundsRect().topLeft();
            } else if (m_dragged == i) {
                // A second button during the drag starts it anew from here.
                p.rest = image->BoundsRect().topLeft();
                // From now on a refused drop returns here. A picture dealt at (10, 600) and caught
                // by a second button at (200, 300) goes back to (200, 300). Only catches away from
                // the dealt place are counted.
                if (p.rest != p.slot)
                    ++m_strands;
            } else {
                fault(QStringLiteral("a press reached %1 while picture %2 was dragged")
                          .arg(who)
                          .arg(m_pieces[size_t(m_dragged)].tag));
                return;
            }
            // Where the picture was gripped, in its own coordinates. A second press takes a new
            // grip, so the moves that follow are measured from that one.
            m_grab = local;
            return;
        case QEvent::MouseMove:
            // With no drag under way a move changes nothing in the model, so checkBoard fails if a
            // picture follows the pointer.
            if (m_dragged < 0)
                return;
            if (m_dragged != i) {
                fault(QStringLiteral("a move reached %1 while picture %2 was dragged")
                          .arg(who)
                          .arg(m_pieces[size_t(m_dragged)].tag));
                return;
            }
            // Puts the gripped point under the pointer again. The event's point is relative to the
            // picture as it lies now: at (100, 200), gripped at (10, 10), a move at (30, 15) leads
            // to (120, 205).
            m_dragPos = image->BoundsRect().topLeft() + local - m_grab;
            return;
        case QEvent::MouseButtonRelease: {
            if (m_dragged < 0)
                return;
            if (m_dragged != i) {
                fault(QStringLiteral("a release reached %1 while picture %2 was dragged")
                          .arg(who)
                          .arg(m_pieces[size_t(m_dragged)].tag));
                return;
            }
            // Which button was released is not asked: the first release ends the drag, even if
            // another button is still down. Later releases then find no drag and are ignored.
            m_dragged = -1;
            // The place is judged by the centre as the last move left it. The point of the release
            // itself plays no part, so a planned drag has to move to its goal before letting go.
            const std::optional<Cell> c = cellAt(m_board, centreOf(image));
            if (!c || !m_rules.Takes(i, TItemCoord{c->g, c->c, c->r})) {
                // Outside every cell, or in one the rules refuse. p.cell stays empty, and
                // checkBoard then expects the picture at p.rest.
                ++m_refused;
                return;
            }
            ++m_placed;
            // Must be set before judge() is asked below, which reads the cells from the pieces.
            p.cell = c;
            if (m_rules.Drop(i, TItemCoord{c->g, c->c, c->r}) == TDropResult::BoardFull) {
                const bool correct = m_rules.Verdict().Correct;
                // The verdict of the rules is held against judge(), which counts the values in the
                // grids on its own.
                if (correct != judge())
                    fault(QStringLiteral("the verdict is not what the grids hold"));
                ++(correct ? m_right : m_wrong);
                // Holds the level that must be dealt next until checkStep has seen that deal.
                m_verdictDeals = m_rules.Verdict().Next.LevelNum;
            }
            return;
        }
        default:
            return;
        }
    }

    // Every grid in use holds one value of the sort property.
    bool judge()
    {
        // It is enough to look for a grid with two values. The six items show as many values as
        // there are grids, so if one grid stays empty, or one value is spread over two grids, some
        // other grid must hold two values and the board is wrong.
        for (int g = 1; g <= m_board.grids; ++g) {
            std::set<QString> values;
            for (const Piece &p : m_pieces)
                if (p.cell && p.cell->g == g)
                    values.insert(valueOf(p.tag, m_board.sortSlot));
            if (values.size() > 1)
                return false;
        }
        return true;
    }

    void aboutShown()
    {
        ++m_aboutOpened;
        // The modal window comes between the pointer and the widget holding it; checkStep will
        // have all buttons released before anything new is tried.
        m_letGo = true;
        if (m_a.MPressed())
            fault(QStringLiteral("the About window opened during a drag"));
        // step() stores the action before it throws the event, so m_current is the one that opened
        // the window.
        if (!(m_current.kind == Action::WRelease && m_current.button == Qt::LeftButton))
            fault(QStringLiteral("the About window opened on an event other than a left release"));
        closeAbout(0);
    }

    // Works through a zero timer, because the window is only being shown when this is called and
    // is not necessarily modal yet. Each failed look queues another pass of the event loop; after
    // looks 0 to 100 it gives up with a fault instead of trying for ever.
    void closeAbout(int tries)
    {
        QTimer::singleShot(0, [this, tries] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal) {
                if (tries < 100)
                    closeAbout(tries + 1);
                else
                    fault(QStringLiteral("the About window never became modal"));
                return;
            }
            // An unexpected modal window is closed as well after the fault is noted, so that the
            // run can get to the check that reports it.
            if (modal != m_game.about.get())
                fault(QStringLiteral("an unexpected modal window: %1").arg(modal->windowTitle()));
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->accept();
            else
                modal->close();
        });
    }

    // --- the checks after every event --------------------------------------

    void checkStep()
    {
        // Reports what the callbacks noted during the event. This comes first because the later
        // checks compare the board with a model that may have stopped early at the fault.
        QVERIFY2(m_fault.isEmpty(), qPrintable(m_fault));
        QVERIFY2(m_boxes.messages.isEmpty() && m_boxes.errors.isEmpty(),
                 qPrintable((m_boxes.messages + m_boxes.errors).join(QLatin1String(" | "))));
        if (m_verdictDeals)
            waitWhileFeedback(*m_game.form);
        // A deal shows in a changed count, in a picture that was destroyed or in a different
        // picture at the same index. If the counts differ, the loop does not run, so both lists
        // are indexed only when they are equally long.
        bool replaced = m_a.GameObjects().size() != m_pieces.size();
        for (size_t i = 0; !replaced && i < m_pieces.size(); ++i)
            replaced = !m_pieces[i].image || m_a.GameObjects()[i].Image != m_pieces[i].image;
        if (m_verdictDeals) {
            QVERIFY2(replaced, "the sixth picture went into a cell, yet nothing new was dealt");
            newDeal(*m_verdictDeals);
            if (QTest::currentTestFailed())
                return;
            m_letGo = true;
        } else {
            QVERIFY2(!replaced, "new pictures were dealt before the board was full");
        }
        checkBoard();
        if (m_letGo) {
            // The widget the pointer was held by is gone or was covered by
            // a modal window: the monkey lets go of every button first.
            m_letGo = false;
            // What is left of a planned drag was meant for the old situation. Direct buttons are
            // simply forgotten, as no real pointer holds them. For the window's buttons releases
            // are queued, which next() hands out before anything else; step() then clears m_held
            // one by one.
            m_script.clear();
            m_directHeld = {};
            for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
                if (m_held & b)
                    m_script.push_back({Action::WRelease, b, randomPoint(), nullptr});
        }
    }

    void checkBoard()
    {
        QVERIFY2(m_a.LevelNum() == m_level,
                 qPrintable(QStringLiteral("the level changed to %1 without a deal")
                                .arg(m_a.LevelNum())));
        QCOMPARE(m_a.Label1()->Caption(), m_board.title);

        // The dealt items: six different numbers, one value per grid.
        const TDealtPictures &objects = m_a.GameObjects();
        QCOMPARE(int(objects.size()), ItemsInMenuCount);
        std::set<int> tags;
        std::set<QString> values;
        for (size_t i = 0; i < objects.size(); ++i) {
            // Compares by index, so the dealt pictures must also keep their order until the next
            // deal.
            QCOMPARE(objects[i].Index, m_pieces[i].tag);
            QCOMPARE(objects[i].Image->Tag, m_pieces[i].tag);
            QVERIFY(objects[i].Image->isVisible());
            QCOMPARE(objects[i].Image->size(), m_pieces[i].size);
            tags.insert(objects[i].Index);
            values.insert(valueOf(objects[i].Index, m_board.sortSlot));
        }
        QCOMPARE(int(tags.size()), ItemsInMenuCount);
        QCOMPARE(int(values.size()), m_board.grids);

        // Every cell of all three grids: empty or a dealt item, no item
        // twice, as the rules say, and the picture centred in it.
        std::set<int> recorded;
        for (int g = 1; g <= MaxGridsCount; ++g) {
            for (int c = 0; c < MaxGridColsNum; ++c) {
                for (int r = 0; r < GridRowsNum; ++r) {
                    const Cell cell{g, c, r};
                    const int v = m_a.Grids().Cell(g, c, r);
                    // Cells outside the level's board must stay at -1 whatever the model says:
                    // with two grids in use, all of grid 3 is expected empty.
                    const bool inUse = g <= m_board.grids && c < m_board.cols;
                    const int expected = inUse ? modelCell(cell) : -1;
                    if (v != expected)
                        QFAIL(qPrintable(QStringLiteral("%1 holds %2 instead of %3")
                                             .arg(cellName(cell))
                                             .arg(v)
                                             .arg(expected)));
                    if (v == -1)
                        continue;
                    QVERIFY2(tags.count(v), qPrintable(QStringLiteral("%1 holds %2, not dealt")
                                                           .arg(cellName(cell))
                                                           .arg(v)));
                    QVERIFY2(recorded.insert(v).second,
                             qPrintable(QStringLiteral("item %1 lies in two cells").arg(v)));
                    // The loop finds it for certain: v is among the dealt tags, and these were
                    // compared with the tags of m_pieces above.
                    const TImage *image = nullptr;
                    for (const Piece &p : m_pieces)
                        if (p.tag == v)
                            image = p.image;
                    const QPoint at = centredIn(m_board, cell, image->size());
                    if (image->BoundsRect().topLeft() != at)
                        QFAIL(qPrintable(QStringLiteral("picture %1 lies at %2, not centred in "
                                                        "%3 at %4")
                                             .arg(v)
                                             .arg(pointText(image->BoundsRect().topLeft()), cellName(cell),
                                                  pointText(at))));
                }
            }
        }

        // ItemsInGrids counts the pictures whose cell records them.
        int counted = 0;
        for (const TDealtPicture &o : objects) {
            // Having a coordinate is not enough to be counted; the cell at it must also hold the
            // picture's tag.
            const TItemCoord at = m_a.GetItemCoord(o.Image);
            if (at.GridNum >= 1 && m_a.Grids().Cell(at.GridNum, at.Col, at.Row) == o.Image->Tag)
                ++counted;
        }
        QVERIFY2(m_a.ItemsInGrids() == counted,
                 qPrintable(QStringLiteral("ItemsInGrids says %1, yet %2 pictures lie in the cells "
                                           "that record them")
                                .arg(m_a.ItemsInGrids())
                                .arg(counted)));
        // The second source for the same number: the drops that the model accepted.
        QVERIFY2(counted == m_rules.ItemsInGrids(),
                 qPrintable(QStringLiteral("%1 pictures lie in cells, %2 were dropped into one")
                                .arg(counted)
                                .arg(m_rules.ItemsInGrids())));

        // A picture not in a cell is the one dragged, or lies where it was
        // dealt (or where a second button caught it during a drag).
        if (m_a.MPressed() != (m_dragged >= 0))
            QFAIL(m_a.MPressed() ? "the game drags a picture, yet no drag was begun"
                                 : "the game dropped the dragged picture without a release");
        // Both ways of pressing are looked at, because a drag may come from the window or from
        // events sent straight to the picture.
        if (!m_held && !m_directHeld)
            QVERIFY2(!m_a.MPressed(), "a drag outlived the buttons");
        for (size_t i = 0; i < m_pieces.size(); ++i) {
            const Piece &p = m_pieces[i];
            if (recorded.count(p.tag))
                continue;
            const QPoint at = p.image->BoundsRect().topLeft();
            // The dragged picture must be exactly where the last move put it, any other at its
            // resting place. This is also how the return of a refused drop is checked. Pictures in
            // cells were skipped, as their position has been compared already.
            const QPoint want = int(i) == m_dragged ? m_dragPos : p.rest;
            if (at != want)
                QFAIL(qPrintable(QStringLiteral("picture %1 (%2) lies at %3 instead of %4; "
                                                "dealt at %5")
                                     .arg(p.tag)
                                     .arg(int(i) == m_dragged ? QStringLiteral("dragged")
                                                              : QStringLiteral("at rest"))
                                     .arg(pointText(at), pointText(want), pointText(p.slot))));
        }
    }

    // --- the events ---------------------------------------------------------

    int uniform(int low, int high) // both ends included
    {
        // low must not exceed high. The standard fixes the numbers of mt19937 but not how this
        // distribution or std::shuffle uses them, so another standard library may play a different
        // run from the same seed.
        return std::uniform_int_distribution<int>(low, high)(m_rng);
    }
    bool chance(int percent) { return uniform(0, 99) < percent; }

    Qt::MouseButton randomButton()
    {
        static constexpr std::array<Qt::MouseButton, 3> buttons{Qt::LeftButton, Qt::RightButton,
                                                                Qt::MiddleButton};
        return buttons[size_t(uniform(0, 2))];
    }
    // Takes left before right before middle, and gives NoButton for an empty set.
    static Qt::MouseButton lowestButton(Qt::MouseButtons held)
    {
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            if (held & b)
                return b;
        return Qt::NoButton;
    }
    // The set must contain at least one of the three buttons, otherwise the range for the draw
    // would be empty. The callers make sure by testing for held buttons, or for not all being
    // held.
    Qt::MouseButton randomOf(Qt::MouseButtons set)
    {
        std::vector<Qt::MouseButton> in;
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            if (set & b)
                in.push_back(b);
        return in[size_t(uniform(0, int(in.size()) - 1))];
    }
    static Qt::MouseButtons allButtons()
    {
        return Qt::LeftButton | Qt::RightButton | Qt::MiddleButton;
    }

    const Piece &randomPiece() { return m_pieces[size_t(uniform(0, int(m_pieces.size()) - 1))]; }

    // Somewhere on a picture, on or between the grids, in the item row, on
    // the "?", anywhere in the window, or outside it.
    QPoint randomPoint()
    {
        // One draw decides the kind of place: 28 in 100 on a picture, 22 around the grids, 10 in
        // the strips, 3 on the "?", 19 anywhere in the window and 18 outside. If the chosen
        // picture is gone, the draw falls through to the grids.
        const int r = uniform(0, 99);
        if (r < 28) {
            const Piece &p = randomPiece();
            if (p.image)
                return p.image->BoundsRect().topLeft() + QPoint(uniform(0, p.size.width() - 1),
                                               uniform(0, p.size.height() - 1));
        }
        // Goes five pixels beyond the grids above and below, so that points on both sides of their
        // edges come up.
        if (r < 50)
            return {uniform(5, 993), uniform(GridTopY - 5, GridBottomY + 5)};
        if (r < 60) {
            // The strips between and beside the grids, and above the item row.
            std::vector<std::pair<int, int>> strips{{0, 9}, {987, 998}};
            // The gaps between the grids lie elsewhere when there are two grids than when there
            // are three.
            if (m_board.grids == 2)
                strips.push_back({493, 503});
            else
                strips.insert(strips.end(), {{328, 338}, {657, 667}});
            if (chance(30))
                return {uniform(0, 998), uniform(GridBottomY, ItemRowTop - 1)};
            const auto strip = strips[size_t(uniform(0, int(strips.size()) - 1))];
            return {uniform(strip.first, strip.second), uniform(GridTopY, GridBottomY - 1)};
        }
        if (r < 63)
            return {uniform(m_question.left(), m_question.right()),
                    uniform(m_question.top(), m_question.bottom())};
        if (r < 82)
            return {uniform(0, ClientArea.width() - 1), uniform(0, ClientArea.height() - 1)};
        // Draws again until the point misses the client area; negative coordinates occur too.
        for (;;) {
            const QPoint p(uniform(-400, 1400), uniform(-400, 1150));
            if (!QRect(QPoint(0, 0), ClientArea).contains(p))
                return p;
        }
    }

    // Aims at whatever m_directTarget is at the time of the call, so a caller that starts on a new
    // picture must set that first.
    Action directAction(Action::Kind kind, Qt::MouseButton button, QPoint at)
    {
        return {kind, button, at, m_directTarget};
    }

    Action next()
    {
        // Planned actions go first and in order, so no random event gets between the steps of a
        // planned drag.
        if (!m_script.empty()) {
            const Action a = m_script.front();
            m_script.pop_front();
            return a;
        }
        // One draw is compared with rising limits, so each share is the distance to the limit
        // before it. During a direct drag that is 60 moves, 12 presses and 28 releases in 100.
        // With all three buttons down no press is possible, and its share goes to the releases.
        const int r = uniform(0, 99);
        if (m_directHeld) {
            // A drag made of events sent straight to one picture.
            if (r < 60)
                return directAction(Action::DMove, Qt::NoButton, randomPoint());
            if (r < 72 && m_directHeld != allButtons())
                return directAction(Action::DPress, randomOf(allButtons() & ~m_directHeld),
                                    randomPoint());
            return directAction(Action::DRelease, randomOf(m_directHeld), randomPoint());
        }
        if (m_held) {
            if (r < 65)
                return {Action::WMove, Qt::NoButton, randomPoint(), nullptr};
            if (r < 80 && m_held != allButtons())
                return {Action::WPress, randomOf(allButtons() & ~m_held), randomPoint(), nullptr};
            return {Action::WRelease, randomOf(m_held), randomPoint(), nullptr};
        }
        // planDrag fills the script, so the inner call returns its first action at once. When
        // there is nothing to drag, the draw goes on to the tests below.
        if (r < 35 && planDrag())
            return next();
        if (r < 39) {
            // Pressing a picture with events sent straight to it.
            const Piece &p = randomPiece();
            m_directTarget = p.image;
            return directAction(Action::DPress, randomButton(),
                                p.image->BoundsRect().topLeft() + QPoint(uniform(0, p.size.width() - 1),
                                                        uniform(0, p.size.height() - 1)));
        }
        if (r < 43) {
            // A stray move or release sent to a picture no button is held on.
            m_directTarget = randomPiece().image;
            // The range reaches beyond the picture, so its handlers also get points outside their
            // own area. No drag is under way here, and the model expects nothing to happen.
            const QPoint at = m_directTarget->BoundsRect().topLeft() + QPoint(uniform(-60, 200), uniform(-60, 160));
            return chance(50) ? directAction(Action::DMove, Qt::NoButton, at)
                              : directAction(Action::DRelease, randomButton(), at);
        }
        if (r < 44) {
            // A click on the "?".
            const QPoint at(uniform(m_question.left(), m_question.right()),
                            uniform(m_question.top(), m_question.bottom()));
            // Queued before the press is returned but thrown after it, since the script is read
            // only on the next call.
            m_script.push_back({Action::WRelease, Qt::LeftButton, at, nullptr});
            return {Action::WPress, Qt::LeftButton, at, nullptr};
        }
        if (r < 72)
            return {Action::WPress, randomButton(), randomPoint(), nullptr};
        return {Action::WMove, Qt::NoButton, randomPoint(), nullptr};
    }

    // A purposeful drag of a picture not yet in a cell: mostly into an empty
    // cell (of the grid its value belongs to on deals sorted on purpose),
    // now and then onto a full cell or beside the grids.
    bool planDrag()
    {
        std::vector<int> loose;
        for (size_t i = 0; i < m_pieces.size(); ++i)
            if (!m_pieces[i].cell && m_pieces[i].image)
                loose.push_back(int(i));
        if (loose.empty())
            return false;
        const Piece &p = m_pieces[size_t(loose[size_t(uniform(0, int(loose.size()) - 1))])];

        std::vector<Cell> empty;
        std::vector<Cell> full;
        // Every dealt value got its grid in newDeal, so the lookup does not add a new entry.
        const int wanted = m_gridOfValue[valueOf(p.tag, m_board.sortSlot)];
        // On a deal sorted on purpose the first pass takes only cells of the wanted grid; if wrong
        // drops have filled that grid, the second pass takes any empty cell. On other deals the
        // first pass already takes all. After two passes each full cell is listed twice, which
        // leaves their odds even.
        for (int pass = 0; pass < 2 && empty.empty(); ++pass)
            for (int g = 1; g <= m_board.grids; ++g)
                for (int c = 0; c < m_board.cols; ++c)
                    for (int r = 0; r < GridRowsNum; ++r) {
                        const Cell cell{g, c, r};
                        if (modelCell(cell) != -1)
                            full.push_back(cell);
                        else if (pass == 1 || !m_sortRight || g == wanted)
                            empty.push_back(cell);
                    }
        QPoint target;
        const int r = uniform(0, 99);
        // Keeps the centre of the picture inside the chosen cell, off its side edges: a cell 100
        // wide allows 49 to either side of its middle.
        const int half = m_board.cellWidth / 2 - 1;
        if (r < 80 && !empty.empty()) {
            target = middleOf(m_board, empty[size_t(uniform(0, int(empty.size()) - 1))])
                + QPoint(uniform(-half, half), uniform(-49, 49));
        } else if (r < 90 && !full.empty()) {
            target = middleOf(m_board, full[size_t(uniform(0, int(full.size()) - 1))])
                + QPoint(uniform(-half, half), uniform(-49, 49));
        } else {
            target = randomPoint();
        }

        // Grab at a point where the picture is on top; if there is none,
        // send the drag straight to the picture.
        std::optional<QPoint> grab;
        // childAt gives the topmost child at the point, so a picture covered by another one there
        // is not taken. After twelve misses the picture counts as unreachable by the pointer.
        for (int tries = 0; tries < 12 && !grab; ++tries) {
            const QPoint at = p.image->BoundsRect().topLeft()
                + QPoint(uniform(0, p.size.width() - 1), uniform(0, p.size.height() - 1));
            if (m_game.form->childAt(at) == p.image)
                grab = at;
        }
        // Now and then a drag goes straight to the picture although the pointer could have reached
        // it, so both ways are tried on ordinary pictures.
        const bool direct = !grab || chance(15);
        const QPoint start = grab.value_or(p.image->BoundsRect().topLeft() + QPoint(p.size.width() / 2,
                                                                   p.size.height() / 2));
        // Shifts the pointer by as much as the centre has to travel. A picture with its centre at
        // (100, 700), gripped at (110, 690) and meant for (300, 200), needs the pointer at (310,
        // 190).
        const QPoint end = start + target - centreOf(p.image);
        const Qt::MouseButton button = randomButton();
        // Writes each step either as a window event or as its direct counterpart, so that one plan
        // serves for both ways.
        const auto add = [&](Action::Kind window, Action::Kind straight, Qt::MouseButton b,
                             QPoint at) {
            m_script.push_back({direct ? straight : window, b, at, direct ? p.image : nullptr});
        };
        add(Action::WPress, Action::DPress, button, start);
        for (int moves = uniform(0, 3); moves > 0; --moves)
            add(Action::WMove, Action::DMove, Qt::NoButton, randomPoint());
        // The detours before it may have led anywhere, and the release does not move the picture,
        // so this move has to bring it to the goal.
        add(Action::WMove, Action::DMove, Qt::NoButton, end);
        // The second press makes the goal the new resting place, and its release already drops the
        // picture. The release of the first button that follows finds no drag any more.
        if (chance(10)) {
            Qt::MouseButton other = randomButton();
            while (other == button)
                other = randomButton();
            add(Action::WPress, Action::DPress, other, end);
            add(Action::WRelease, Action::DRelease, other, end);
        }
        add(Action::WRelease, Action::DRelease, button, end);
        // The scripted steps carry their target themselves; this is for direct actions made up
        // later, should a button still be held.
        if (direct)
            m_directTarget = p.image;
        return true;
    }

    static QString buttonName(Qt::MouseButton b)
    {
        return b == Qt::LeftButton ? QStringLiteral("left")
            : b == Qt::RightButton ? QStringLiteral("right")
            : b == Qt::MiddleButton ? QStringLiteral("middle")
                                    : QString();
    }

    static QString describe(const Action &a)
    {
        static const char *const kinds[] = {"window press",   "window move",    "window release",
                                            "direct press",   "direct move",    "direct release"};
        QString text = QStringLiteral("%1 %2 at %3")
                           .arg(QLatin1String(kinds[a.kind]), buttonName(a.button),
                                pointText(a.at));
        if (a.kind >= Action::DPress)
            text += a.target ? QStringLiteral(" to picture %1").arg(a.target->Tag)
                             : QStringLiteral(" to a freed picture");
        return text;
    }

    void step(const Action &action)
    {
        // Stored before the event is thrown, because aboutShown() reads it while the event is
        // still being handled.
        m_current = action;
        ++m_events;
        remember(QStringLiteral("#%1 level %2: %3").arg(m_events).arg(m_level).arg(describe(action)));
        switch (action.kind) {
        case Action::WPress:
            m_held |= action.button;
            ++m_windowEvents;
            QTest::mousePress(m_window, action.button, {}, action.at);
            return;
        case Action::WMove:
            ++m_windowEvents;
            QTest::mouseMove(m_window, action.at);
            return;
        case Action::WRelease:
            m_held &= ~action.button;
            ++m_windowEvents;
            QTest::mouseRelease(m_window, action.button, {}, action.at);
            return;
        case Action::DPress:
        case Action::DMove:
        case Action::DRelease:
            break;
        }
        QPointer<TImage> target = action.target;
        // Done before the event is built: a Qt mouse event carries the buttons as they are after
        // it, so a press includes its own button and a release leaves it out.
        if (action.kind == Action::DPress)
            m_directHeld |= action.button;
        else if (action.kind == Action::DRelease)
            m_directHeld &= ~action.button;
        if (!target) {
            // The picture is gone: the drag sent to it ends with it.
            m_directHeld = {};
            m_script.clear();
            return;
        }
        ++m_directEvents;
        // Worked out only now, since the picture may have moved after the action was planned. The
        // action's point is in form coordinates, the event needs it relative to the picture.
        const QPointF local(action.at - target->BoundsRect().topLeft());
        const QEvent::Type type = action.kind == Action::DPress ? QEvent::MouseButtonPress
            : action.kind == Action::DMove                      ? QEvent::MouseMove
                                                                : QEvent::MouseButtonRelease;
        QMouseEvent event(type, local, target->mapToGlobal(local), action.button, m_directHeld,
                          Qt::NoModifier);
        // Delivered at once and without any search for the widget under the pointer. The spy still
        // sees it, because it filters the whole application.
        QApplication::sendEvent(target, &event);
    }

    void remember(const QString &line)
    {
        // Besides the actions thrown, this takes the lines from delivered(), so the eighty entries
        // kept usually cover fewer than eighty events.
        m_trail.push_back(line);
        if (m_trail.size() > 80)
            m_trail.pop_front();
    }

    void dumpTrail() const
    {
        qInfo("The last events before the failure:");
        for (const QString &line : m_trail)
            qInfo("  %s", qPrintable(line));
    }

    Game &m_game;
    BoxCatcher &m_boxes;
    LogBook &m_log;
    TForm1TestAccess m_a;
    QWindow *m_window;
    // Every choice draws from this one generator. An added or removed draw therefore shifts all
    // later events, and an old seed no longer replays the same run.
    std::mt19937 m_rng;
    Spy m_spy;
    QRect m_question;

    // the model
    int m_level = 0;
    Board m_board;
    std::vector<Piece> m_pieces;
    TGame m_rules; // what the rules make of the drops seen
    // Index into m_pieces of the picture being dragged, -1 when there is none.
    int m_dragged = -1;
    QPoint m_grab;
    QPoint m_dragPos;
    std::optional<int> m_verdictDeals;
    QString m_fault;
    QPointer<QObject> m_holder; // what the last first press went to
    bool m_letGo = false;
    bool m_sortRight = false;
    std::map<QString, int> m_gridOfValue;

    // the driver
    Qt::MouseButtons m_held;
    Qt::MouseButtons m_directHeld;
    QPointer<TImage> m_directTarget;
    std::deque<Action> m_script;
    Action m_current{Action::WMove, Qt::NoButton, {}, nullptr};
    std::deque<QString> m_trail;

    // figures
    int m_events = 0;
    int m_windowEvents = 0;
    int m_directEvents = 0;
    int m_deliveries = 0;
    int m_placed = 0;
    int m_refused = 0;
    int m_right = 0;
    int m_wrong = 0;
    int m_strands = 0;
    int m_aboutOpened = 0;
    // Indexed by level; levels start at 1, so entry 0 stays unused.
    std::array<int, LastLevelNum + 1> m_dealsPerLevel{};
};

} // namespace

// QTest calls the private slots in the order of their declaration, with initTestCase before all
// tests and cleanupTestCase after them. Each test makes its own game, so none depends on what
// another left on the board.
class TestMonkey : public QObject
{
    Q_OBJECT

private:
    std::uint32_t m_seed = DefaultSeed;

    // Plays whole games with sortBoard, each board right or, when `errs`,
    // right or wrong with even odds, until the game has gone from level 8
    // back to level 1 `games` times.
    void playGames(std::uint32_t seed, bool errs, int games)
    {
        // Declared ahead of the game, so the directory and the box catcher are destroyed after it.
        WorkDir dir;
        BoxCatcher boxes;
        LogBook log;
        Game game(seed);
        auto a = game.access();
        game.show();
        log.noteDeal(a, 1);
        if (QTest::currentTestFailed())
            return;
        std::mt19937 rng(seed);
        int wraps = 0;
        int boards = 0;
        int wrongBoards = 0;
        QList<int> levels{1};
        while (wraps < games) {
            // Stops a game that does not advance. With even odds each of the eight levels takes
            // two boards on average, about 16 per game, so 40 leaves ample room for bad luck.
            QVERIFY2(boards < 40 * games, "the game does not come round");
            const int level = a.LevelNum();
            // When the bot makes no errors, no number is drawn at all.
            const bool correct = !errs || rng() % 2 == 0;
            sortBoard(*game.form, correct);
            ++boards;
            wrongBoards += correct ? 0 : 1;
            // A right board leads to the next level and from the last one back to the first: 3
            // gives 3 % 8 + 1 = 4, and 8 gives 1. After a wrong board the same level is dealt
            // again.
            const int next = correct ? level % LastLevelNum + 1 : level;
            if (a.LevelNum() != next)
                QFAIL(qPrintable(QStringLiteral("board %1, level %2 sorted %3: level %4 follows, "
                                                "not %5; levels so far %6")
                                     .arg(boards)
                                     .arg(level)
                                     .arg(correct ? "right" : "wrong")
                                     .arg(a.LevelNum())
                                     .arg(next)
                                     .arg(QStringList([&] {
                                              QStringList s;
                                              for (int l : levels)
                                                  s << QString::number(l);
                                              return s;
                                          }())
                                              .join(' '))));
            levels << next;
            log.noteDeal(a, next);
            if (QTest::currentTestFailed())
                return;
            // Only a right board on the last level completes a game.
            if (correct && level == LastLevelNum)
                ++wraps;
        }
        QVERIFY(boxes.messages.isEmpty() && boxes.errors.isEmpty());
        log.compareWith(dir);
        if (QTest::currentTestFailed())
            return;
        // Makes sure that the erring bot really played both kinds of board; otherwise the run
        // would prove nothing about one of them.
        if (errs)
            QVERIFY(wrongBoards > 0 && wrongBoards < boards);
        qInfo("%d games, %d boards (%d sorted wrong), %d deals, %d items dealt in all", games,
              boards, wrongBoards, log.deals(), log.itemsTried());
    }

private slots:
    void initTestCase()
    {
        bool bad = false;
        m_seed = envNumber("TRIMBOLA_MONKEY_SEED", &bad).value_or(DefaultSeed);
        QVERIFY2(!bad, "TRIMBOLA_MONKEY_SEED must be a number");
        qInfo("monkey seed %u (replay with TRIMBOLA_MONKEY_SEED=%u)", m_seed, m_seed);
        // A static member shared by all games of this program, so the boards change without
        // waiting. cleanupTestCase puts the normal pause back.
        TForm1::FeedbackPause = 0;
        previousHandler = qInstallMessageHandler(quietOutside);
    }

    void cleanupTestCase()
    {
        qInstallMessageHandler(previousHandler);
        TForm1::FeedbackPause = FeedbackPauseMs;
    }

    // Thousands of random presses, moves and releases of all three buttons
    // on the real window and straight to the pictures; the board obeys its
    // rules after each one, and the log holds exactly what the deals wrote.
    void monkey()
    {
        bool bad = false;
        const int events = int(envNumber("TRIMBOLA_MONKEY_EVENTS", &bad).value_or(DefaultEvents));
        QVERIFY2(!bad, "TRIMBOLA_MONKEY_EVENTS must be a number");
        QElapsedTimer clock;
        clock.start();
        WorkDir dir;
        BoxCatcher boxes;
        LogBook log;
        Game game(m_seed);
        game.show();
        Monkey monkey(game, boxes, log, m_seed);
        monkey.run(events);
        if (QTest::currentTestFailed())
            return;
        log.compareWith(dir);
        if (QTest::currentTestFailed())
            return;
        qInfo("seed %u: %s; %lld ms", m_seed, qPrintable(monkey.figures()),
              static_cast<long long>(clock.elapsed()));
        // The run reaches every level, both verdicts and the About window.
        if (events >= DefaultEvents) {
            for (int level = 1; level <= LastLevelNum; ++level)
                QVERIFY2(monkey.dealsPerLevel()[size_t(level)] > 0,
                         qPrintable(QStringLiteral("level %1 never dealt").arg(level)));
            QVERIFY(monkey.right() > 0 && monkey.wrong() > 0);
            QVERIFY(monkey.aboutOpened() > 0);
            QVERIFY(monkey.directEvents() > 0);
        }
    }

    // Found by the monkey: the sixth drop, made by letting go of one button
    // while another is still held, deals new pictures and frees the one the
    // pointer was held by. A further button pressed on a new picture then
    // starts a drag whose moves and release never arrive. Once every button
    // is up, no picture may follow the pointer, and a click may not put one
    // into a cell.
    void buttonHeldThroughADeal()
    {
        WorkDir dir;
        BoxCatcher boxes;
        // A fixed seed, independent of the environment, so this case meets the same pictures in
        // every run.
        Game game(7);
        auto a = game.access();
        game.show();
        QWindow *window = game.form->windowHandle();
        // A copy, because the list in the form changes with the deal. Its image pointers must not
        // be used after the sixth drop.
        const TDealtPictures dealt = a.GameObjects();
        // Fills grid 1 from the first cell on: pictures 0 to 4 get the pairs (0, 0), (0, 1), (0,
        // 2), (1, 0) and (1, 1). The sixth is left for the drop below.
        for (int i = 0; i < 5; ++i)
            dropPictureAt(*game.form, dealt[size_t(i)].Image, cellCentre(a, 1, i / 3, i % 3));
        QCOMPARE(a.ItemsInGrids(), 5);
        const QPoint grab = centreOf(dealt[5].Image);
        const QPoint cell = cellCentre(a, 2, 0, 0);
        QTest::mousePress(window, Qt::LeftButton, {}, grab);
        // Pressed at the same point, so the drag starts again without the picture having moved.
        QTest::mousePress(window, Qt::RightButton, {}, grab);
        QTest::mouseMove(window, cell);
        QTest::mouseRelease(window, Qt::LeftButton, {}, cell); // the sixth drop
        waitWhileFeedback(*game.form);
        // One line from the start of the game and one from the new deal, which proves that the
        // sixth drop finished the board.
        QCOMPARE(dir.logMessages().filter(QStringLiteral("StartLevel")).size(), 2);

        // The right button is still held: press the left one on a new
        // picture, move, and let go of both.
        TImage *first = a.GameObjects()[0].Image;
        TImage *second = a.GameObjects()[1].Image;
        const QPoint firstStart = first->BoundsRect().topLeft();
        const QPoint secondStart = second->BoundsRect().topLeft();
        const QPoint press = centreOf(first);
        QTest::mouseMove(window, press);
        QTest::mousePress(window, Qt::LeftButton, {}, press);
        QTest::mouseMove(window, press + QPoint(100, -150));
        QTest::mouseRelease(window, Qt::LeftButton, {}, press + QPoint(100, -150));
        QTest::mouseRelease(window, Qt::RightButton, {}, press + QPoint(100, -150));
        QCOMPARE(first->BoundsRect().topLeft(), firstStart);

        // No button is held now: the pointer passes over the second picture
        // up into the grids, and clicks there.
        const QPoint over = centreOf(second);
        // Moves in steps of (5, -6) up to (200, -240) from the centre, the same point where the
        // click below lands.
        for (int k = 0; k <= 40; ++k)
            QTest::mouseMove(window, over + QPoint(5 * k, -6 * k));
        QVERIFY2(second->BoundsRect().topLeft() == secondStart,
                 qPrintable(QStringLiteral("with no button held, picture %1 followed the pointer "
                                           "from %2 to %3")
                                .arg(second->Tag)
                                .arg(pointText(secondStart), pointText(second->BoundsRect().topLeft()))));
        // If the picture had still been attached to the pointer, this release would drop it into
        // the grids and the count below would not be 0.
        QTest::mouseClick(window, Qt::LeftButton, {}, over + QPoint(200, -240));
        QCOMPARE(a.ItemsInGrids(), 0);
        QCOMPARE(first->BoundsRect().topLeft(), firstStart);
        QVERIFY(boxes.messages.isEmpty() && boxes.errors.isEmpty());
    }

    void botSortsRight()
    {
        // A different constant for each bot keeps their deals apart from each other and from the
        // monkey's, while all still follow from the one printed seed.
        playGames(m_seed ^ 0x5eed0001u, false, 3);
    }

    void botErrsAtRandom()
    {
        playGames(m_seed ^ 0x5eed0002u, true, 3);
    }
};

QTEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
