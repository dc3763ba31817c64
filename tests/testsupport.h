// Shared fixtures of the windowed tests and the benchmarks (bench/ops): a
// working directory with the pictures, access to the windows' state,
// catchers for the boxes the program shows, the generator's seed, drags and
// waits. The target trimbola_testsupport (testsupport.cmake) carries them.
#pragma once

#include "uabout.h"
#include "umain.h"
#include "runtime.h"
#include "settings.h"
#include "sound.h"
#include "tmarkframe.h"

#include <QDir>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QPushButton>
#include <QtTest>

#include <algorithm>
#include <deque>
#include <memory>

#ifndef TRIMBOLA_SOURCE_DIR
#error "TRIMBOLA_SOURCE_DIR must name the source tree"
#endif

// Seeds the program's generator as Randomize does with a fixed seed.
inline void seedGenerator(std::uint32_t seed)
{
    platform::SetRandomizeSeed(seed);
    platform::Randomize();
    platform::SetRandomizeSeed(std::nullopt);
}

// A fresh working directory holding a copy of images/; the process works in
// it while the object lives.
class WorkDir
{
public:
    WorkDir()
    {
        m_previous = QDir::currentPath();
        const QDir source(QStringLiteral(TRIMBOLA_SOURCE_DIR "/images"));
        QDir(m_dir.path()).mkdir(QStringLiteral("images"));
        for (const QString &name : source.entryList({QStringLiteral("*.png")}, QDir::Files))
            QFile::copy(source.filePath(name), m_dir.filePath(QStringLiteral("images/") + name));
        QDir::setCurrent(m_dir.path());
    }
    ~WorkDir()
    {
        QDir::setCurrent(m_previous);
    }
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

