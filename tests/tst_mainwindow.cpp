// The main window: its design, the first showing and the "?".
#include "testsupport.h"

#include "fittext.h"
#include "language.h"
#include "placement.h"

#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QScopeGuard>
#include <QScreen>

namespace {

// A made-up level title from low to high pixels wide on one line in `font`:
// the first letters of a long title, made up to the width with as few of one
// narrow letter as will do.
QString captionOfWidth(const QFont &font, int low, int high)
{
    const QString words = QString::fromUtf8("9. Отсортируй предметы по цвету, по форме и по "
                                            "величине, а потом ещё раз по цвету");
    for (int extra = 0; extra <= 8; ++extra) {
        for (const QChar letter : QString::fromUtf8("i.ло")) {
            for (qsizetype n = words.size(); n > 0; --n) {
                const QString caption = words.left(n) + QString(extra, letter);
                const int width = platform::OneLineWidth(caption, font);
                if (width >= low && width <= high)
                    return caption;
            }
        }
    }
    return {};
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void design()
    {
        WorkDir dir;
        Game game;
        auto a = game.access();
        TForm1 &f = *game.form;
        QCOMPARE(f.windowTitle(), QStringLiteral("Тримбола"));
        QCOMPARE(f.size(), QSize(999, 742));
        QCOMPARE(f.width(), 999);
        QCOMPARE(f.minimumSize(), QSize(999, 742));
        QCOMPARE(f.maximumSize(), QSize(999, 742));
        // The designed place, on a screen that has room for it with a frame
        // (the test's offscreen screen is 1920 x 1080).
        QVERIFY(f.screen()->availableGeometry().contains(QRect(673, 267, 999 + 10, 742 + 50)));
        QCOMPARE(f.pos(), QPoint(673, 267));
        const Qt::WindowFlags flags = f.windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::WindowTitleHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));

        QCOMPARE(a.Label1()->pos(), QPoint(30, 0));
        QCOMPARE(a.Label1()->Caption(), QStringLiteral("Label1"));
        QCOMPARE(a.Label1()->font().pixelSize(), 50);
        QCOMPARE(a.Label2()->pos(), QPoint(983, -8));
        QCOMPARE(a.Label2()->Caption(), QStringLiteral("?"));
        QVERIFY(a.Label2()->font().bold());
        QCOMPARE(a.Label2()->font().pixelSize(), 25);
        QCOMPARE(a.Label2()->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(a.HappyImage()->BoundsRect(), QRect(462, 362, 536, 380));
        QCOMPARE(a.SadImage()->BoundsRect(), QRect(462, 362, 536, 380));
        QCOMPARE(a.StatusBar1()->geometry(), QRect(0, 713, 999, 29));
        QCOMPARE(a.StatusBar1()->PanelCount(), 1);
        QCOMPARE(a.StatusBar1()->panelWidth(), 350);
        QCOMPARE(a.MessagePanel()->geometry(), QRect(16, 362, 448, 375));
        QCOMPARE(a.MessagePanel()->palette().color(QPalette::Window), QColor(128, 128, 128));
        QCOMPARE(a.Memo1()->geometry(), QRect(2, 2, 444, 371));
        QVERIFY(a.Memo1()->isReadOnly());
        // Shown, the window stays there: its frame fits too.
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.pos(), QPoint(673, 267));
        QCOMPARE(f.frameGeometry().topLeft(), QPoint(673, 267));
        // The memo's font is looked up when the feedback panel first shows.
        a.MessagePanel()->show();
        QCOMPARE(a.Memo1()->font().family(), QStringLiteral("Segoe UI"));
        QVERIFY(a.Memo1()->font().bold());
        QCOMPARE(a.Memo1()->font().pixelSize(), 58);
        QCOMPARE(a.Memo1()->palette().color(QPalette::Base), f.palette().color(QPalette::Window));

        // Every feedback phrase wraps between words, none is cut inside one.
        const QFontMetrics metrics(a.Memo1()->font());
        const int room = a.Memo1()->contentsRect().width()
            - 2 * int(a.Memo1()->document()->documentMargin());
        for (const char *phrase : {"Правильно!", "Молодец!", "Верно!",
                                   "Неправильно, попробуй еще раз", "Ты прошел всю игру!"}) {
            for (const QString &word : QString::fromUtf8(phrase).split(' '))
                QVERIFY2(metrics.horizontalAdvance(word) <= room, qPrintable(word));
        }

