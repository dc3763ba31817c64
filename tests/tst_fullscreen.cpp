// Full screen (F11): the board as large as the screen allows, its
// proportions kept, centred on the window's colour; play goes on as in the
// window; F11 again gives the designed window back; the choice is kept in
// the settings file and read at the next start. It runs on a wide screen
// (offscreen, 1920 x 1080) and on a tall one (Xvfb, 1280 x 1024).
#include "testsupport.h"

#include "fullscreen.h"
#include "placement.h"
#include "sound.h"

#include <QPainter>
#include <QScreen>

namespace {

// F11 pressed on the window that has the board, once it has the keyboard.
void pressF11(TForm1 &form)
{
    QWindow *window = platform::InputWindow(&form);
    window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // A moment apart, as from a hand: a press at the very moment of the last
    // release is the repeat of a held key.
    QTest::keyClick(window, Qt::Key_F11, Qt::NoModifier, 20);
}

// Level 1 sorted right, from the first showing to the next deal: the log's
// messages.
QStringList playLevelOne(TForm1 &form, const WorkDir &dir)
{
    sortBoard(form, true);
    return dir.logMessages();
}

// `file` drawn smoothly into `target` on the colour `ground`, in an image of
// `size`.
QImage drawnOn(QSize size, QRgb ground, const QString &file, const QRectF &target)
{
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(ground);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPixmap pixmap(file);
    pixmap.setDevicePixelRatio(1.0);
    painter.drawPixmap(target, pixmap, QRectF(pixmap.rect()));
    return canvas;
}

// The sum of the channels' differences of two images of one size.
qint64 difference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    qint64 sum = 0;
    for (int r = 0; r < x.height(); ++r) {
        for (int c = 0; c < x.width(); ++c) {
            const QRgb p = x.pixel(c, r);
            const QRgb q = y.pixel(c, r);
            sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
        }
    }
    return sum;
}

} // namespace

class TestFullScreen : public QObject
{
    Q_OBJECT

private slots:
    void init() { TForm1::FeedbackPause = 1; }
    void cleanup() { TForm1::FeedbackPause = FeedbackPauseMs; }

