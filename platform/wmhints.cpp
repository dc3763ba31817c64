#include "wmhints.h"

#include <QByteArrayView>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtEndian>

#include <xcb/xcb.h>
#define ZLIB_CONST // the packed blocks are read-only
#include <zlib.h>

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

// The _NET_WM_ICON property being written: replaced by the first piece sent,
// appended to by every later one.
struct IconProperty
{
    xcb_connection_t *connection;
    xcb_window_t window;
    xcb_atom_t atom;
    std::uint8_t mode = XCB_PROP_MODE_REPLACE;

    void send(const unsigned char *data, qsizetype bytes)
    {
        xcb_change_property(connection, mode, window, atom, XCB_ATOM_CARDINAL, 32,
                            std::uint32_t(bytes / 4), data);
        xcb_flush(connection); // before the buffer is filled again
        mode = XCB_PROP_MODE_APPEND;
    }
};

enum class BlockAppend { Appended, LeftOut, BrokenPartWay };

// Unpacks one packed block (WriteNetWmIcon) into the property a piece at a
// time. Nothing is sent before the width and height are read and agree with
// the block's length; a stream that breaks after that has left part of a
// block in the property.
BlockAppend appendBlock(IconProperty &property, QByteArrayView packed)
{
    constexpr qsizetype LengthBytes = 4;
    if (packed.size() <= LengthBytes)
        return BlockAppend::LeftOut;
    const auto length = qFromBigEndian<std::uint32_t>(packed.data());
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return BlockAppend::LeftOut;
    stream.next_in = reinterpret_cast<const Bytef *>(packed.data() + LengthBytes);
    stream.avail_in = uInt(packed.size() - LengthBytes);

    alignas(std::uint32_t) unsigned char piece[16384];
    qsizetype held = 0; // unpacked, not sent yet
    std::uint64_t sent = 0;
    bool sizeRead = false;
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = piece + held;
        stream.avail_out = uInt(sizeof piece - held);
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            break;
        held = qsizetype(sizeof piece) - stream.avail_out;
        if (!sizeRead) {
            if (held < 8 && status == Z_OK)
                continue;
            std::uint32_t size[2] = {0, 0};
            if (held >= 8)
                std::memcpy(size, piece, sizeof size);
            const std::uint64_t expected = (2 + std::uint64_t(size[0]) * size[1]) * 4;
            if (size[0] == 0 || size[1] == 0 || expected != length) {
                inflateEnd(&stream);
                return BlockAppend::LeftOut;
            }
            sizeRead = true;
        }
        // Whole 32-bit numbers go; the bytes of one cut in two wait.
        const qsizetype whole = held / 4 * 4;
        if (whole > 0) {
            property.send(piece, whole);
            sent += std::uint64_t(whole);
            std::memmove(piece, piece + whole, size_t(held - whole));
            held -= whole;
        }
    }
    inflateEnd(&stream);
    if (status == Z_STREAM_END && held == 0 && sent == length)
        return BlockAppend::Appended;
    return sizeRead ? BlockAppend::BrokenPartWay : BlockAppend::LeftOut;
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

bool WriteNetWmIcon(QWidget *window, const QList<QByteArrayView> &packedBlocks)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || !window->windowHandle())
        return false;
    const xcb_atom_t atom = internAtom(connection, "_NET_WM_ICON");
    if (atom == XCB_ATOM_NONE)
        return false;
    const auto xid = xcb_window_t(window->windowHandle()->winId());
    IconProperty property{connection, xid, atom};
    for (QByteArrayView packed : packedBlocks) {
        if (appendBlock(property, packed) == BlockAppend::BrokenPartWay) {
            xcb_delete_property(connection, xid, atom);
            xcb_flush(connection);
            return false;
        }
    }
    return property.mode == XCB_PROP_MODE_APPEND;
}

} // namespace platform
