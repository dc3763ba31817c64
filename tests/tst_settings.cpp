// The player's settings (settings/): what a file gives each setting, what a
// change writes, the Changed signal, and files that cannot be read or
// written. No window.
#include "settings.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Settings of the kinds to come, kept by the same table: a choice that is
// on without the file, and a number.
constexpr settings::TSetting<bool> OnByDefault{"Test/On", true};
constexpr settings::TSetting<int> Level{"Test/Level", 1};

// A folder of the test's own, with the settings file where the game keeps
// it.
class Home
{
public:
    QString file() const { return m_dir.filePath(QStringLiteral("trimbola/trimbola.conf")); }
    QString path() const { return m_dir.path(); }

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
    // A file where the settings folder should be: nothing can be created.
    void block() const
    {
        QFile blocker(m_dir.filePath(QStringLiteral("trimbola")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }

private:
    QTemporaryDir m_dir;
};

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void read_data()
    {
        QTest::addColumn<QByteArray>("contents"); // null for no file
        QTest::addColumn<bool>("muted");
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("level");
        QTest::newRow("no file") << QByteArray() << false << false << true << 1;
        QTest::newRow("empty file") << QByteArray("") << false << false << true << 1;
        QTest::newRow("true") << QByteArray("[Sound]\nMuted=true\n[Window]\nFullScreen=true\n")
                              << true << true << true << 1;
        QTest::newRow("false")
            << QByteArray("[Sound]\nMuted=false\n[Window]\nFullScreen=false\n[Test]\nOn=false\n")
            << false << false << false << 1;
        QTest::newRow("one of two") << QByteArray("[Window]\nFullScreen=true\n")
                                    << false << true << true << 1;
        QTest::newRow("other values")
            << QByteArray("[Sound]\nMuted=maybe\n[Window]\nFullScreen=1\n[Test]\nOn=no\nLevel=x\n")
            << false << false << true << 1;
        QTest::newRow("capitals") << QByteArray("[Sound]\nMuted=True\n[Test]\nOn=FALSE\n")
                                  << false << false << true << 1;
        QTest::newRow("empty values")
            << QByteArray("[Sound]\nMuted=\n[Window]\nFullScreen=\n[Test]\nOn=\nLevel=\n")
            << false << false << true << 1;
        QTest::newRow("a number") << QByteArray("[Test]\nLevel=5\n") << false << false << true << 5;
        QTest::newRow("other sections") << QByteArray("[Other]\nMuted=true\nFullScreen=true\n")
                                        << false << false << true << 1;
        QTest::newRow("broken syntax") << QByteArray("[Sound\nMuted=true\n\x01\x02")
                                       << false << false << true << 1;
        QTest::newRow("binary garbage") << QByteArray("\xff\xfe\x00\x01\x89PNG\r\n", 10)
                                        << false << false << true << 1;
    }

    // Each setting as the file says it plainly; anything else, no file or a
    // broken one gives its value without the file, without a message, and
    // reading leaves the file as it was.
    void read()
    {
        QFETCH(QByteArray, contents);
        QFETCH(bool, muted);
        QFETCH(bool, fullScreen);
        QFETCH(bool, on);
        QFETCH(int, level);
        Home home;
        if (!contents.isNull())
            home.write(contents);
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        settings::TSettings kept(home.file());
        QCOMPARE(kept.Get(settings::Muted), muted);
        QCOMPARE(kept.Get(settings::FullScreen), fullScreen);
        QCOMPARE(kept.Get(OnByDefault), on);
        QCOMPARE(kept.Get(Level), level);
        QCOMPARE(QFile::exists(home.file()), !contents.isNull());
        QCOMPARE(home.read(), contents.isNull() ? QByteArray() : contents);
    }

    // The file is read once, for every setting in it, when the first is
    // asked for; Reload reads it again.
    void readOnce()
    {
        Home home;
        home.write("[Sound]\nMuted=true\n");
        settings::TSettings kept(home.file());
        QVERIFY(kept.Get(settings::Muted));
        home.write("[Sound]\nMuted=false\n[Window]\nFullScreen=true\n");
        QVERIFY(kept.Get(settings::Muted));
        QVERIFY(!kept.Get(settings::FullScreen));
        kept.Reload();
        QVERIFY(!kept.Get(settings::Muted));
        QVERIFY(kept.Get(settings::FullScreen));
    }

    // A change is written at once; a second object, as the next run, reads
    // it, and so does the first after Reload.
    void changeWrittenAtOnce()
    {
        Home home;
        settings::TSettings first(home.file());
        settings::TSettings second(home.file());
        first.Set(settings::Muted, true);
        QCOMPARE(home.read(), QByteArray("[Sound]\nMuted=true\n"));
        QVERIFY(first.Get(settings::Muted));
        QVERIFY(second.Get(settings::Muted));

        first.Set(settings::FullScreen, true);
        first.Set(Level, 3);
        settings::TSettings next(home.file());
        QVERIFY(next.Get(settings::Muted));
        QVERIFY(next.Get(settings::FullScreen));
        QCOMPARE(next.Get(Level), 3);
        // The second object read before those changes.
        QVERIFY(!second.Get(settings::FullScreen));
        second.Reload();
        QVERIFY(second.Get(settings::FullScreen));
        QCOMPARE(QDir(home.path() + QStringLiteral("/trimbola")).entryList(QDir::Files),
                 QStringList{QStringLiteral("trimbola.conf")});
    }

    void sameBytesAsBefore_data()
    {
        QTest::addColumn<QByteArray>("before"); // the file before, null for none
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("no file") << QByteArray()
                                 << QByteArray("[Sound]\nMuted=false\n\n[Window]\nFullScreen=true\n");
        QTest::newRow("a file of before") << QByteArray("[Sound]\nMuted=true\n")
                                          << QByteArray("[Sound]\nMuted=false\n\n[Window]\nFullScreen=true\n");
        QTest::newRow("other keys kept")
            << QByteArray("[Other]\nName=x\n\n[Window]\nFullScreen=false\n")
            << QByteArray("[Other]\nName=x\n\n[Sound]\nMuted=false\n\n[Window]\nFullScreen=true\n");
    }

    // The file keeps its keys and the text of its values, byte for byte as
    // the game wrote them before it had a settings object (QSettings given
    // each choice as a bool), so a player's choices are read as they were.
    void sameBytesAsBefore()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        Home ours;
        Home old;
        if (!before.isNull()) {
            ours.write(before);
            old.write(before);
        }
        settings::TSettings kept(ours.file());
        const bool wasMuted = kept.Get(settings::Muted);
        kept.Set(settings::Muted, !wasMuted);
        kept.Set(settings::FullScreen, true);
        if (kept.Get(settings::Muted))
            kept.Set(settings::Muted, false);
        {
            // The writes of before, one QSettings each, in the same order.
            const auto keep = [&](const char *key, bool value) {
                QSettings file(old.file(), QSettings::IniFormat);
                file.setValue(QLatin1String(key), value);
                file.sync();
            };
            keep("Sound/Muted", !wasMuted);
            keep("Window/FullScreen", true);
            if (!wasMuted)
                keep("Sound/Muted", false);
        }
        QCOMPARE(ours.read(), after);
        QCOMPARE(ours.read(), old.read());
    }

