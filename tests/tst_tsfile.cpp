// The .ts files are up to date with the sources: lupdate, run as the build
// runs it, finds no text to add and none to drop. When this fails, run
//   cmake --build build --target update_translations
// and commit the .ts files it changes.
#include "tsfile.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QStringList listOf(const char *joined)
{
    return QString::fromUtf8(joined).split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

QString describe(const TTsMessage &m)
{
    return m.Context + QStringLiteral(": ") + m.Source;
}

} // namespace

class TestTsFile : public QObject
{
    Q_OBJECT

private slots:
    void upToDate_data()
    {
        QTest::addColumn<QString>("tsFile");
        for (const QString &ts : listOf(TRIMBOLA_TS_FILES))
            QTest::newRow(qPrintable(QFileInfo(ts).fileName())) << ts;
    }

    void upToDate()
    {
        QFETCH(QString, tsFile);
        const std::optional<TTsFile> committed = ReadTsFile(tsFile);
        QVERIFY2(committed, qPrintable(tsFile));
        // Nothing left over from texts that have gone.
        for (const TTsMessage &m : committed->Messages)
            QVERIFY2(m.Type != u"obsolete" && m.Type != u"vanished", qPrintable(describe(m)));

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString fresh = dir.filePath(QFileInfo(tsFile).fileName());
        QVERIFY(QFile::copy(tsFile, fresh));
        QProcess lupdate;
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        lupdate.start(QStringLiteral(TRIMBOLA_LUPDATE),
                      listOf(TRIMBOLA_LUPDATE_OPTIONS) + listOf(TRIMBOLA_WORDS_SOURCES)
                          + QStringList{QStringLiteral("-ts"), fresh});
        QVERIFY2(lupdate.waitForFinished(60000), qPrintable(lupdate.errorString()));
        const QByteArray output = lupdate.readAll();
        QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
                 output.constData());
        const std::optional<TTsFile> updated = ReadTsFile(fresh);
        QVERIFY2(updated, output.constData());

        QCOMPARE(updated->Language, committed->Language);
        QCOMPARE(updated->SourceLanguage, committed->SourceLanguage);
        for (const TTsMessage &m : updated->Messages)
            QVERIFY2(std::find(committed->Messages.begin(), committed->Messages.end(), m)
                         != committed->Messages.end(),
                     qPrintable(QStringLiteral("new or changed: ") + describe(m)));
        for (const TTsMessage &m : committed->Messages)
            QVERIFY2(std::find(updated->Messages.begin(), updated->Messages.end(), m)
                         != updated->Messages.end(),
                     qPrintable(QStringLiteral("gone or changed: ") + describe(m)));
        QCOMPARE(updated->Messages.size(), committed->Messages.size());
    }

    // Every translation is finished: each text of a .ts file whose language
    // is not the one the texts are written in has its translation, marked
    // done in Qt Linguist. The Russian file, in the texts' own language,
    // has nothing to translate and is left as lupdate makes it.
    void finished_data() { upToDate_data(); }

    void finished()
    {
        QFETCH(QString, tsFile);
        const std::optional<TTsFile> ts = ReadTsFile(tsFile);
        QVERIFY2(ts, qPrintable(tsFile));
        if (ts->Language == ts->SourceLanguage)
            QSKIP("the texts' own language");
        QVERIFY(!ts->Messages.empty());
        for (const TTsMessage &m : ts->Messages) {
            QVERIFY2(m.Type.isEmpty(), qPrintable(m.Type + QStringLiteral(": ") + describe(m)));
            QVERIFY2(!m.Translation.isEmpty(), qPrintable(QStringLiteral("empty: ") + describe(m)));
        }
    }

    // Every file lists a translation: the English one is there.
    void englishListed()
    {
        const QStringList files = listOf(TRIMBOLA_TS_FILES);
        QVERIFY(std::any_of(files.begin(), files.end(),
                            [](const QString &f) { return f.endsWith(u"/trimbola_en.ts"); }));
    }
};

QTEST_GUILESS_MAIN(TestTsFile)
#include "tst_tsfile.moc"