    QStringList logLines() const
    {
        QFile f(file(QStringLiteral("debug.txt")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    // The messages of the log, without their times.
    QStringList logMessages() const
    {
        QStringList messages;
        for (const QString &line : logLines())
            messages << line.mid(line.indexOf(QStringLiteral(": ")) + 2);
        return messages;
    }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// Records what the message box and the default error box would show.
class BoxCatcher
{
public:
    BoxCatcher()
    {
        platform::SetMessageBoxHook([this](const QString &text) { messages << text; });
        platform::SetErrorBoxHook([this](const QString &text) {
            errors << text;
            return platform::ErrorChoice::GoOn;
        });
    }
    ~BoxCatcher()
    {
        platform::SetMessageBoxHook(nullptr);
        platform::SetErrorBoxHook(nullptr);
    }
    QStringList messages;
    QStringList errors;
};

// A dealt item with the picture the main window shows it by.
struct TDealtPicture : TGameObject
{
    TImage *Image = nullptr;
};
using TDealtPictures = std::vector<TDealtPicture>;

struct TForm1TestAccess
{
    explicit TForm1TestAccess(TForm1 &f) : form(f) {}
    TForm1 &form;

    // The dealt items, each with its picture. The list returned stays valid
    // for the rest of the test program, as references into it are kept
    // across play; a new one is made only when the deal has changed.
    const TDealtPictures &GameObjects() const
    {
        TDealtPictures dealt;
        const TGameObjects &objects = form.m_game.GameObjects;
        for (size_t i = 0; i < objects.size(); ++i)
            dealt.push_back({objects[i], i < form.m_pictures.size() ? form.m_pictures[i] : nullptr});
        static std::deque<TDealtPictures> kept;
        const auto same = [](const TDealtPictures &x, const TDealtPictures &y) {
            return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](const auto &a, const auto &b) {
                return a.Index == b.Index && a.Image == b.Image && a.FileName == b.FileName
                    && std::equal(a.Properties.begin(), a.Properties.end(), b.Properties.begin(),
                                  [](const TProperty &p, const TProperty &q) {
                                      return p.Name == q.Name && p.Value == q.Value;
                                  });
            });
        };
        if (kept.empty() || !same(kept.back(), dealt))
            kept.push_back(std::move(dealt));
        return kept.back();
    }
    const TGame &GameState() const { return form.m_game; }
    TGrids &Grids() { return form.m_game.Grids; }
    std::int32_t &LevelNum() { return form.m_game.LevelNum; }
    std::int32_t &GridsCount() { return form.m_game.GridsCount; }
    std::int32_t &GridColsNum() { return form.m_game.GridColsNum; }
    std::int32_t &SortPropertyNum() { return form.m_game.SortPropertyNum; }
    bool &MPressed() { return form.MPressed; }
    std::int32_t MPX() const { return form.MPX; }
    std::int32_t MPY() const { return form.MPY; }
    std::int32_t ImgOldX() const { return form.ImgOldX; }
    std::int32_t ImgOldY() const { return form.ImgOldY; }

    void StartLevel(std::int32_t n) { form.StartLevel(n); }
    std::int32_t DifPropValues(std::int32_t slot) { return form.DifPropValues(slot); }
    std::int32_t MenuItemIndex(std::int32_t n) { return form.MenuItemIndex(n); }
    std::int32_t NewObjectLeft() { return form.NewObjectLeft(); }
    void ClearGrids() { form.ClearGrids(); }
    TBoardLayout Layout() { return form.Layout(); }
    TItemCoord GetItemCoord(const TImage *img) { return form.GetItemCoord(img); }
    std::int32_t ItemsInGrids() { return form.ItemsInGrids(); }

    QRect DropTarget() const { return form.m_dropTarget; }
    // The marks shown round pictures in a wrong grid.
    std::vector<QRect> WrongMarks() const
    {
        std::vector<QRect> shown;
        for (const QWidget *mark : form.m_wrongMarks)
            if (mark->isVisible())
                shown.push_back(mark->geometry());
        return shown;
    }

    TLabel *Label1() { return form.Label1; }
    TLabel *Label2() { return form.Label2; }
    TImage *HappyImage() { return form.HappyImage; }
    TImage *SadImage() { return form.SadImage; }
    QFrame *MessagePanel() { return form.MessagePanel; }
    TMemo *Memo1() { return form.Memo1; }
    TStatusBar *StatusBar1() { return form.StatusBar1; }
    TBoardView *BoardView() { return form.m_boardView; }
    QTimer *FeedbackTimer() { return form.FeedbackTimer; }
    // The feedback shown without a sorting: the praise or the call to try
    // again (an empty message), or the message given.
    void ShowYes(const QString &message) { form.ShowYes(message); }
    void ShowNo(const QString &message) { form.ShowNo(message); }
    void HideFeedback() { form.HideFeedback(); }
};

struct TAboutFormTestAccess
{
    explicit TAboutFormTestAccess(TAboutForm &f) : form(f) { form.ensureBuilt(); }
    TAboutForm &form;
    TLabel *label(const char *name) { return form.findChild<TLabel *>(QString::fromLatin1(name)); }
    TMemo *Memo1() { return form.Memo1; }
    QPushButton *PrevBtn() { return form.PrevBtn; }
    QPushButton *NextBtn() { return form.NextBtn; }
    QPushButton *BitBtn1() { return form.BitBtn1; }
};

// The two windows as start-up makes them, with a fixed seed.
// A settings folder of the test's own (XDG_CONFIG_HOME), as a fresh user
// would have; the program's settings are read again from it.
class ConfigHome
{
public:
    ConfigHome()
        : m_previous(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", m_dir.path().toLocal8Bit());
        settings::Program().Reload();
    }
    ~ConfigHome()
    {
        qputenv("XDG_CONFIG_HOME", m_previous);
        settings::Program().Reload();
    }
    QString path() const { return m_dir.path(); }
    QString file() const { return m_dir.filePath(QStringLiteral("trimbola/trimbola.conf")); }

    void write(const QByteArray &contents) const
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("trimbola"));
        QFile f(file());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contents);
    }
    QByteArray read() const
    {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
};

