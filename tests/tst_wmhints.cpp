// What the window manager is told about a fixed-size window: its Motif
// hints offer no resizing.
#include "wmhints.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

// HintsFunctions is tested against the first number of the hints, the Function bits against the
// second, so the two that equal 1 never meet in one word.
enum : quint32 {
    HintsFunctions = 1u << 0,
    FunctionAll = 1u << 0,
    FunctionResize = 1u << 1,
    FunctionMove = 1u << 2,
    FunctionClose = 1u << 5,
};

xcb_connection_t *connection()
{
    // On a platform other than X11 the interface is null, and so is the connection.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The window's _MOTIF_WM_HINTS: flags, functions, decorations, input mode,
// status; empty where it has none.
QList<quint32> motifHints(QWidget &window)
{
    xcb_connection_t *c = connection();
    const QByteArray name("_MOTIF_WM_HINTS");
    // xcb allocates its replies with malloc and leaves them to the caller, hence free as the
    // deleter.
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, false, quint16(name.size()), name.constData()), nullptr),
        &std::free);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, xcb_get_property(c, false, xcb_window_t(window.windowHandle()->winId()),
                                                    atom->atom, atom->atom, 0, 5),
                               nullptr),
        &std::free);
    QList<quint32> values;
    // A window without the property still gets a reply, but its format is 0, so the list stays
    // empty.
    if (!reply || reply->format != 32)
        return values;
    const auto *numbers = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    // The length is in bytes: five numbers of 32 bits give 20 / 4 = 5.
    for (int i = 0; i < xcb_get_property_value_length(reply.get()) / 4; ++i)
        values << numbers[i];
    return values;
}

} // namespace

class TestWmHints : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A skip in initTestCase skips the test functions too, so motifHints is not reached
        // without a connection.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server");
    }

    void noResizeFunction_data()
    {
        QTest::addColumn<Qt::WindowFlags>("flags");
        QTest::newRow("title and close box only")
            << (Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
        QTest::newRow("every function") << Qt::WindowFlags(Qt::Window);
    }

    // A fixed-size window's hints name its functions and leave resizing out,
    // moving and closing in.
    void noResizeFunction()
    {
        QFETCH(Qt::WindowFlags, flags);
        QWidget window;
        window.setWindowFlags(flags);
        window.setFixedSize(200, 100);
        platform::DropResizeFunction(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // This has to follow show(): until the native window exists, windowHandle() has no id to
        // ask about.
        const QList<quint32> hints = motifHints(window);
        QCOMPARE(hints.size(), 5);
        QVERIFY(hints[0] & HintsFunctions);
        const quint32 functions = hints[1];
        // With this bit set the meaning of the others turns round. Functions 1 + 2 = 3 leave out
        // resizing: allBut is true, the resize bit is set, the other two are clear. Functions 4 +
        // 32 = 36 list moving and closing: allBut is false, the resize bit is clear, the other two
        // are set. Both pass.
        const bool allBut = functions & FunctionAll; // the other bits name what is left out
        QCOMPARE(bool(functions & FunctionResize), allBut);
        QCOMPARE(bool(functions & FunctionMove), !allBut);
        QCOMPARE(bool(functions & FunctionClose), !allBut);
    }
};

QTEST_MAIN(TestWmHints)
#include "tst_wmhints.moc"
