// The runtime layer: random numbers, files, time format, anchors, freeing.
#include "fittext.h"
#include "longtime.h"
#include "placement.h"
#include "runtime.h"
#include "tcontrols.h"
#include "textfile.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <QWindow>
#include <QTemporaryDir>

#include <cerrno>
#include <memory>
#include <cstring>
#include <random>

namespace {
void seedGenerator(std::uint32_t seed)
{
    platform::SetRandomizeSeed(seed);
    platform::Randomize();
    platform::SetRandomizeSeed(std::nullopt);
}
} // namespace

class TestRuntime : public QObject
{
    Q_OBJECT

private slots:
    // Random(n) is floor(r * n / 2^32) over the standard MT19937 stream.
    void randomFollowsMt19937()
    {
        seedGenerator(5489);
        // The first outputs of MT19937 with its default seed 5489.
        const std::uint32_t first = 3499211612u;
        QCOMPARE(platform::Random(10), std::uint32_t((std::uint64_t(first) * 10) >> 32));
        seedGenerator(5489);
        for (int i = 0; i < 9999; ++i)
            platform::Random(2);
        // The 10000th output of the standard generator is 4123659995.
        QCOMPARE(platform::Random(1000), std::uint32_t((std::uint64_t(4123659995u) * 1000) >> 32));
    }

    void randomStaysInRange()
    {
        seedGenerator(42);
        for (std::uint32_t n : {1u, 2u, 3u, 21u, 34u, 0xFFFFFFFFu}) {
            for (int i = 0; i < 200; ++i)
                QVERIFY(platform::Random(n) < n);
        }
    }

    // The seam makes Randomize repeatable; without it the tick count seeds.
    void randomizeUsesTheSeedSeam()
    {
        platform::SetRandomizeSeed(77);
        platform::Randomize();
        const auto a = platform::Random(1000000);
        platform::Randomize();
        QCOMPARE(platform::Random(1000000), a);
        platform::SetRandomizeSeed(std::nullopt);
        std::mt19937 reference(77);
        QCOMPARE(a, std::uint32_t((std::uint64_t(reference()) * 1000000) >> 32));
    }

    void fileExistsCountsFilesOnly()
    {
        QTemporaryDir dir;
        QFile f(dir.filePath("a.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QDir(dir.path()).mkdir("folder");
        QVERIFY(platform::FileExists(dir.filePath("a.txt")));
        QVERIFY(!platform::FileExists(dir.filePath("folder")));
        QVERIFY(!platform::FileExists(dir.filePath("missing")));
    }

    // Every failing step raises an error that names the file and the cause.
    void textFileReportsFailures()
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkdir("folder");
        platform::TextFile folder(dir.filePath("folder"));
        try {
            folder.Rewrite();
            QFAIL("no error for a folder");
        } catch (const platform::EInOutError &e) {
            QVERIFY2(e.Message().contains("folder") && e.Message().contains("Is a directory"),
                     qPrintable(e.Message()));
        }
        platform::TextFile missing(dir.filePath("missing.txt"));
        QVERIFY_THROWS_EXCEPTION(platform::EInOutError, missing.Append());
        if (QFile::exists("/dev/full")) {
            platform::TextFile full(QStringLiteral("/dev/full"));
            full.Append();
            try {
                full.Write("x\r\n");
                QFAIL("no error on a full disk");
            } catch (const platform::EInOutError &e) {
                QVERIFY2(e.Message().contains("No space left"), qPrintable(e.Message()));
            }
        }
    }

    void longTime_data()
    {
        QTest::addColumn<bool>("leadingZero");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<bool>("twelveHour");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("expected");
        QTest::newRow("24h morning") << false << ":" << false << QTime(9, 41, 7) << "9:41:07";
        QTest::newRow("24h zero") << true << ":" << false << QTime(9, 41, 7) << "09:41:07";
        QTest::newRow("24h midnight") << false << ":" << false << QTime(0, 0, 5) << "0:00:05";
        QTest::newRow("dot separator") << false << "." << false << QTime(9, 41, 7) << "9.41.07";
        QTest::newRow("12h afternoon") << false << ":" << true << QTime(13, 5, 9) << "1:05:09 PM";
        QTest::newRow("12h noon") << false << ":" << true << QTime(12, 0, 0) << "12:00:00 PM";
        QTest::newRow("12h midnight") << false << ":" << true << QTime(0, 30, 0) << "12:30:00 AM";
        QTest::newRow("12h zero") << true << ":" << true << QTime(21, 0, 1) << "09:00:01 PM";
    }

    void longTime()
    {
        QFETCH(bool, leadingZero);
        QFETCH(QString, separator);
        QFETCH(bool, twelveHour);
        QFETCH(QTime, time);
        QFETCH(QString, expected);
        platform::LongTimeSettings s;
        s.leadingZeroHours = leadingZero;
        s.separator = separator.at(0);
        s.twelveHourClock = twelveHour;
        s.amDesignator = "AM";
        s.pmDesignator = "PM";
        QCOMPARE(platform::FormatLongTime(time, s), expected);
    }

    // The four settings are read from the locale's own time format.
    void longTimeFromLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Russian, 24h") << "ru_RU" << "13:05:09";
        QTest::newRow("US English, 12h") << "en_US" << "1:05:09 PM";
        QTest::newRow("Finnish, dot") << "fi_FI" << "13.05.09";
        QTest::newRow("German") << "de_DE" << "13:05:09";
    }