class Game
{
public:
    explicit Game(std::uint32_t seed = 1)
    {
        platform::SetRandomizeSeed(seed);
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        about = std::make_unique<TAboutForm>();
        AboutForm = about.get();
    }
    ~Game()
    {
        AboutForm = nullptr;
        about.reset();
        Form1 = nullptr;
        form.reset();
        platform::SetRandomizeSeed(std::nullopt);
    }
    void show()
    {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    TForm1TestAccess access() { return TForm1TestAccess(*form); }

    std::unique_ptr<TForm1> form;
    std::unique_ptr<TAboutForm> about;
};

// Where each picture lies and what each cell holds: the outcome of a game.
struct BoardState
{
    QList<QPoint> places;
    QList<int> cells;
    friend bool operator==(const BoardState &, const BoardState &) = default;
};

inline BoardState boardStateOf(TForm1TestAccess &a)
{
    BoardState b;
    for (const TDealtPicture &o : a.GameObjects())
        b.places << o.Image->BoundsRect().topLeft();
    for (int g = 1; g <= MaxGridsCount; ++g)
        for (int c = 0; c < MaxGridColsNum; ++c)
            for (int r = 0; r < GridRowsNum; ++r)
                b.cells << a.Grids().Cell(g, c, r);
    return b;
}

// Waits while a feedback is shown: until the next level is dealt and the
// input held meanwhile has been handed on.
inline void waitWhileFeedback(TForm1 &form)
{
    QTRY_VERIFY_WITH_TIMEOUT(form.Phase() == TGamePhase::Playing,
                             2 * TForm1::FeedbackPause + 10000);
}

// Where a point of the main window lies in the window that carries its
// input: the same point, or, full screen, where the view shows it.
inline QPoint inputPoint(TForm1 &form, QPoint p)
{
    if (QGraphicsProxyWidget *proxy = form.graphicsProxyWidget()) {
        const QGraphicsView *view = proxy->scene()->views().first();
        return view->viewport()->mapTo(view, view->mapFromScene(proxy->mapToScene(QPointF(p))));
    }
    return p;
}

// Drags a picture with the left button through the main window, as a
// pointer would: press at the picture's centre, move, release. A drop that
// fills the board returns once the next level is dealt.
inline void dragPicture(TForm1 &form, TImage *image, QPoint by)
{
    QWindow *window = platform::InputWindow(&form);
    const QPoint start = image->BoundsRect().center();
    QTest::mousePress(window, Qt::LeftButton, {}, inputPoint(form, start));
    QTest::mouseMove(window, inputPoint(form, start + by / 2));
    QTest::mouseMove(window, inputPoint(form, start + by));
    QTest::mouseRelease(window, Qt::LeftButton, {}, inputPoint(form, start + by));
    waitWhileFeedback(form);
}

// Drags a picture so that its centre lands on the given window point.
inline void dropPictureAt(TForm1 &form, TImage *image, QPoint centre)
{
    const QPoint c(image->Left() + image->Width() / 2, image->Top() + image->Height() / 2);
    dragPicture(form, image, centre - c);
}

// The window point in the middle of a cell.
inline QPoint cellCentre(TForm1TestAccess &a, int grid, int col, int row)
{
    return board::PictureCentre(board::CellRect(a.Layout(), grid, col, row));
}

// Puts every dealt picture into a cell: one grid per value of the sort
// property when `correct`, otherwise two values share grid 1.
inline void sortBoard(TForm1 &form, bool correct)
{
    TForm1TestAccess a(form);
    const int slot = a.SortPropertyNum();
    std::vector<QString> values;
    std::vector<TImage *> pictures;
    std::vector<int> grids;
    for (const TDealtPicture &o : a.GameObjects()) {
        const QString v = GameObjectsBase[o.Index].Properties[size_t(slot)].Value;
        auto it = std::find(values.begin(), values.end(), v);
        if (it == values.end())
            it = values.insert(values.end(), v);
        pictures.push_back(o.Image);
        grids.push_back(int(it - values.begin()) + 1);
    }
    if (!correct) {
        // The first picture of the second value joins grid 1.
        const auto second = std::find(grids.begin(), grids.end(), 2);
        *second = 1;
    }
    std::map<int, int> used;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const int g = grids[i];
        const int cell = used[g]++;
        const int rows = GridRowsNum;
        dropPictureAt(form, pictures[i], cellCentre(a, g, cell / rows, cell % rows));
    }
}
