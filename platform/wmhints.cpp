#include "wmhints.h"

#ifdef _WIN32

// Windows draws no resize handles on a fixed-size window of its own accord.
namespace platform {

void DropResizeFunction(QWidget *)
{
}

} // namespace platform

#else

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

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

} // namespace platform

#endif
