// The About window: design, links and the rotating sayings.
#include "testsupport.h"

#include <QAccessible>
#include <QDesktopServices>

#include <set>

// Drives the About window with real clicks and key presses and checks its layout, accessible
// names, sayings and links. Each test that needs the window builds its own Game and reaches the
// controls through TAboutFormTestAccess or findChildren. The sayings tests compare what the memo
// shows with the program's own state: History and HistoryPointer for the current opening,
// ShowCounters for the picks of all openings. shown() links the two by turning the memo's text
// back into an index in Words.
class TestAbout : public QObject
{
    Q_OBJECT

public slots:
    // QDesktopServices calls this by name, so it must stay an invokable slot taking a QUrl. It is
    // a public slot because Qt Test runs the private ones as tests.
    void openUrl(const QUrl &url) { opened << url; }

private:
    QList<QUrl> opened;

    // Index in Words of the saying now in the memo, or -1 when the text matches none. The first
    // match wins, so the answer is unambiguous only while all sayings differ, which sayingsText()
    // checks.
    static int shown(TAboutFormTestAccess &a)
    {
        const QString text = a.Memo1()->Text();
        for (int i = 0; i < WordsCount; ++i)
            if (Words[size_t(i)].Text() == text)
                return i;
        return -1;
    }

private slots:
    void design()
    {
        Game game;
        TAboutForm &f = *game.about;
        TAboutFormTestAccess a(f);
        QCOMPARE(f.windowTitle(), QStringLiteral("О программе"));
        QCOMPARE(f.size(), QSize(518, 434));
        QCOMPARE(f.pos(), QPoint(271, 143));
        QVERIFY(f.isModal());
        struct Row { const char *name; QPoint pos; QString text; };
        // Only the beginning of each caption is compared, so the part after it may change without
        // touching this table. The full caption must still fit inside the window, which the check
        // of the right edge covers.
        const Row rows[] = {
            {"Label1", {176, 16}, "Тренажер \"Тримбола\""},
            {"Label2", {168, 50}, "Программа: "},
            {"Label7", {120, 80}, "Графика: "},
            {"Label5", {216, 110}, "2016-2021 гг."},
            {"Label3", {56, 136}, "https://"},
            {"Label6", {312, 136}, "https://"},
            {"Label4", {53, 168}, "Мудрые мысли"},
        };
        for (const Row &row : rows) {
            TLabel *label = a.label(row.name);
            QVERIFY2(label, row.name);
            QCOMPARE(label->pos(), row.pos);
            QVERIFY2(label->Caption().startsWith(row.text), qPrintable(label->Caption()));
            QVERIFY2(label->geometry().right() < f.width(), row.name);
        }
        // Label2 must carry something after its fixed beginning; the startsWith check above would
        // pass without it.
        QCOMPARE(a.label("Label2")->Caption().size() > QString("Программа: ").size(), true);
        for (const char *link : {"Label3", "Label6"}) {
            TLabel *label = a.label(link);
            QVERIFY(label->font().underline());
            QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
            // The link colour is compared with the form's own palette, not a fixed colour, so the
            // test holds under any colour scheme.
            QCOMPARE(label->palette().color(QPalette::WindowText),
                     f.palette().color(QPalette::Highlight));
        }
        // The three controls touch: 24 + 30 = 54 is the memo's left edge and 54 + 413 = 467 is
        // that of ">". The right button is 142 high, two less than its neighbours, and keeps that
        // difference after resizing.
        QCOMPARE(a.PrevBtn()->geometry(), QRect(24, 192, 30, 144));
        QCOMPARE(a.Memo1()->geometry(), QRect(54, 192, 413, 144));
        QCOMPARE(a.NextBtn()->geometry(), QRect(467, 192, 30, 142));
        QCOMPARE(a.BitBtn1()->geometry(), QRect(134, 360, 249, 48));
        QCOMPARE(a.PrevBtn()->text(), QStringLiteral("<"));
        QCOMPARE(a.NextBtn()->text(), QStringLiteral(">"));
        QCOMPARE(a.PrevBtn()->font().pixelSize(), 25);
        QCOMPARE(a.NextBtn()->font().pixelSize(), 25);
        QCOMPARE(a.BitBtn1()->text(), QStringLiteral("&OK"));
        QVERIFY(a.BitBtn1()->isDefault());
        QVERIFY(!a.BitBtn1()->icon().isNull());
        QVERIFY(a.Memo1()->isReadOnly());
        QCOMPARE(a.Memo1()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(a.Memo1()->palette().color(QPalette::Base), f.palette().color(QPalette::Button));
        // Tab order: OK, "<", the sayings, ">".
        f.show();
        // Keyboard focus needs an active window; without this wait focusWidget() could be null
        // when the first Tab is sent.
        QVERIFY(QTest::qWaitForWindowActive(&f));
        a.BitBtn1()->setFocus();
        QWidget *expected[] = {a.PrevBtn(), a.Memo1(), a.NextBtn()};
        for (QWidget *next : expected) {
            // The key goes to whichever widget has focus now, so each step starts where the last
            // one ended. The memo has to pass Tab on although it is a text box.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }

        // Resizing: the box grows both ways, ">" follows the right edge, OK
        // stays at the bottom and stretches; the labels stay.
        f.show();
        // 100 pixels more each way: the memo goes from 413 x 144 to 513 x 244, ">" moves from x
        // 467 to 567, and OK moves from y 360 to 460 while widening from 249 to 349.
        f.resize(618, 534);
        QCOMPARE(a.Memo1()->geometry(), QRect(54, 192, 513, 244));
        QCOMPARE(a.PrevBtn()->geometry(), QRect(24, 192, 30, 244));
        QCOMPARE(a.NextBtn()->geometry(), QRect(567, 192, 30, 242));
        QCOMPARE(a.BitBtn1()->geometry(), QRect(134, 460, 349, 48));
        QCOMPARE(a.label("Label4")->pos(), QPoint(53, 168));
        f.hide();
    }

    // The window's controls are made at its first showing, once; its
    // creation at start-up only prepares the counts.
    void controlsMadeAtFirstShowing()
    {
        Game game;
        // The form is used directly here, with no TAboutFormTestAccess. design() and
        // accessibility() read the controls through one before any show(), so the empty child list
        // below is checked on the bare form.
        TAboutForm &f = *game.about;
        QCOMPARE(int(ShowCounters.size()), WordsCount);
        QVERIFY(f.findChildren<QWidget *>().isEmpty());
        // Repeated openings would reveal controls being made again: the second would then find 14
        // labels instead of 7.
        for (int opening = 0; opening < 3; ++opening) {
            f.show();
            QCOMPARE(f.findChildren<TLabel *>().size(), 7);
            QCOMPARE(f.findChildren<TMemo *>().size(), 1);
            QCOMPARE(f.findChildren<QPushButton *>().size(), 3);
            QCOMPARE(f.size(), QSize(518, 434));
            QCOMPARE(f.windowTitle(), QStringLiteral("О программе"));
            QCOMPARE(History.size(), size_t(1));
            f.hide();
        }
    }

    void accessibility()
    {
        Game game;
        TAboutFormTestAccess a(*game.about);
        const auto iface = [](QObject *o) { return QAccessible::queryAccessibleInterface(o); };
        for (const char *link : {"Label3", "Label6"}) {
            QCOMPARE(iface(a.label(link))->role(), QAccessible::Link);
            // A screen reader must announce the address that the link shows.
            QCOMPARE(iface(a.label(link))->text(QAccessible::Name), a.label(link)->Caption());
        }
        QCOMPARE(iface(a.label("Label4"))->text(QAccessible::Name), QStringLiteral("Мудрые мысли"));
        QCOMPARE(iface(a.PrevBtn())->role(), QAccessible::Button);
        // The buttons show only "<" and ">", so their accessible names have to say in words what
        // they do.
        QCOMPARE(iface(a.PrevBtn())->text(QAccessible::Name), QStringLiteral("Предыдущая мысль"));
        QCOMPARE(iface(a.NextBtn())->text(QAccessible::Name), QStringLiteral("Следующая мысль"));
        // The button's text is "&OK"; the mnemonic mark must not reach the accessible name.
        QCOMPARE(iface(a.BitBtn1())->text(QAccessible::Name), QStringLiteral("OK"));
        QCOMPARE(iface(a.Memo1())->text(QAccessible::Name), QStringLiteral("Мудрые мысли"));
        QCOMPARE(iface(game.about.get())->text(QAccessible::Name), QStringLiteral("О программе"));
    }

    void sayingsText()
    {
        std::set<QString> distinct;
        for (const words::TWord &word : Words) {
            const QString text = word.Text();
            QVERIFY(!text.isEmpty());
            QVERIFY(text == text.trimmed());
            distinct.insert(text);
        }
        // A repeated text would make the set smaller than WordsCount.
        QCOMPARE(int(distinct.size()), WordsCount);
        const QString first = Words[0].Text();
        // The double spaces belong to the text and must survive editing; one of the two is the gap
        // checked on the next line.
        QCOMPARE(first.count(QStringLiteral("  ")), 2);
        QVERIFY(first.contains(QStringLiteral("душе твоей,  тогда")));
        QVERIFY(first.endsWith(QStringLiteral("дабы спасти тебя от пути злого")));
        const QChar enDash(0x2013);
        for (int i = 0; i < WordsCount; ++i) {
            // Exactly these five sayings use an en dash. The test runs both ways, so turning a
            // plain hyphen into a dash elsewhere, as in Words[33], fails too.
            const bool dashed = i == 3 || i == 8 || i == 10 || i == 14 || i == 18;
            QCOMPARE(Words[size_t(i)].Text().contains(enDash), dashed);
        }
        QCOMPARE(Words[3].Text(),
                 QStringLiteral("Мудрость разумного – знание пути своего, глупость же безрассудных – заблуждение."));
        QCOMPARE(Words[19].Text(), QStringLiteral("Уста мудрых распространяют знание"));
        QCOMPARE(Words[23].Text(),
                 QStringLiteral("Знание мудрого увеличивается подобно наводнению, и совет его,- как источник жизни."));
        QCOMPARE(Words[33].Text(), QStringLiteral("Мудрые наследуют славу, а глупые - бесславие."));
    }

    // First opening: one saying; "<" does nothing; ">" picks a new one;
    // stepping back and forth counts nothing.
    void historyAndCounts()
    {
        Game game(21);
        TAboutFormTestAccess a(*game.about);
        QCOMPARE(int(ShowCounters.size()), WordsCount);
        QCOMPARE(std::accumulate(ShowCounters.begin(), ShowCounters.end(), 0), 0);
        game.about->show();
        const int w1 = shown(a);
        QVERIFY(w1 >= 0);
        // History holds indices into Words in the order shown, and HistoryPointer is the position
        // of the one on screen.
        QCOMPARE(History, (std::vector<std::int32_t>{w1}));
        QCOMPARE(HistoryPointer, 0);
        QTest::mouseClick(a.PrevBtn(), Qt::LeftButton);
        QCOMPARE(shown(a), w1);
        QTest::mouseClick(a.NextBtn(), Qt::LeftButton);
        const int w2 = shown(a);
        QVERIFY(w2 != w1);
        QTest::mouseClick(a.NextBtn(), Qt::LeftButton);
        const int w3 = shown(a);
        // Taken once w1, w2 and w3 have been picked. The clicks that follow go back to w1, try
        // once more at the start, and return to w3; none of them may alter the counts.
        const auto counts = ShowCounters;
        QTest::mouseClick(a.PrevBtn(), Qt::LeftButton);
        QTest::mouseClick(a.PrevBtn(), Qt::LeftButton);
        QCOMPARE(shown(a), w1);
        QTest::mouseClick(a.PrevBtn(), Qt::LeftButton);
        QCOMPARE(shown(a), w1);
        QTest::mouseClick(a.NextBtn(), Qt::LeftButton);
        QCOMPARE(shown(a), w2);
        QTest::mouseClick(a.NextBtn(), Qt::LeftButton);
        QCOMPARE(shown(a), w3);
        QCOMPARE(ShowCounters, counts);
        // Now at the end of the history again, so ">" makes a new pick, the fourth, and the counts
        // add up to 4.
        QTest::mouseClick(a.NextBtn(), Qt::LeftButton);
        const int w4 = shown(a);
        QVERIFY(w4 != w1 && w4 != w2 && w4 != w3);
        QCOMPARE(std::accumulate(ShowCounters.begin(), ShowCounters.end(), 0), 4);
        QTest::mouseClick(a.BitBtn1(), Qt::LeftButton);
        QVERIFY(!game.about->isVisible());

        // Reopening starts a fresh history and keeps the counts.
        game.about->show();
        const int w5 = shown(a);
        QCOMPARE(History.size(), size_t(1));
        // A count of 1 means w5 was none of the four sayings shown before: the choice still
        // depends on the kept counts although the history has been cleared.
        QCOMPARE(ShowCounters[size_t(w5)], 1);
        QCOMPARE(std::accumulate(ShowCounters.begin(), ShowCounters.end(), 0), 5);
        game.about->hide();
    }

    // Over the first 34 new picks every saying comes once; after a hundred
    // openings the counts differ by at most one.
    void everySayingBeforeAnyRepeats()
    {
        for (std::uint32_t seed : {1u, 2u, 3u}) {
            Game game(seed);
            TAboutFormTestAccess a(*game.about);
            std::set<int> picked;
            game.about->show();
            picked.insert(shown(a));
            for (int i = 1; i < WordsCount; ++i) {
                // Every fifth pick comes from reopening instead of ">". As that empties History,
                // the absence of repeats has to come from ShowCounters.
                if (i % 5 == 0) {
                    game.about->hide();
                    game.about->show();
                } else {
                    QTest::mouseClick(a.NextBtn(), Qt::LeftButton);
                }
                // insert() reports false for a saying already picked, so the test stops at the
                // first repeat.
                QVERIFY(picked.insert(shown(a)).second);
            }
            QCOMPARE(int(picked.size()), WordsCount);
            game.about->hide();
            for (int i = 0; i < 100; ++i) {
                game.about->show();
                QCOMPARE(History.size(), size_t(1));
                QCOMPARE(HistoryPointer, 0);
                game.about->hide();
                const auto [lo, hi] = std::minmax_element(ShowCounters.begin(), ShowCounters.end());
                // Checked after each opening, not just at the end, so no saying may ever get two
                // ahead of another.
                QVERIFY(*hi - *lo <= 1);
            }
            // 34 first picks and 100 openings. After 102 picks each saying has been shown 3 times;
            // the other 32 picks raise as many counts to 4, and 2 x 3 + 32 x 4 = 134.
            QCOMPARE(std::accumulate(ShowCounters.begin(), ShowCounters.end(), 0), 134);
        }
    }

    // A link opens exactly its caption; one that cannot be opened changes
    // nothing.
    void links()
    {
        Game game;
        TAboutFormTestAccess a(*game.about);
        game.about->show();
        const int word = shown(a);
        // Sends https links to openUrl() above, so that the clicks are recorded and no browser
        // starts.
        QDesktopServices::setUrlHandler("https", this, "openUrl");
        opened.clear();
        QTest::mouseClick(a.label("Label3"), Qt::LeftButton);
        QTest::mouseClick(a.label("Label6"), Qt::LeftButton);
        // Removed before the checks, because a failing QCOMPARE leaves the function at once and
        // would keep the handler registered. The second half also needs it gone.
        QDesktopServices::unsetUrlHandler("https");
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened[0].toString(), a.label("Label3")->Caption());
        QCOMPARE(opened[1].toString(), a.label("Label6")->Caption());
        QVERIFY(opened[0] != opened[1]);
        for (const QUrl &url : opened) {
            QCOMPARE(url.scheme(), QStringLiteral("https"));
            QVERIFY(!url.hasQuery());
        }

        // No handler and no browser: nothing opens, nothing changes.
        const QByteArray path = qgetenv("PATH");
        QTemporaryDir empty;
        // With PATH naming only an empty directory, a program looked up by name can't be found.
        // The variable belongs to the whole process, so the saved value is put back after the
        // click.
        qputenv("PATH", empty.path().toLocal8Bit());
        // Confirms that opening really fails in this setting; otherwise the unchanged window below
        // would prove nothing.
        QVERIFY(!platform::OpenDocument(a.label("Label3")->Caption()));
        QTest::mouseClick(a.label("Label3"), Qt::LeftButton);
        qputenv("PATH", path);
        QVERIFY(game.about->isVisible());
        QCOMPARE(shown(a), word);
        QCOMPARE(History.size(), size_t(1));
        game.about->hide();
    }
};

// Supplies main(), which creates the application object and runs the private slots in the order
// declared. The moc file is included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestAbout)
#include "tst_about.moc"