    void fullScreenAndBack()
    {
        ConfigHome config;
        // The same level in the window, for its log.
        QStringList windowed;
        {
            WorkDir dir;
            Game game(7);
            game.show();
            windowed = playLevelOne(*game.form, dir);
            QCOMPARE(game.access().LevelNum(), 2);
        }

        WorkDir dir;
        BoxCatcher boxes;
        Game game(7);
        auto a = game.access();
        game.show();
        TForm1 &form = *game.form;
        const QPoint place = form.pos(); // the designed place where the screen has room
        QVERIFY(!form.FullScreen());
        QVERIFY(!a.BoardView()); // nothing is made until it is asked for

        pressF11(form);
        QVERIFY(form.FullScreen());
        TBoardView *view = a.BoardView();
        QVERIFY(view);
        QVERIFY(QTest::qWaitForWindowExposed(view));
        const QRect screen = form.screen()->geometry();
        QTRY_COMPARE(view->geometry(), screen);
        QVERIFY(view->windowState() & Qt::WindowFullScreen);
        QCOMPARE(config.read().contains("[Window]\nFullScreen=true"), true);

        // The game's window keeps its size and coordinates; the view shows it
        // as large as fits, proportions kept, centred.
        QCOMPARE(form.size(), QSize(999, 742));
        const qreal scale = std::min(screen.width() / 999.0, screen.height() / 742.0);
        QVERIFY(qAbs(view->Scale() - scale) < 1e-9);
        QGraphicsProxyWidget *proxy = form.graphicsProxyWidget();
        QVERIFY(proxy);
        const QRectF exact = view->viewportTransform().mapRect(proxy->geometry());
        qInfo("board on the screen: %g,%g %gx%g", exact.x(), exact.y(), exact.width(), exact.height());
        // Centred, from a whole pixel, and wholly on the screen.
        const QRect board = exact.toAlignedRect();
        QVERIFY(qAbs(exact.width() - 999 * scale) < 1e-6 && qAbs(exact.height() - 742 * scale) < 1e-6);
        QVERIFY(qAbs(exact.left() - std::round(exact.left())) < 1e-6);
        QVERIFY(qAbs(exact.top() - std::round(exact.top())) < 1e-6);
        QVERIFY(qAbs(exact.left() - (screen.width() - exact.right())) <= 1.0);
        QVERIFY(qAbs(exact.top() - (screen.height() - exact.bottom())) <= 1.0);
        QVERIFY(exact.top() > -1e-6 && exact.left() > -1e-6);
        QVERIFY(exact.bottom() < screen.height() + 1e-6 && exact.right() < screen.width() + 1e-6);
        // The view shows that and only that: it does not scroll.
        QCOMPARE(view->mapFromScene(proxy->geometry().topLeft()), exact.topLeft().toPoint());

        // Shown: the margins in the window's colour, the dealt pictures in
        // their places, enlarged.
        const QImage shot = view->grab().toImage();
        const QRgb ground = form.palette().color(QPalette::Window).rgb();
        QVERIFY(board.left() > 2 || board.top() > 2); // the screens tested are not 999:742
        if (board.left() > 2) {
            for (int y : {0, screen.height() / 2, screen.height() - 1}) {
                QCOMPARE(shot.pixel(0, y), ground);
                QCOMPARE(shot.pixel(screen.width() - 1, y), ground);
            }
        }
        if (board.top() > 2) {
            for (int x : {0, screen.width() / 2, screen.width() - 1}) {
                QCOMPARE(shot.pixel(x, 0), ground);
                QCOMPARE(shot.pixel(x, screen.height() - 1), ground);
            }
        }
        // Enlarged, a picture is drawn from its copy at twice the size: the
        // view shows that copy scaled, not the picture itself scaled.
        for (const TDealtPicture &o : a.GameObjects()) {
            const QRectF mapped = view->viewportTransform().mapRect(proxy->mapRectToScene(QRectF(o.Image->BoundsRect())));
            const QRect region = mapped.toAlignedRect() & shot.rect();
            const QRectF target = mapped.translated(-region.topLeft());
            const QImage seen = shot.copy(region);
            const QString single = QStringLiteral(TRIMBOLA_SOURCE_DIR "/images/") + o.FileName;
            QString twice = single;
            twice.replace(QStringLiteral(".png"), QStringLiteral("@2x.png"));
            const qint64 fromTwice = difference(seen, drawnOn(region.size(), ground, twice, target));
            const qint64 fromSingle = difference(seen, drawnOn(region.size(), ground, single, target));
            QVERIFY2(fromTwice < fromSingle, qPrintable(QStringLiteral("%1: %2 from the copy, %3 from the picture")
                                                           .arg(o.FileName).arg(fromTwice).arg(fromSingle)));
        }
        for (const TDealtPicture &o : a.GameObjects()) {
            const QRect picture = o.Image->BoundsRect();
            const QRect shown =
                view->mapFromScene(proxy->mapRectToScene(QRectF(picture))).boundingRect() & shot.rect();
            int inked = 0;
            for (int y = shown.top(); y <= shown.bottom(); ++y)
                for (int x = shown.left(); x <= shown.right(); ++x)
                    inked += shot.pixel(x, y) != ground;
            QVERIFY2(inked > shown.width() * shown.height() / 10, qPrintable(o.FileName));
        }

        // Esc is the keyboard play's: the board stays full screen.
        QTest::keyClick(platform::InputWindow(&form), Qt::Key_Escape);
        QVERIFY(form.FullScreen());

        // Played full screen, the level goes as in the window: drops, the
        // verdict, the next deal, the same log.
        const QStringList full = playLevelOne(form, dir);
        QCOMPARE(a.LevelNum(), 2);
        QCOMPARE(full, windowed);

        // F11 again: the designed window where it was.
        pressF11(form);
        QVERIFY(!form.FullScreen());
        QVERIFY(!view->isVisible());
        QVERIFY(form.isWindow());
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.size(), QSize(999, 742));
        QCOMPARE(form.pos(), place);
        QCOMPARE(platform::InputWindow(&form), form.windowHandle());
        QCOMPARE(config.read().contains("[Window]\nFullScreen=false"), true);
        // Its pictures are their own pixels again.
        for (const TDealtPicture &o : a.GameObjects()) {
            const QRect picture = o.Image->BoundsRect();
            const QImage seen = form.grab(picture).toImage();
            const QString file = QStringLiteral(TRIMBOLA_SOURCE_DIR "/images/") + o.FileName;
            QCOMPARE(difference(seen, drawnOn(picture.size(), ground, file, QRectF(QPointF(0, 0), picture.size()))), 0);
        }
        // And a drag in it works as before.
        const TDealtPicture first = a.GameObjects().front();
        dropPictureAt(form, first.Image, cellCentre(a, 1, 0, 0));
        QCOMPARE(a.GetItemCoord(first.Image).GridNum, 1);

