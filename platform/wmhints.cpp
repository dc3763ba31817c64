#include "wmhints.h"

#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace platform {

namespace {

// The Motif window manager hints, as window managers read them.
struct MotifWmHints
{
    std::uint32_t flags;
    std::uint32_t functions;
    std::uint32_t decorations;
    std::int32_t inputMode;
    std::uint32_t status;
};
enum : std::uint32_t {
    HintsFunctions = 1u << 0,
    HintsDecorations = 1u << 1,
    FunctionAll = 1u << 0,
    FunctionResize = 1u << 1,
    DecorationAll = 1u << 0,
    DecorationResizeHandles = 1u << 2,
};

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    const auto cookie = xcb_intern_atom(connection, false, std::uint16_t(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

void rewriteHints(xcb_connection_t *connection, xcb_window_t window)
{
    const xcb_atom_t atom = internAtom(connection, "_MOTIF_WM_HINTS");
    if (atom == XCB_ATOM_NONE)
        return;
    MotifWmHints hints{HintsFunctions, FunctionAll, DecorationAll, 0, 0};
    const auto cookie = xcb_get_property(connection, false, window, atom, atom, 0, 5);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) >= int(sizeof hints))
        std::memcpy(&hints, xcb_get_property_value(reply.get()), sizeof hints);

    // With the "all" bit set the other bits name what is left out.
    if (!(hints.flags & HintsFunctions)) {
        hints.flags |= HintsFunctions;
        hints.functions = FunctionAll | FunctionResize;
    } else if (hints.functions & FunctionAll) {
        hints.functions |= FunctionResize;
    } else {
        hints.functions &= ~FunctionResize;
    }
    if (hints.flags & HintsDecorations) {
        if (hints.decorations & DecorationAll)
            hints.decorations |= DecorationResizeHandles;
        else
            hints.decorations &= ~DecorationResizeHandles;
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom, atom, 32, 5, &hints);
    xcb_flush(connection);
}

xcb_connection_t *x11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Qt writes the hints when it creates the native window; the new ones go in
// when the window is about to be mapped, before the window manager reads them.
class HintsOnShow : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *widget = static_cast<QWidget *>(watched);
            xcb_connection_t *connection = x11Connection();
            if (connection && widget->windowHandle())
                rewriteHints(connection, xcb_window_t(widget->windowHandle()->winId()));
        }
        return false;
    }
};

} // namespace

void DropResizeFunction(QWidget *window)
{
    window->installEventFilter(new HintsOnShow(window));
}

bool WriteNetWmIcon(QWidget *window, const QStringList &pngFiles)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || !window->windowHandle())
        return false;
    const xcb_atom_t atom = internAtom(connection, "_NET_WM_ICON");
    if (atom == XCB_ATOM_NONE)
        return false;
    const auto xid = xcb_window_t(window->windowHandle()->winId());
    // The property holds width, height and width * height ARGB pixels per
    // size. One size at a time is decoded and appended, so that only one is
    // ever held.
    std::uint8_t mode = XCB_PROP_MODE_REPLACE;
    for (const QString &file : pngFiles) {
        QImageReader reader(file);
        const QSize size = reader.size();
        if (size.isEmpty())
            continue;
        std::vector<std::uint32_t> data(2 + size_t(size.width()) * size_t(size.height()));
        data[0] = std::uint32_t(size.width());
        data[1] = std::uint32_t(size.height());
        uchar *pixels = reinterpret_cast<uchar *>(&data[2]);
        // The PNG reader fills an image of the right size and format in place.
        QImage image(pixels, size.width(), size.height(), size.width() * 4, QImage::Format_ARGB32);
        if (!reader.read(&image))
            continue;
        if (image.constBits() != pixels) {
            const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < size.height(); ++y)
                std::memcpy(pixels + y * size.width() * 4, argb.constScanLine(y), size_t(size.width()) * 4);
        }
        xcb_change_property(connection, mode, xid, atom, XCB_ATOM_CARDINAL, 32,
                            std::uint32_t(data.size()), data.data());
        xcb_flush(connection); // before the data goes
        mode = XCB_PROP_MODE_APPEND;
    }
    return mode == XCB_PROP_MODE_APPEND;
}

} // namespace platform