    // Changed comes once for each setting that takes a new value, with its
    // key; setting a value it has already neither signals nor writes.
    void changedOncePerChange()
    {
        Home home;
        settings::TSettings kept(home.file());
        QSignalSpy changed(&kept, &settings::TSettings::Changed);
        kept.Set(settings::Muted, false);
        QCOMPARE(changed.count(), 0);
        QVERIFY(!QFile::exists(home.file()));

        kept.Set(settings::Muted, true);
        QCOMPARE(changed.count(), 1);
        const QString key = changed.takeFirst().at(0).toString();
        QCOMPARE(key, QStringLiteral("Sound/Muted"));
        QVERIFY(settings::Muted.Is(key));
        QVERIFY(!settings::FullScreen.Is(key));
        kept.Set(settings::Muted, true);
        QCOMPARE(changed.count(), 0);

        kept.Set(settings::FullScreen, true);
        kept.Set(settings::Muted, false);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("Window/FullScreen"));
        QCOMPARE(changed.at(1).at(0).toString(), QStringLiteral("Sound/Muted"));
        // Reading again is no change.
        kept.Reload();
        QVERIFY(kept.Get(settings::FullScreen));
        QCOMPARE(changed.count(), 2);
    }

    // A file that cannot be written: the new value holds for this run and
    // is signalled, without a message; the file keeps the old choice, so
    // the next run has it.
    void unwritableFile()
    {
        Home home;
        home.block();
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        settings::TSettings kept(home.file());
        QSignalSpy changed(&kept, &settings::TSettings::Changed);
        QVERIFY(!kept.Get(settings::Muted));
        kept.Set(settings::Muted, true);
        QVERIFY(kept.Get(settings::Muted));
        QCOMPARE(changed.count(), 1);
        QVERIFY(!QFileInfo::exists(home.file()));
        settings::TSettings next(home.file());
        QVERIFY(!next.Get(settings::Muted));
        kept.Reload();
        QVERIFY(!kept.Get(settings::Muted));
    }

    // The program's settings are the user's file in the configuration folder
    // (XDG_CONFIG_HOME), where the game has always kept them.
    void programFile()
    {
        Home home;
        const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
        QCOMPARE(settings::TSettings::UserFile(), home.file());
        home.write("[Window]\nFullScreen=true\n");
        settings::Program().Reload();
        QVERIFY(settings::Program().Get(settings::FullScreen));
        settings::Program().Set(settings::Muted, true);
        QCOMPARE(home.read(), QByteArray("[Sound]\nMuted=true\n\n[Window]\nFullScreen=true\n"));
        qputenv("XDG_CONFIG_HOME", previous);
        settings::Program().Reload();
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
