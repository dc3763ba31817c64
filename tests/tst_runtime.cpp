// The runtime layer: random numbers, files, time format, anchors, freeing.
#include "longtime.h"
#include "placement.h"
#include "runtime.h"
#include "tcontrols.h"
#include "textfile.h"

#include <QtTest>
#include <QTemporaryDir>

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

    // A picture freed from inside its own mouse handler lives until the
    // event has returned.
    void freeingInsideOwnHandlerIsDeferred()
    {
        QWidget window;
        window.resize(200, 200);
        auto *image = new TImage(&window);
        image->setGeometry(10, 10, 50, 50);
        window.show();
        QPointer<TImage> guard(image);
        bool ran = false;
        image->OnMouseUp = [&](TImage *sender, Qt::MouseButton, platform::TShiftState, int, int) {
            sender->Free();
            QVERIFY(guard);           // still alive inside the handler
            QVERIFY(!sender->isVisible());
            ran = true;
        };
        image->OnMouseDown = [](TImage *, Qt::MouseButton, platform::TShiftState, int, int) {};
        QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(ran);
        QTRY_VERIFY(!guard);
        // Outside a handler freeing is immediate.
        auto *other = new TImage(&window);
        QPointer<TImage> otherGuard(other);
        other->Free();
        QVERIFY(!otherGuard);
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

    // A window is kept on a screen too small for its designed place.
    void placeOnScreen_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("expected");
        const QRect window(673, 267, 999, 742);
        QTest::newRow("large screen") << QRect(0, 0, 1920, 1080) << QPoint(673, 267);
        QTest::newRow("exactly enough") << QRect(0, 0, 1672, 1009) << QPoint(673, 267);
        QTest::newRow("laptop") << QRect(0, 0, 1366, 740) << QPoint(367, 0);
        QTest::newRow("panel on top") << QRect(0, 30, 1366, 738) << QPoint(367, 30);
        QTest::newRow("too small") << QRect(0, 0, 800, 600) << QPoint(0, 0);
        QTest::newRow("second screen") << QRect(1920, 0, 1280, 1024) << QPoint(1920, 267);
        QTest::newRow("unknown screen") << QRect() << QPoint(673, 267);
    }

    void placeOnScreen()
    {
        QFETCH(QRect, available);
        QFETCH(QPoint, expected);
        QCOMPARE(platform::PlaceOnScreen(QRect(673, 267, 999, 742), available), expected);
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
