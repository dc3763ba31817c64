/*
 * xclose WINDOW_ID
 *
 * Asks an X11 window to close itself the way a window manager does: sends it
 * a WM_PROTOCOLS ClientMessage carrying WM_DELETE_WINDOW. WINDOW_ID may be
 * decimal or hexadecimal (0x...), as printed by xdotool or xwininfo.
 * Exits 0 once the message has reached the X server, 1 on any failure,
 * 2 on bad usage.
 */
#include <X11/Xlib.h>
#include <X11/Xatom.h>

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int failed;

static int on_error(Display *display, XErrorEvent *event)
{
    char text[256];
    XGetErrorText(display, event->error_code, text, sizeof text);
    fprintf(stderr, "xclose: X error: %s (request %d)\n", text, event->request_code);
    failed = 1;
    return 0;
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: xclose WINDOW_ID\n");
        return 2;
    }

    char *end = NULL;
    errno = 0;
    unsigned long id = strtoul(argv[1], &end, 0);
    if (errno != 0 || end == argv[1] || *end != '\0' || id == 0) {
        fprintf(stderr, "xclose: not a window id: %s\n", argv[1]);
        return 2;
    }

    Display *display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "xclose: cannot open display %s\n", XDisplayName(NULL));
        return 1;
    }
    XSetErrorHandler(on_error);

    Window window = (Window)id;
    Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);

    /* Fails with BadWindow (reported through on_error) if the window is gone. */
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || failed) {
        fprintf(stderr, "xclose: no such window: %s\n", argv[1]);
        XCloseDisplay(display);
        return 1;
    }

    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)deleteWindow;
    event.xclient.data.l[1] = CurrentTime;

    Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);

    if (!sent || failed) {
        fprintf(stderr, "xclose: could not send WM_DELETE_WINDOW to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
