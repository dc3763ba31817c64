// Every shipped picture loads with the program's own loading code.
#include "testsupport.h"

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void itemPictures_data()
    {
        QTest::addColumn<int>("index");
        for (int n = 1; n <= ItemsInBaseCount; ++n)
            QTest::addRow("%s", qPrintable(GameObjectsBase[n].FileName)) << n;
    }

    // The big picture fits 100 high and 140 wide; the medium and small ones
    // are the same drawing at 60 % and 40 %.
    void itemPictures()
    {
        QFETCH(int, index);
        const QString dir = QStringLiteral(TRIMBOLA_SOURCE_DIR "/images/");
        QWidget owner;
        TImage image(&owner);
        image.LoadFromFile(dir + GameObjectsBase[index].FileName);
        const int series = (index - 1) / 3 * 3 + 1; // the big one of its series
        TImage big(&owner);
        big.LoadFromFile(dir + GameObjectsBase[series].FileName);
        QCOMPARE(big.PictureHeight(), 100);
        QVERIFY(big.PictureWidth() <= 140);
        const double scale = (index - series) == 0 ? 1.0 : (index - series) == 1 ? 0.6 : 0.4;
        QVERIFY(qAbs(image.PictureHeight() - qRound(100 * scale)) <= 1);
        QVERIFY(qAbs(image.PictureWidth() - big.PictureWidth() * scale) <= 1.0);
        // Transparent background: the corners are see-through.
        const QImage pixels(dir + GameObjectsBase[index].FileName);
        QVERIFY(pixels.hasAlphaChannel());
        QCOMPARE(qAlpha(pixels.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(pixels.pixel(pixels.width() - 1, 0)), 0);
        // Beside it, the same drawing for two device pixels to the logical
        // pixel: exactly twice as wide and high, named as Qt looks for it.
        QString doubleName = GameObjectsBase[index].FileName;
        doubleName.replace(QStringLiteral(".png"), QStringLiteral("@2x.png"));
        const QImage twice(dir + doubleName);
        QVERIFY2(!twice.isNull(), qPrintable(doubleName));
        QCOMPARE(twice.size(), pixels.size() * 2);
        QVERIFY(twice.hasAlphaChannel());
        QCOMPARE(qAlpha(twice.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(twice.pixel(twice.width() - 1, 0)), 0);
    }

    void feedbackPictures()
    {
        QWidget owner;
        TImage happy(&owner);
        happy.setPicture(":/feedback/happy.png");
        TImage sad(&owner);
        sad.setPicture(":/feedback/sad.png");
        QCOMPARE(QSize(happy.PictureWidth(), happy.PictureHeight()), QSize(1264, 880));
        QCOMPARE(QSize(sad.PictureWidth(), sad.PictureHeight()), QSize(1271, 999));
        for (const char *path : {":/feedback/happy.png", ":/feedback/sad.png"}) {
            const QImage image(QString::fromLatin1(path));
            QVERIFY(!image.isNull());
            QVERIFY(image.hasAlphaChannel());
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
            // Its copy at twice the size is compiled in beside it.
            const QImage twice(QString::fromLatin1(path).replace(QStringLiteral(".png"), QStringLiteral("@2x.png")));
            QVERIFY2(!twice.isNull(), path);
            QCOMPARE(twice.size(), image.size() * 2);
            QVERIFY(twice.hasAlphaChannel());
            QCOMPARE(qAlpha(twice.pixel(0, 0)), 0);
        }
    }

    void icons()
    {
        for (int size : {16, 32, 48, 64, 128, 256}) {
            const QImage icon(QStringLiteral(TRIMBOLA_SOURCE_DIR "/shell/icons/trimbola-%1.png").arg(size));
            QCOMPARE(icon.size(), QSize(size, size));
        }
    }

    void notAPictureIsRefused()
    {
        QTemporaryDir dir;
        QFile f(dir.filePath("x.png"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("\x89PNG\r\n\x1a\n but then nothing");
        f.close();
        QWidget owner;
        TImage image(&owner);
        QVERIFY_THROWS_EXCEPTION(platform::EInvalidGraphic, image.LoadFromFile(f.fileName()));
        QVERIFY(!image.HasPicture());
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