        // Full screen once more, the same view.
        pressF11(form);
        QVERIFY(form.FullScreen());
        QCOMPARE(a.BoardView(), view);
        QVERIFY(boxes.messages.isEmpty() && boxes.errors.isEmpty());
    }

    // The keyboard play goes on full screen: Tab rings the leftmost picture,
    // Space picks it up and Space puts it down in the first cell.
    void keysFullScreen()
    {
        ConfigHome config;
        WorkDir dir;
        Game game(5);
        auto a = game.access();
        game.show();
        pressF11(*game.form);
        QVERIFY(game.form->FullScreen());
        QWindow *window = platform::InputWindow(game.form.get());
        QCOMPARE(a.ItemsInGrids(), 0);
        for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Space, Qt::Key_Space})
            QTest::keyClick(window, key);
        QCOMPARE(a.ItemsInGrids(), 1);
        QVERIFY(game.form->FullScreen());
    }

    // The "?" opens the About window over the full-screen board, modally.
    void aboutOverTheFullScreen()
    {
        ConfigHome config;
        WorkDir dir;
        Game game(4);
        auto a = game.access();
        game.show();
        pressF11(*game.form);
        QVERIFY(game.form->FullScreen());
        QWindow *window = platform::InputWindow(game.form.get());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        bool opened = false;
        QWindow *over = nullptr;
        QTimer::singleShot(0, [&] {
            opened = QApplication::activeModalWidget() == game.about.get();
            over = game.about->windowHandle() ? game.about->windowHandle()->transientParent() : nullptr;
            game.about->accept();
        });
        const QPoint question = inputPoint(*game.form, a.Label2()->geometry().center());
        QTest::mouseClick(window, Qt::LeftButton, {}, question);
        QVERIFY(opened);
        QCOMPARE(over, window);
        QVERIFY(game.form->FullScreen());
        QCOMPARE(a.LevelNum(), 1);
    }

    // The window closed while full screen: nothing is freed twice.
    // The window lies wholly on the screen's available area: as designed
    // where it fits; otherwise drawn smaller by the one scale that fits, with
    // play and the log as at the designed size. F11 goes full screen and
    // back to the smaller window.
    void windowWholeOnTheScreen()
    {
        ConfigHome config;
        WorkDir dir;
        Game game(1);
        game.form->ShowAsChosen();
        const QRect available = game.form->screen()->availableGeometry();
        const double scale =
            platform::FitScale(QSize(999, 742), available, platform::EstimatedFrame);
        QCOMPARE(game.form->size(), QSize(999, 742));
        QCOMPARE(game.form->Fitted(), scale < 1.0);
        QVERIFY(!game.form->FullScreen());
        if (scale >= 1.0) {
            QVERIFY(QTest::qWaitForWindowExposed(game.form.get()));
            return;
        }
        TBoardView *view = game.access().BoardView();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QCOMPARE(view->size(), QSize(int(999 * scale), int(742 * scale)));
        QVERIFY(qAbs(view->Scale() - scale) < 0.002);
        QVERIFY2(available.contains(view->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(view->x()).arg(view->y())
                                .arg(view->width()).arg(view->height())));
        const QStringList log = playLevelOne(*game.form, dir);
        QCOMPARE(game.access().LevelNum(), 2);
        QCOMPARE(log.filter(QStringLiteral("StartLevel")),
                 (QStringList{"StartLevel 1", "StartLevel 2"}));

        pressF11(*game.form);
        QVERIFY(game.form->FullScreen() && !game.form->Fitted());
        pressF11(*game.form);
        QVERIFY(!game.form->FullScreen() && game.form->Fitted());
        QCOMPARE(view->size(), QSize(int(999 * scale), int(742 * scale)));
        QVERIFY(config.read().contains("FullScreen=false"));
    }

    // A held F11 switches once: the server repeats it as a release and a
    // press of one moment, each to the window that has the keyboard then.
    // A new press a moment later switches again. Back in the window, closing
    // it ends the program.
    void heldF11SwitchesOnce()
    {
        ConfigHome config;
        WorkDir dir;
        Game game(3);
        game.show();
        TForm1 &form = *game.form;
        const auto key = [&](QEvent::Type type, ulong at) {
            QWindow *window = platform::InputWindow(&form);
            window->requestActivate();
            QVERIFY(QTest::qWaitForWindowActive(window));
            if (type == QEvent::KeyPress) { // as the window system hands it to the shortcuts
                qt_sendShortcutOverrideEvent(window, at, Qt::Key_F11, Qt::NoModifier);
            } else {
                QKeyEvent release(type, Qt::Key_F11, Qt::NoModifier);
                release.setTimestamp(at);
                QCoreApplication::sendEvent(window, &release);
            }
        };
        key(QEvent::KeyPress, 1000);
        QVERIFY(form.FullScreen());
        for (ulong at = 1660; at <= 2000; at += 40) { // held
            key(QEvent::KeyRelease, at);
            key(QEvent::KeyPress, at);
            QVERIFY2(form.FullScreen(), qPrintable(QStringLiteral("at %1 ms").arg(at)));
        }
        key(QEvent::KeyRelease, 2030);
        key(QEvent::KeyPress, 2400);
        QVERIFY(!form.FullScreen());
        key(QEvent::KeyRelease, 2480);
        QVERIFY(config.read().contains("FullScreen=false"));

        // The view had taken the window's part in ending the program.
        QVERIFY(form.testAttribute(Qt::WA_QuitOnClose));
    }

    void closedWhileFullScreen()
    {
        ConfigHome config;
        WorkDir dir;
        auto game = std::make_unique<Game>(3);
        game->show();
        game->form->SetFullScreen(true);
        QVERIFY(game->form->FullScreen());
        QPointer<TBoardView> view = game->access().BoardView();
        game.reset();
        QVERIFY(view.isNull());
    }

    // The choice is read when the game starts: full screen only where the
    // settings file says so plainly.
    void choiceReadAtStart_data()
    {
        QTest::addColumn<QByteArray>("contents"); // "-" for no file
        QTest::addColumn<bool>("full");
        QTest::addRow("no file") << QByteArray("-") << false;
        QTest::addRow("true") << QByteArray("[Window]\nFullScreen=true\n") << true;
        QTest::addRow("true, beside the sound")
            << QByteArray("[Sound]\nMuted=true\n\n[Window]\nFullScreen=true\n") << true;
        QTest::addRow("false") << QByteArray("[Window]\nFullScreen=false\n") << false;
        QTest::addRow("not a choice") << QByteArray("[Window]\nFullScreen=maybe\n") << false;
        QTest::addRow("empty value") << QByteArray("[Window]\nFullScreen=\n") << false;
        QTest::addRow("other section") << QByteArray("[Sound]\nFullScreen=true\n") << false;
        QTest::addRow("not text") << QByteArray("\x01\x02\xff\xfe[Window\n=\n\x00", 13) << false;
    }

    void choiceReadAtStart()
    {
        QFETCH(QByteArray, contents);
        QFETCH(bool, full);
        ConfigHome config;
        if (contents != "-")
            config.write(contents);
        WorkDir dir;
        BoxCatcher boxes;
        Game game;
        game.form->ShowAsChosen();
        QCOMPARE(game.form->FullScreen(), full);
        if (full)
            QVERIFY(QTest::qWaitForWindowExposed(game.access().BoardView()));
        else
            QVERIFY(QTest::qWaitForWindowExposed(game.form.get()));
        QVERIFY(game.form->isVisible());
        QCOMPARE(game.access().LevelNum(), 1); // dealt at the first showing either way
        QVERIFY(boxes.messages.isEmpty() && boxes.errors.isEmpty());
    }

    // The choice written by one run is read by the next.
    void choiceKeptForTheNextStart()
    {
        ConfigHome config;
        {
            WorkDir dir;
            Game game;
            game.form->ShowAsChosen();
            QVERIFY(!game.form->FullScreen());
            QVERIFY(QTest::qWaitForWindowExposed(game.form.get()));
            pressF11(*game.form);
            QVERIFY(game.form->FullScreen());
        }
        {
            WorkDir dir;
            Game game;
            game.form->ShowAsChosen();
            QVERIFY(game.form->FullScreen());
            QVERIFY(QTest::qWaitForWindowExposed(game.access().BoardView()));
            pressF11(*game.form);
            QVERIFY(!game.form->FullScreen());
        }
        WorkDir dir;
        Game game;
        game.form->ShowAsChosen();
        QVERIFY(!game.form->FullScreen());
    }
};

QTEST_MAIN(TestFullScreen)
#include "tst_fullscreen.moc"
