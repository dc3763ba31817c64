// The window's icon as X11 carries it: packed blocks unpacked piece by piece
// into _NET_WM_ICON, all of them or none.
#include "wmhints.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

using Numbers = QList<quint32>;

// One size's part of the property, as numbers and as a block.
Numbers part(quint32 width, quint32 height, quint32 seed)
{
    Numbers numbers{width, height};
    QRandomGenerator random(seed);
    for (quint32 i = 0; i < width * height; ++i)
        numbers << random.generate();
    return numbers;
}

QByteArray bytes(const Numbers &numbers)
{
    return QByteArray(reinterpret_cast<const char *>(numbers.constData()),
                      numbers.size() * qsizetype(sizeof(quint32)));
}

QByteArray packed(const Numbers &numbers)
{
    return qCompress(bytes(numbers), 9);
}

xcb_connection_t *connection()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The window's _NET_WM_ICON; empty where it has none.
Numbers netWmIcon(QWidget &window)
{
    xcb_connection_t *c = connection();
    const QByteArray name("_NET_WM_ICON");
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, false, quint16(name.size()), name.constData()), nullptr),
        &std::free);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, xcb_get_property(c, false, xcb_window_t(window.windowHandle()->winId()),
                                                    atom->atom, XCB_ATOM_CARDINAL, 0, 1 << 24),
                               nullptr),
        &std::free);
    Numbers numbers;
    if (!reply || reply->format != 32)
        return numbers;
    const auto *values = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    for (int i = 0; i < xcb_get_property_value_length(reply.get()) / 4; ++i)
        numbers << values[i];
    return numbers;
}

} // namespace

class TestWmHints : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server");
    }

    void icon_data()
    {
        const Numbers two = part(2, 2, 1);
        const Numbers large = part(96, 96, 2); // unpacked in more than one piece
        const Numbers one = part(1, 1, 3);
        const Numbers old = part(4, 4, 5);
        QByteArray cut = packed(large);
        cut.chop(cut.size() / 4);
        const auto wrongSum = [](QByteArray block) {
            block[block.size() - 1] = char(block.at(block.size() - 1) ^ 0xff);
            return block;
        };
        Numbers tooShort = part(3, 3, 4);
        tooShort.resize(two.size()); // says 3 x 3, as long as 2 x 2

        QTest::addColumn<QList<QByteArray>>("blocks");
        QTest::addColumn<Numbers>("property"); // empty: none; the one before: left
        QTest::addColumn<bool>("written");
        QTest::newRow("every size, in order")
            << QList<QByteArray>{packed(two), packed(large), packed(one)} << two + large + one << true;
        QTest::newRow("size not as long as the block")
            << QList<QByteArray>{packed(two), packed(tooShort), packed(one)} << two + one << true;
        QTest::newRow("not a packed block")
            << QList<QByteArray>{QByteArray(), QByteArray("abc"), QByteArray(40, 'x'), packed(one)} << one << true;
        QTest::newRow("only blocks left out") << QList<QByteArray>{packed(tooShort)} << old << false;
        QTest::newRow("cut part way")
            << QList<QByteArray>{packed(two), cut, packed(one)} << Numbers() << false;
        QTest::newRow("checksum wrong, found before a piece went")
            << QList<QByteArray>{packed(one), wrongSum(packed(two))} << one << true;
        QTest::newRow("checksum wrong, found after a piece went")
            << QList<QByteArray>{packed(one), wrongSum(packed(large))} << Numbers() << false;
    }

    // Every block that unpacks goes in whole and in order; one broken after
    // its first piece was sent leaves no icon at all rather than a torn one.
    void icon()
    {
        QFETCH(QList<QByteArray>, blocks);
        QFETCH(Numbers, property);
        QFETCH(bool, written);
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // An icon the window had before is replaced.
        const Numbers old = part(4, 4, 5);
        QVERIFY(platform::WriteNetWmIcon(&window, {packed(old)}));
        QCOMPARE(netWmIcon(window), old);

        const QList<QByteArrayView> views(blocks.cbegin(), blocks.cend());
        QCOMPARE(platform::WriteNetWmIcon(&window, views), written);
        QCOMPARE(netWmIcon(window), property);
    }
};

QTEST_MAIN(TestWmHints)
#include "tst_wmhints.moc"