        // The stored pictures, shown proportionally from the top-left corner.
        QCOMPARE(a.HappyImage()->PictureWidth(), 1264);
        QCOMPARE(a.HappyImage()->PictureHeight(), 880);
        QCOMPARE(a.SadImage()->PictureWidth(), 1271);
        QCOMPARE(a.SadImage()->PictureHeight(), 999);
        QCOMPARE(a.HappyImage()->DisplayRect(), QRect(0, 0, 536, 373));
        QCOMPARE(a.SadImage()->DisplayRect(), QRect(0, 0, 483, 380));

        // Windowed controls lie above every label and picture.
        const QObjectList children = f.children();
        const auto at = [&](QObject *o) { return children.indexOf(o); };
        QVERIFY(at(a.StatusBar1()) > at(a.Label2()));
        QVERIFY(at(a.StatusBar1()) > at(a.HappyImage()));
        QVERIFY(at(a.MessagePanel()) > at(a.SadImage()));
    }

    // Every level title ends at least 4 pixels left of the "?" on one line
    // at a character height of 50, whatever the default face: in that face
    // where it fits, else in another installed sans-serif face of the same
    // height; the "?" stays whole and clickable.
    void levelTitlesFit_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("english");
        // The faces ./bootstrap installs; the titles of both languages.
        for (bool english : {false, true}) {
            for (const char *face : {"DejaVu Sans", "Liberation Sans", "Cantarell"}) {
                for (int level = 1; level <= LastLevelNum; ++level)
                    QTest::addRow("%s%s, level %d", english ? "English, " : "", face, level)
                        << QString::fromLatin1(face) << level << english;
            }
        }
    }

    void levelTitlesFit()
    {
        QFETCH(QString, face);
        QFETCH(int, level);
        QFETCH(bool, english);
        QVERIFY2(QFontDatabase::hasFamily(face), qPrintable(face + " is not installed"));
        platform::UseLanguage(english ? platform::TLanguage::English : platform::TLanguage::Russian);
        const auto russian = qScopeGuard([] { platform::UseLanguage(platform::TLanguage::Russian); });
        const QFont previous = QApplication::font();
        QApplication::setFont(QFont(face));
        const auto restore = qScopeGuard([&] { QApplication::setFont(previous); });
        WorkDir dir;
        Game game(level);
        auto a = game.access();
        game.show();
        QCOMPARE(QFontInfo(a.Label1()->font()).family(), face); // the default face is in use
        a.StartLevel(level);

        TLabel *title = a.Label1();
        TLabel *question = a.Label2();
        const QString caption = title->Caption();
        QVERIFY(caption.startsWith(QString::number(level)
                                   + (english ? ". Sort the things by " : ". Отсортируй предметы по ")));
        QVERIFY2(title->x() + title->width() <= question->x() - 4,
                 qPrintable(QStringLiteral("%1 ends at %2, the \"?\" begins at %3")
                                .arg(caption).arg(title->x() + title->width()).arg(question->x())));
        QVERIFY(!title->wordWrap());
        const QFontMetrics metrics(title->font());
        QVERIFY(title->height() < 2 * metrics.lineSpacing());
        QVERIFY(metrics.horizontalAdvance(caption) <= title->width());

        QFont design(face);
        design.setPixelSize(50);
        const bool fitsInDefault = QFontMetrics(design).horizontalAdvance(caption) <= 949;
        const QString shownIn = QFontInfo(title->font()).family();
        QCOMPARE(title->font().pixelSize(), 50);
        if (fitsInDefault) {
            QCOMPARE(shownIn, face);
        } else {
            QVERIFY2(shownIn != face, qPrintable(shownIn));
            QVERIFY2(QFontDatabase::writingSystems(shownIn).contains(english ? QFontDatabase::Latin
                                                                             : QFontDatabase::Cyrillic),
                     qPrintable(shownIn));
        }

        // The "?" is whole and on top where it is clicked.
        QVERIFY(!title->geometry().intersects(question->geometry()));
        QCOMPARE(question->font().pixelSize(), 25);
        const QRect visible = question->geometry() & game.form->rect();
        for (QPoint p : {visible.topLeft(), visible.center(), visible.bottomRight()})
            QCOMPARE(game.form->childAt(p), question);
        bool opened = false;
        QTimer::singleShot(0, [&] {
            opened = QApplication::activeModalWidget() == game.about.get();
            game.about->accept();
        });
        QTest::mouseClick(question, Qt::LeftButton, {}, question->rect().center());
        QVERIFY(opened);
    }

    // The 4 pixels kept between a title and the "?" are kept exactly: no
    // level title is within a few pixels of the room left, so two made-up
    // ones are set as the game sets a level's. One of them fits with the
    // gap, by at most 3 pixels, and keeps the default face; one is at most
    // 4 pixels too wide for it, would fit without the gap, and is shown in
    // another face or smaller instead. A gap of 0 or of 8 pixels fails one
    // of them.
    void titleGapIsExact_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("over"); // pixels beyond the room: from -3 to 0, or 1 to 4
        for (const char *face : {"DejaVu Sans", "Liberation Sans", "Cantarell"}) {
            QTest::addRow("%s, fits with the gap", face) << QString::fromLatin1(face) << 0;
            QTest::addRow("%s, fits only without the gap", face) << QString::fromLatin1(face) << 4;
        }
    }

    void titleGapIsExact()
    {
        QFETCH(QString, face);
        QFETCH(int, over);
        QVERIFY2(QFontDatabase::hasFamily(face), qPrintable(face + " is not installed"));
        const QFont previous = QApplication::font();
        QApplication::setFont(QFont(face));
        const auto restore = qScopeGuard([&] { QApplication::setFont(previous); });
        WorkDir dir;
        Game game;
        auto a = game.access();
        game.show();
        TLabel *title = a.Label1();
        TLabel *question = a.Label2();
        QCOMPARE(QFontInfo(title->font()).family(), face);

        // Room for the text itself between the title's place and the "?".
        const int room = question->x() - 4 - title->x() - 2 * title->margin();
        QFont design(face);
        design.setPixelSize(50);
        const QString caption = captionOfWidth(design, room + over - 3, room + over);
        QVERIFY2(!caption.isEmpty(), qPrintable(QStringLiteral("no caption %1 to %2 pixels wide in %3")
                                                    .arg(room + over - 3).arg(room + over).arg(face)));
        const int width = platform::OneLineWidth(caption, design);
        title->SetCaption(caption);

        const QString shownIn = QFontInfo(title->font()).family();
        const QString what = QStringLiteral("\"%1\", %2 pixels wide in %3 (room %4), shown in %5 at %6, "
                                            "ends at %7, the \"?\" begins at %8")
                                 .arg(caption).arg(width).arg(face).arg(room).arg(shownIn)
                                 .arg(title->font().pixelSize())
                                 .arg(title->x() + title->width()).arg(question->x());
        QVERIFY2(title->x() + title->width() <= question->x() - 4, qPrintable(what));
        // Too wide, it is shown in another face or smaller.
        const bool asDesigned = shownIn == face && title->font().pixelSize() == 50;
        QVERIFY2(asDesigned == (width <= room), qPrintable(what));
    }

    // The "?" is drawn whole in every default face: its ink begins at or
    // just below the window's top edge, ends inside its right edge, and is
    // what the window shows there. The label keeps its designed place.
    void questionMarkIsWhole_data()
    {
        QTest::addColumn<QString>("face");
        // The faces ./bootstrap installs.
        for (const char *face : {"DejaVu Sans", "Liberation Sans", "Cantarell"})
            QTest::addRow("%s", face) << QString::fromLatin1(face);
    }

    void questionMarkIsWhole()
    {
        QFETCH(QString, face);
        QVERIFY2(QFontDatabase::hasFamily(face), qPrintable(face + " is not installed"));
        const QFont previous = QApplication::font();
        QApplication::setFont(QFont(face));
        const auto restore = qScopeGuard([&] { QApplication::setFont(previous); });
        WorkDir dir;
        Game game;
        auto a = game.access();
        game.show();
        TLabel *question = a.Label2();
        QCOMPARE(QFontInfo(question->font()).family(), face);
        QCOMPARE(question->pos(), QPoint(983, -8));

        // The label alone, with room above it: where its ink lies, in the
        // window's coordinates, whether or not the window shows it.
        constexpr int above = 40;
        QImage alone(question->width(), question->height() + above, QImage::Format_ARGB32_Premultiplied);
        alone.fill(Qt::transparent);
        question->render(&alone, QPoint(0, above), QRegion(), QWidget::DrawChildren);
        QRect ink;
        for (int y = 0; y < alone.height(); ++y)
            for (int x = 0; x < alone.width(); ++x)
                if (qAlpha(alone.pixel(x, y)) > 0)
                    ink |= QRect(x, y, 1, 1);
        QVERIFY(!ink.isEmpty());
        ink.translate(question->pos() - QPoint(0, above));
        const QString where = QStringLiteral("ink %1,%2 %3x%4 in %5")
                                  .arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height()).arg(face);
        qInfo("%s", qPrintable(where));
        QVERIFY2(ink.top() >= 0, qPrintable(where));
        QVERIFY2(ink.top() <= 2, qPrintable(where)); // still in the corner
        QVERIFY2(game.form->rect().contains(ink), qPrintable(where));
        QVERIFY2(ink.left() >= question->x(), qPrintable(where));
        QVERIFY2(ink.height() >= 15, qPrintable(where)); // the whole glyph at 25 pixels

        // The window shows it there: in the window's top right corner, the
        // pixels that are not the window's colour are exactly the ink's rows.
        const QImage window = game.form->grab().toImage();
        const QRgb ground = game.form->palette().color(QPalette::Window).rgb();
        QRect drawn;
        for (int y = 0; y < 60; ++y)
            for (int x = question->x() - 2; x < window.width(); ++x)
                if (window.pixel(x, y) != ground)
                    drawn |= QRect(x, y, 1, 1);
        QCOMPARE(drawn, ink);
    }

    // The main window carries the program's own icon once it has painted,
    // the About window once it is shown: 16 to 256 pixels square, as the
    // PNGs kept in the program. (The real windows' _NET_WM_ICON is checked
    // by the real-window smoke test.)
    void programIcon()
    {
        WorkDir dir;
        Game game;
        game.show();
        QTRY_VERIFY(!game.form->windowIcon().isNull());
        QVERIFY(game.about->windowIcon().isNull());
        game.about->show();
        QVERIFY(!game.about->windowIcon().isNull());
        game.about->hide();
        const QList<QSize> sizes{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
        for (const QIcon &icon : {game.form->windowIcon(), game.about->windowIcon()}) {
            QCOMPARE(icon.availableSizes(), sizes);
            for (const QSize &size : sizes) {
                const QImage shown =
                    icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
                const QImage file = QImage(QStringLiteral(TRIMBOLA_SOURCE_DIR "/shell/icons/trimbola-%1.png")
                                               .arg(size.width()))
                                        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
                QCOMPARE(shown.size(), size);
                QVERIFY(shown == file);
            }
        }
    }

    // A title that fits in the default face gets that face back after one
    // that needed another.
    void titleFaceReturnsWhenItFits()
    {
        const QFont previous = QApplication::font();
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans")));
        const auto restore = qScopeGuard([&] { QApplication::setFont(previous); });
        WorkDir dir;
        Game game(2);
        auto a = game.access();
        game.show();
        a.StartLevel(5);
        QVERIFY(QFontInfo(a.Label1()->font()).family() != QStringLiteral("DejaVu Sans"));
        a.StartLevel(1);
        QCOMPARE(QFontInfo(a.Label1()->font()).family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(a.Label1()->font().pixelSize(), 50);
    }

    // The window is first seen with level 1 dealt and the feedback hidden;
    // the log holds only the lines of that deal.
    void firstShowingDealsLevelOne()
    {
        WorkDir dir;
        {
            QFile old("debug.txt");
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("a line of an earlier run\r\n");
        }
        BoxCatcher boxes;
        Game game(5);
        auto a = game.access();
        game.show();
        QCOMPARE(a.LevelNum(), 1);
        QCOMPARE(a.Label1()->Caption(), QStringLiteral("1. Отсортируй предметы по цвету"));
        QCOMPARE(int(a.GameObjects().size()), 6);
        QVERIFY(!a.HappyImage()->isVisible());
        QVERIFY(!a.SadImage()->isVisible());
        QVERIFY(!a.MessagePanel()->isVisible());
        const QStringList log = dir.logMessages();
        QCOMPARE(log.first(), QStringLiteral("StartLevel 1"));
        QVERIFY(log.size() >= 7 && (log.size() - 1) % 6 == 0);
        for (int i = 1; i < log.size(); ++i)
            QVERIFY(log[i].startsWith("Adding Object "));
        // Dealt pictures come in front of the design's pictures but stay
        // beneath the status bar.
        const QObjectList children = game.form->children();
        const int picture = children.indexOf(a.GameObjects().front().Image);
        QVERIFY(picture > children.indexOf(a.HappyImage()));
        QVERIFY(picture < children.indexOf(a.StatusBar1()));
        // Showing the window again (say, after it was iconified) deals nothing.
        game.form->hide();
        game.form->show();
        QCOMPARE(dir.logMessages(), log);
        QVERIFY(boxes.messages.isEmpty() && boxes.errors.isEmpty());
    }

    // A log that cannot be created stops the first showing: the error box
    // names the cause, no level is dealt, and the window still works.
    void unwritableLogAtFirstShowing()
    {
        WorkDir dir;
        QVERIFY(QDir().mkdir("debug.txt"));
        BoxCatcher boxes;
        Game game;
        auto a = game.access();
        game.show();
        QCOMPARE(boxes.errors.size(), 1);
        QVERIFY2(boxes.errors.first().contains("debug.txt")
                     && boxes.errors.first().contains("Is a directory"),
                 qPrintable(boxes.errors.first()));
        QVERIFY(game.form->isVisible());
        QCOMPARE(a.LevelNum(), 0);
        QVERIFY(a.GameObjects().empty());
        QCOMPARE(a.Label1()->Caption(), QStringLiteral("Label1"));
        QCOMPARE(a.StatusBar1()->PanelText(0), QString());
    }

    // Screen readers learn a role and a name for every control and picture.
    void accessibility()
    {
        WorkDir dir;
        Game game(12);
        auto a = game.access();
        game.show();
        const auto iface = [](QObject *o) { return QAccessible::queryAccessibleInterface(o); };

        QAccessibleInterface *question = iface(a.Label2());
        QCOMPARE(question->role(), QAccessible::Button);
        QCOMPARE(question->text(QAccessible::Name), QStringLiteral("О программе"));
        QCOMPARE(iface(a.Label1())->text(QAccessible::Name), a.Label1()->Caption());
        QCOMPARE(iface(a.StatusBar1())->role(), QAccessible::StatusBar);
        QVERIFY(!iface(a.StatusBar1())->text(QAccessible::Name).isEmpty());
        for (TImage *picture : {a.HappyImage(), a.SadImage()}) {
            QCOMPARE(iface(picture)->role(), QAccessible::Graphic);
            QVERIFY(!iface(picture)->text(QAccessible::Name).isEmpty());
        }
        a.Memo1()->SetText(QStringLiteral("Верно!"));
        QCOMPARE(iface(a.Memo1())->text(QAccessible::Name), QStringLiteral("Верно!"));
        a.Memo1()->Clear();
        QCOMPARE(iface(a.Memo1())->text(QAccessible::Name), QString());
        for (const TDealtPicture &o : a.GameObjects()) {
            QAccessibleInterface *picture = iface(o.Image);
            QCOMPARE(picture->role(), QAccessible::Graphic);
            QCOMPARE(picture->text(QAccessible::Name), ItemSpokenName(o.Index));
        }

        // The "?" can be pressed through its accessible action.
        QVERIFY(question->actionInterface());
        bool opened = false;
        QTimer::singleShot(0, [&] {
            opened = QApplication::activeModalWidget() == game.about.get();
            game.about->accept();
        });
        question->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(opened);
    }

    // "?" opens the About window modally; the board is unchanged afterwards.
    void questionMarkOpensAbout()
    {
        WorkDir dir;
        Game game(6);
        auto a = game.access();
        game.show();
        const int before = int(dir.logMessages().size());
        const QPoint firstPos = a.GameObjects().front().Image->BoundsRect().topLeft();
        bool wasModal = false;
        QString title;
        QTimer::singleShot(0, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            wasModal = modal == game.about.get();
            title = modal ? modal->windowTitle() : QString();
            if (modal)
                game.about->accept();
        });
        QTest::mouseClick(a.Label2(), Qt::LeftButton);
        QVERIFY(wasModal);
        QCOMPARE(title, QStringLiteral("О программе"));
        QVERIFY(!game.about->isVisible());
        QCOMPARE(int(dir.logMessages().size()), before);
        QCOMPARE(a.GameObjects().front().Image->BoundsRect().topLeft(), firstPos);
        QCOMPARE(a.LevelNum(), 1);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
