// Pictures on fine screens: where the screen has two device pixels to the
// logical pixel, a picture control shows the copy at twice the size kept
// beside the picture (<name>@2x.png) at the picture's own logical size, and
// falls back silently to the picture itself when the copy is missing or
// cannot be used. At one device pixel to the logical pixel the picture is
// shown exactly as stored. The same program runs twice: as tst_finepictures
// at ratio 1 and as tst_finepictures_2x with QT_SCALE_FACTOR=2.
#include "testsupport.h"

#include "programicon.h"

#include <QPainter>

namespace {

// A picture whose every pixel differs from its neighbours; `seed` tells two
// pictures of the same size apart.
QImage pattern(QSize size, int seed)
{
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((37 * x + 11 * seed) % 256, (53 * y + 90 * seed) % 256,
                                      (29 * (x + y) + 150 * seed) % 256));
    return image;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QImage argb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// What the control shows, as device pixels: the parent's background with the
// picture drawn on it.
QImage shown(QWidget &parent, TImage &image)
{
    QPixmap pixmap = parent.grab(image.BoundsRect());
    return argb(pixmap.toImage());
}

// `picture` (with its own device pixel ratio) drawn as the control draws it
// into `logical` on a white ground, at the ratio `ratio`.
QImage drawn(const QImage &picture, QSize logical, qreal ratio)
{
    QImage canvas(logical * ratio, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPixmap pixmap = QPixmap::fromImage(picture);
    if (pixmap.deviceIndependentSize().toSize() == logical)
        painter.drawPixmap(QPoint(0, 0), pixmap);
    else
        painter.drawPixmap(QRect(QPoint(0, 0), logical), pixmap);
    painter.end();
    canvas.setDevicePixelRatio(1.0);
    return canvas;
}

// A white parent on screen for the controls.
struct Ground
{
    Ground()
    {
        widget.setAutoFillBackground(true);
        QPalette p = widget.palette();
        p.setColor(QPalette::Window, Qt::white);
        widget.setPalette(p);
        widget.resize(600, 420);
        widget.show();
    }
    QWidget widget;
};

} // namespace

class TestFinePictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qInfo("device pixel ratio %g", qApp->devicePixelRatio());
        QVERIFY(qApp->devicePixelRatio() == 1.0 || qApp->devicePixelRatio() == 2.0);
    }

    void pictureForTheScreen_data()
    {
        QTest::addColumn<QString>("copy");     // what lies beside the picture as <name>@2x.png
        QTest::addColumn<bool>("lazy");       // setPicture rather than LoadFromFile
        QTest::addColumn<bool>("finerShown"); // at ratio 2, the copy is what is drawn
        const struct {
            const char *name;
            bool finer;
        } copies[] = {
            {"none", false},         // no copy
            {"twice", true},         // the copy, twice as wide and high
            {"corrupt", false},      // a PNG header and then nothing
            {"text", false},         // not a picture at all
            {"wrong size", false},   // a picture, but not twice the size
            {"empty", false},        // a file of no bytes
        };
        for (const auto &c : copies) {
            for (bool lazy : {false, true}) {
                QTest::addRow("%s, %s", c.name, lazy ? "setPicture" : "LoadFromFile")
                    << QString::fromLatin1(c.name) << lazy << c.finer;
            }
        }
    }

    void pictureForTheScreen()
    {
        QFETCH(QString, copy);
        QFETCH(bool, lazy);
        QFETCH(bool, finerShown);
        QTemporaryDir dir;
        const QSize size(7, 5);
        const QImage single = pattern(size, 1);
        const QImage twice = pattern(size * 2, 2);
        const QString path = dir.filePath(QStringLiteral("pic.png"));
        const QString copyPath = dir.filePath(QStringLiteral("pic@2x.png"));
        QVERIFY(single.save(path));
        if (copy == QLatin1String("twice"))
            QVERIFY(twice.save(copyPath));
        else if (copy == QLatin1String("corrupt"))
            writeFile(copyPath, QByteArray("\x89PNG\r\n\x1a\n but then nothing"));
        else if (copy == QLatin1String("text"))
            writeFile(copyPath, QByteArray("a note, not a picture\n"));
        else if (copy == QLatin1String("wrong size"))
            QVERIFY(pattern(QSize(13, 10), 3).save(copyPath));
        else if (copy == QLatin1String("empty"))
            writeFile(copyPath, QByteArray());

        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        BoxCatcher boxes;
        Ground ground;
        TImage image(&ground.widget);
        image.SetPosition(10, 20);
        if (lazy) {
            image.setPicture(path);
        } else {
            try {
                image.LoadFromFile(path);
            } catch (const std::exception &e) {
                QFAIL(e.what());
            }
        }
        image.SetWidth(image.PictureWidth());
        image.SetHeight(image.PictureHeight());
        image.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ground.widget));

        // The picture keeps its own size, whichever file is drawn.
        QCOMPARE(QSize(image.PictureWidth(), image.PictureHeight()), size);
        QCOMPARE(image.DisplayRect(), QRect(QPoint(0, 0), size));
        const qreal ratio = image.devicePixelRatioF();
        const QImage grabbed = shown(ground.widget, image);
        QCOMPARE(grabbed.size(), size * ratio);
        if (ratio == 1.0) {
            QVERIFY(grabbed == argb(single)); // exactly the stored pixels
        } else if (finerShown) {
            QVERIFY(grabbed == argb(twice)); // exactly the copy's pixels
        } else {
            QVERIFY(grabbed == drawn(single, size, ratio)); // the picture, enlarged
            QVERIFY(grabbed != argb(twice));
        }
        QVERIFY(boxes.messages.isEmpty() && boxes.errors.isEmpty());
    }

    // A picture that cannot be decoded is refused as before, however good
    // its copy at twice the size.
    void badPictureIsRefusedWhateverItsCopy_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("corrupt") << QByteArray("\x89PNG\r\n\x1a\n but then nothing");
        QTest::addRow("text") << QByteArray("a note, not a picture\n");
        QTest::addRow("empty") << QByteArray();
    }

    void badPictureIsRefusedWhateverItsCopy()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pic.png"));
        writeFile(path, bytes);
        QVERIFY(pattern(QSize(14, 10), 2).save(dir.filePath(QStringLiteral("pic@2x.png"))));
        Ground ground;
        TImage image(&ground.widget);
        try {
            image.LoadFromFile(path);
            QFAIL("no exception");
        } catch (const platform::EInvalidGraphic &e) {
            const QString message = QString::fromUtf8(e.what());
            QVERIFY2(message.startsWith(QStringLiteral("Не удалось загрузить картинку \"%1\": ").arg(path)),
                     qPrintable(message));
        }
        QVERIFY(!image.HasPicture());
    }

    // The shipped pictures as the game shows them: the item pictures
    // stretched to their own size, the feedback pictures shrunk into the
    // feedback's place from the top-left corner; at ratio 2 from their copies.
    void shippedPictures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("lazy");
        QTest::addColumn<QSize>("box"); // the control's size; empty: the picture's own
        for (int n = 1; n <= ItemsInBaseCount; ++n) {
            QTest::addRow("%s", qPrintable(GameObjectsBase[n].FileName))
                << QStringLiteral(TRIMBOLA_SOURCE_DIR "/images/") + GameObjectsBase[n].FileName
                << false << QSize();
        }
        QTest::addRow("happy") << QStringLiteral(":/feedback/happy.png") << true << QSize(536, 380);
        QTest::addRow("sad") << QStringLiteral(":/feedback/sad.png") << true << QSize(536, 380);
    }

    void shippedPictures()
    {
        QFETCH(QString, path);
        QFETCH(bool, lazy);
        QFETCH(QSize, box);
        Ground ground;
        TImage image(&ground.widget);
        image.SetPosition(0, 0);
        if (lazy) {
            image.setPicture(path);
            image.setProportional(true);
        } else {
            image.LoadFromFile(path);
            image.setStretch(true);
        }
        const QSize size(image.PictureWidth(), image.PictureHeight());
        QCOMPARE(size, QImage(path).size());
        image.resize(box.isEmpty() ? size : box);
        image.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ground.widget));
        const qreal ratio = image.devicePixelRatioF();
        QString file = path;
        if (ratio > 1.0)
            file.replace(QStringLiteral(".png"), QStringLiteral("@2x.png"));
        const QImage stored(file);
        QVERIFY2(!stored.isNull(), qPrintable(file));
        QCOMPARE(stored.size(), size * ratio);
        const QRect target = image.DisplayRect();
        QImage grabbed = shown(ground.widget, image).copy(QRect(target.topLeft() * ratio,
                                                               target.size() * ratio));
        QVERIFY(grabbed == drawn(stored, target.size(), ratio));
    }

    // Drawn onto an opaque surface, as a window's on X11 is, at any place,
    // an item picture shows exactly the pixels of a smoothed drawing: the
    // control smooths only what is not drawn one to one.
    void picturesOnOpaqueSurface_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QPoint>("place");
        const QString files[] = {QStringLiteral("banana_100.png"), QStringLiteral("frog_100_green.png"),
                                 QStringLiteral("cat_40_black.png")};
        for (const QString &file : files) {
            QTest::addRow("%s at 0,0", qPrintable(file)) << file << QPoint(0, 0);
            QTest::addRow("%s at 13,7", qPrintable(file)) << file << QPoint(13, 7);
        }
    }

    void picturesOnOpaqueSurface()
    {
        QFETCH(QString, file);
        QFETCH(QPoint, place);
        const QString path = QStringLiteral(TRIMBOLA_SOURCE_DIR "/images/") + file;
        Ground ground;
        TImage image(&ground.widget);
        image.LoadFromFile(path);
        image.setStretch(true);
        image.SetPosition(place.x(), place.y());
        const QSize size(image.PictureWidth(), image.PictureHeight());
        image.resize(size);
        image.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ground.widget));
        const qreal ratio = image.devicePixelRatioF();
        const QRect box(place, size + QSize(20, 20));

        QImage rendered(box.size() * ratio, QImage::Format_RGB32);
        rendered.setDevicePixelRatio(ratio);
        ground.widget.render(&rendered, QPoint(), QRegion(box));

        QImage expected(box.size() * ratio, QImage::Format_RGB32);
        expected.setDevicePixelRatio(ratio);
        expected.fill(Qt::white);
        {
            QString stored = path;
            if (ratio > 1.0)
                stored.replace(QStringLiteral(".png"), QStringLiteral("@2x.png"));
            QImage picture(stored);
            QVERIFY2(!picture.isNull(), qPrintable(stored));
            picture.setDevicePixelRatio(ratio);
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawPixmap(QPoint(0, 0), QPixmap::fromImage(picture));
        }
        rendered.setDevicePixelRatio(1.0);
        expected.setDevicePixelRatio(1.0);
        QVERIFY(rendered == expected);
    }

    // The program's icon painted on a device with two pixels to the logical
    // pixel is the PNG for its device pixels, not the one for its logical
    // size enlarged; on a device with one, the PNG of its size.
    void iconPaintedForTheDevice_data()
    {
        QTest::addColumn<int>("logical");
        QTest::addColumn<qreal>("ratio");
        for (int size : {16, 32, 64, 128}) {
            QTest::addRow("%d at 1", size) << size << 1.0;
            QTest::addRow("%d at 2", size) << size << 2.0;
        }
    }

    void iconPaintedForTheDevice()
    {
        QFETCH(int, logical);
        QFETCH(qreal, ratio);
        const int pixels = qRound(logical * ratio);
        QImage canvas(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        canvas.setDevicePixelRatio(ratio);
        QPainter painter(&canvas);
        ProgramIcon().paint(&painter, QRect(0, 0, logical, logical));
        painter.end();
        canvas.setDevicePixelRatio(1.0);
        const QImage file(QStringLiteral(TRIMBOLA_SOURCE_DIR "/shell/icons/trimbola-%1.png").arg(pixels));
        QVERIFY(canvas == argb(file));
    }
};

QTEST_MAIN(TestFinePictures)
#include "tst_finepictures.moc"