    void longTimeFromLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        const auto s = platform::LongTimeSettings::fromLocale(QLocale(locale));
        QCOMPARE(platform::FormatLongTime(QTime(13, 5, 9), s), expected);
    }

    // Anchored children keep their distances to the anchored edges.
    void anchorsFollowTheParent()
    {
        QWidget parent;
        parent.resize(518, 434);
        auto *all = new QWidget(&parent);
        all->setGeometry(54, 192, 413, 144);
        auto *right = new QWidget(&parent);
        right->setGeometry(467, 192, 30, 142);
        auto *bottom = new QWidget(&parent);
        bottom->setGeometry(134, 360, 249, 48);
        auto *fixed = new QWidget(&parent);
        fixed->setGeometry(176, 16, 169, 20);
        platform::Anchor(all, Qt::TopEdge | Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);
        platform::Anchor(right, Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
        platform::Anchor(bottom, Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);
        parent.show();
        parent.resize(618, 484);
        QCOMPARE(all->geometry(), QRect(54, 192, 513, 194));
        QCOMPARE(right->geometry(), QRect(567, 192, 30, 192));
        QCOMPARE(bottom->geometry(), QRect(134, 410, 349, 48));
        QCOMPARE(fixed->geometry(), QRect(176, 16, 169, 20));
    }

    // A picture made at run time is freed by its owner, placed or not, or
    // at once by Free; it shows only once it has a parent.
    void ownerAndParent()
    {
        auto window = std::make_unique<QWidget>();
        window->resize(200, 200);
        window->show();
        TImage *placed = TImage::Create(window.get());
        TImage *unplaced = TImage::Create(window.get());
        TImage *freed = TImage::Create(window.get());
        QPointer<TImage> placedGuard(placed), unplacedGuard(unplaced), freedGuard(freed);
        placed->setVisible(true);
        QVERIFY(!placed->isVisible());
        QCOMPARE(placed->Parent(), nullptr);
        placed->SetParent(window.get());
        placed->setVisible(true);
        QVERIFY(placed->isVisible());
        QCOMPARE(placed->Parent(), window.get());
        freed->Free();
        QVERIFY(!freedGuard);
        window.reset();
        QVERIFY(!placedGuard);
        QVERIFY(!unplacedGuard);
    }

    // An error raised in a handler is reported by the error box and does not
    // leave the event.
    void handlerErrorsReachTheErrorBox()
    {
        QStringList shown;
        platform::SetErrorBoxHook([&](const QString &m) {
            shown << m;
            return platform::ErrorChoice::GoOn;
        });
        platform::RunHandler([] { throw platform::EInOutError("disk on fire"); });
        platform::RunHandler([] { throw platform::EAbort(); });
        platform::SetErrorBoxHook(nullptr);
        QCOMPARE(shown, QStringList{"disk on fire"});
    }

    // A window is kept on a screen too small for its designed place, its
    // frame counted: the outer corner it gets, worked out by hand for the
    // 999 x 742 client area designed at 673, 267.
    void placeOnScreen_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QPoint>("expected");
        const QMargins none;
        const QMargins titleBar(0, 37, 0, 0);     // 999 x 779 in all
        const QMargins framed(4, 30, 4, 4);       // 1007 x 776 in all
        QTest::newRow("large screen") << QRect(0, 0, 1920, 1080) << none << QPoint(673, 267);
        QTest::newRow("large screen, title bar") << QRect(0, 0, 1920, 1080) << titleBar << QPoint(673, 267);
        QTest::newRow("large screen, top panel, frame") << QRect(0, 32, 1920, 1048) << framed << QPoint(673, 267);
        QTest::newRow("exactly enough") << QRect(0, 0, 1672, 1009) << none << QPoint(673, 267);
        // 673 + 1007 = 1680 and 267 + 776 = 1043 end just there.
        QTest::newRow("exactly enough, frame") << QRect(0, 0, 1680, 1043) << framed << QPoint(673, 267);
        QTest::newRow("one pixel short, frame") << QRect(0, 0, 1680, 1042) << framed << QPoint(673, 266);
        QTest::newRow("laptop") << QRect(0, 0, 1366, 740) << none << QPoint(367, 0);
        // 1366 x 768 with a 32-pixel top panel: 768 - 32 = 736 rows, fewer
        // than the 779 of the framed window, so its top stays at the panel.
        QTest::newRow("laptop, top panel, title bar") << QRect(0, 32, 1366, 736) << titleBar << QPoint(367, 32);
        // 1366 - 1007 = 359; 1080 - 776 = 304.
        QTest::newRow("tall laptop, frame") << QRect(0, 0, 1366, 1080) << framed << QPoint(359, 267);
        QTest::newRow("short screen, frame") << QRect(0, 0, 1920, 900) << framed << QPoint(673, 124);
        QTest::newRow("panel on top") << QRect(0, 30, 1366, 738) << none << QPoint(367, 30);
        QTest::newRow("too small") << QRect(0, 0, 800, 600) << framed << QPoint(0, 0);
        QTest::newRow("second screen") << QRect(1920, 0, 1280, 1024) << none << QPoint(1920, 267);
        // Onto the screen's left edge; 1024 - 776 = 248.
        QTest::newRow("second screen, frame") << QRect(1920, 0, 1280, 1024) << framed << QPoint(1920, 248);
        QTest::newRow("unknown screen") << QRect() << framed << QPoint(673, 267);
    }

    void placeOnScreen()
    {
        QFETCH(QRect, available);
        QFETCH(QMargins, frame);
        QFETCH(QPoint, expected);
        QCOMPARE(platform::PlaceOnScreen(QRect(673, 267, 999, 742), available, frame), expected);
    }

    void fitScale_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<double>("scale");
        const QMargins title(0, 37, 0, 0);
        QTest::newRow("fits") << QRect(0, 0, 1920, 1080) << title << 1.0;
        QTest::newRow("exactly") << QRect(0, 0, 999, 779) << title << 1.0;
        // 1080 device pixels at 150 %: 720 logical rows, less a 32-row panel.
        QTest::newRow("1920 x 1080 at 1.5") << QRect(0, 32, 1280, 688) << title << (688.0 - 37) / 742;
        QTest::newRow("1024 x 600") << QRect(0, 0, 1024, 600) << title << (600.0 - 37) / 742;
        QTest::newRow("narrow") << QRect(0, 0, 800, 1200) << title << 800.0 / 999;
        QTest::newRow("one row short") << QRect(0, 0, 1280, 778) << title << 741.0 / 742;
        QTest::newRow("tiny, bounded") << QRect(0, 0, 100, 100) << title << 0.25;
        QTest::newRow("unknown screen") << QRect() << title << 1.0;
    }

    // The one scale that lets the framed window lie on the available area.
    void fitScale()
    {
        QFETCH(QRect, available);
        QFETCH(QMargins, frame);
        QFETCH(double, scale);
        QCOMPARE(platform::FitScale(QSize(999, 742), available, frame), scale);
    }

    // A window too large for its place is kept on the screen with the
    // estimated title bar until it is shown, then with the frame the window
    // system reports (the offscreen platform: 2 pixels all round, on a
    // screen of 800 x 800).
    void keepOnScreenCountsTheFrame()
    {
        QWidget window;
        window.setFixedSize(999, 742);
        platform::KeepOnScreen(&window, QPoint(673, 267));
        QCOMPARE(window.screen()->availableGeometry(), QRect(0, 0, 800, 800));
        QCOMPARE(window.pos(), QPoint(0, 21)); // 800 - (37 + 742)
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowHandle()->frameMargins(), QMargins(2, 2, 2, 2));
        QTRY_COMPARE(window.pos(), QPoint(0, 54)); // 800 - (2 + 742 + 2)
        QCOMPARE(window.frameGeometry(), QRect(0, 54, 1003, 746));
    }

    // The default error box speaks Russian: the error's words, the advice
    // and its two buttons; «Продолжить» goes on, and so does Enter.
    void errorBoxSpeaksRussian()
    {
        const QString cause = QStringLiteral("Не удалось создать файл \"debug.txt\": Is a directory");
        for (bool byEnter : {false, true}) {
            QString text;
            QString title;
            QStringList buttons;
            QTimer::singleShot(0, [&] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!box)
                    return;
                text = box->text();
                title = box->windowTitle();
                for (QAbstractButton *button : box->buttons())
                    buttons << button->text();
                if (byEnter) {
                    QTest::keyClick(box, Qt::Key_Return);
                    return;
                }
                for (QAbstractButton *button : box->buttons()) {
                    if (button->text() == QStringLiteral("Продолжить"))
                        button->click();
                }
            });
            platform::ShowErrorBox(cause); // ending would end this test program
            QCOMPARE(text, cause + QStringLiteral("\n\nНажмите «Продолжить», чтобы не обращать "
                                                  "внимания на ошибку и продолжить работу. Нажмите "
                                                  "«Завершить», чтобы сразу закрыть программу."));
            QCOMPARE(title, QStringLiteral("Тримбола"));
            buttons.sort();
            QCOMPARE(buttons, (QStringList{"Завершить", "Продолжить"}));
        }
    }

    // Qt's own standard buttons read Russian once a box has been shown.
    void standardButtonsSpeakRussian()
    {
        const QString qm = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_ru.qm";
        QVERIFY2(QFile::exists(qm), qPrintable(qm + " is missing (./bootstrap installs it)"));
        QString okText;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            okText = box->button(QMessageBox::Ok)->text();
            box->button(QMessageBox::Ok)->click();
        });
        platform::ShowMessage(QStringLiteral("File ./images/banana_40.png not found!"));
        // Qt's Russian translation keeps "OK" as it is; its other standard
        // buttons show that it is in use.
        QCOMPARE(okText, QCoreApplication::translate("QPlatformTheme", "OK"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Abort"), QStringLiteral("Прервать"));
    }

    // Our words around the system's cause are Russian; the cause is the
    // system's own.
    void fileErrorsInRussian()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        platform::TextFile file(dir.filePath("folder"));
        try {
            file.Rewrite();
            QFAIL("no error");
        } catch (const platform::EInOutError &e) {
            QCOMPARE(e.Message(), QStringLiteral("Не удалось создать файл \"%1\": %2")
                                      .arg(dir.filePath("folder"), QString::fromLocal8Bit(strerror(EISDIR))));
        }
        QFile bad(dir.filePath("bad.png"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("not a picture");
        bad.close();
        TImage image;
        try {
            image.LoadFromFile(dir.filePath("bad.png"));
            QFAIL("no error");
        } catch (const platform::EInvalidGraphic &e) {
            QVERIFY2(e.Message().startsWith(QStringLiteral("Не удалось загрузить картинку \"%1\": ")
                                                .arg(dir.filePath("bad.png"))),
                     qPrintable(e.Message()));
            // The cause, Qt's own words, in Russian too.
            const QString whole = QStringLiteral("Не удалось загрузить картинку \"%1\": "
                                                 "Неподдерживаемый формат изображения")
                                      .arg(dir.filePath("bad.png"));
            QVERIFY2(e.Message() == whole, qPrintable(e.Message()));
        }
        try {
            image.LoadFromFile(dir.filePath("gone.png"));
            QFAIL("no error");
        } catch (const platform::EInvalidGraphic &e) {
            const QString whole = QStringLiteral("Не удалось загрузить картинку \"%1\": Файл не найден")
                                      .arg(dir.filePath("gone.png"));
            QVERIFY2(e.Message() == whole, qPrintable(e.Message()));
        }
    }

    // A caption is shown in the given font where it fits; else in the
    // widest other face that fits at the same height; else at the largest
    // height that fits.
    void fitOneLine_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("room");
        QTest::addColumn<QString>("expectedFace");
        QTest::addColumn<bool>("fullHeight");
        // Widths of the level 5 title at 50 pixels: DejaVu Sans 974,
        // DejaVu Sans Condensed 876, Liberation Sans 847, Cantarell 838.
        QTest::newRow("fits as it is") << "DejaVu Sans" << 980 << "DejaVu Sans" << true;
        QTest::newRow("widest that fits") << "DejaVu Sans" << 949 << "DejaVu Sans Condensed" << true;
        QTest::newRow("only the narrower ones") << "DejaVu Sans" << 860 << "Liberation Sans" << true;
        QTest::newRow("narrowest") << "DejaVu Sans" << 840 << "Cantarell" << true;
        QTest::newRow("none fits") << "DejaVu Sans" << 700 << QString() << false;
    }

    void fitOneLine()
    {
        QFETCH(QString, face);
        QFETCH(int, room);
        QFETCH(QString, expectedFace);
        QFETCH(bool, fullHeight);
        const QStringList faces{"DejaVu Sans Condensed", "Liberation Sans", "Cantarell"};
        for (const QString &f : faces + QStringList{face})
            QVERIFY2(QFontDatabase::hasFamily(f), qPrintable(f));
        const QString title = QStringLiteral("5. Отсортируй предметы по размеру");
        QFont font(face);
        font.setPixelSize(50);
        const QFont fitted = platform::FitOneLine(title, font, room, faces);
        if (!expectedFace.isEmpty())
            QCOMPARE(QFontInfo(fitted).family(), expectedFace);
        QVERIFY(platform::OneLineWidth(title, fitted) <= room);
        if (fullHeight) {
            QCOMPARE(fitted.pixelSize(), 50);
        } else {
            QVERIFY(fitted.pixelSize() < 50);
            // Just enough: one pixel more fits in no face.
            for (const QString &f : faces + QStringList{face}) {
                QFont larger(f);
                larger.setPixelSize(fitted.pixelSize() + 1);
                QVERIFY2(platform::OneLineWidth(title, larger) > room, qPrintable(f));
            }
        }
        QCOMPARE(fitted.bold(), font.bold());
    }

    void colorsAreBgrValues()
    {
        QCOMPARE(platform::ColorFromBGR(0x008000), QColor(0, 128, 0));
        QCOMPARE(platform::ColorFromBGR(0x0000FF), QColor(255, 0, 0));
        QCOMPARE(platform::ColorToBGR(QColor(255, 0, 0)), 0x0000FFu);
    }
};

QTEST_MAIN(TestRuntime)
#include "tst_runtime.moc"
