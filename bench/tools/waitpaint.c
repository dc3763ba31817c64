/*
 * waitpaint [options] -- PROGRAM [ARGS...]
 *
 * Starts PROGRAM itself (fork + exec, in the current working directory) and
 * measures, with CLOCK_MONOTONIC from just before the fork:
 *
 *   map_ns    until the program's first top-level window is mapped;
 *   paint_ns  until that window's pixels are no longer all one colour.
 *
 * The window is found by MapNotify on the root window (its _NET_WM_PID must
 * be the program's pid). Painting is noticed without busy polling: the
 * window is watched with the DAMAGE extension, and after every damage report
 * its contents are read back (XShmGetImage through shared memory, so that the
 * check hardly delays the X server; XGetImage where MIT-SHM is missing) and
 * checked for a second colour.
 * The X server must give a new window a uniform background: Qt creates its
 * windows with background None, so run Xvfb with -br (black root), as the
 * bench scripts do.
 *
 * Right after the first paint it reads VmHWM (peak resident set) and VmRSS
 * from /proc/PID/status. Then, optionally, it runs a command (--then) with
 * WP_PID and WP_WINDOW in its environment, then asks the window to close the
 * way a window manager does (WM_DELETE_WINDOW, sent by the program given with
 * --xclose, or by itself), and waits for the program to exit.
 *
 * Prints one line of key=value pairs on standard output:
 *   map_ns= paint_ns= vmhwm_kb= vmrss_kb= cpu_ms= minflt= majflt= close_ns= exit= window=
 * (cpu_ms, minflt and majflt: the program's CPU time and page faults until
 * the first paint, from /proc/PID/stat)
 * Exits 0 when the program painted and then exited with status 0, 1 when
 * anything failed, 2 on bad usage.
 *
 * Options:
 *   --timeout SECONDS   give up on any wait after this long (default 30)
 *   --xclose PATH       closes the window with "PATH WINDOW_ID"
 *   --then COMMAND      run "sh -c COMMAND" after the first paint
 *   --no-close          do not close the window; kill the program at the end
 */
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static int x_error_seen;

static int on_x_error(Display *display, XErrorEvent *event)
{
    (void)display;
    (void)event;
    x_error_seen = 1; /* e.g. BadMatch while the window is not yet viewable */
    return 0;
}

static int64_t now_ns(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (int64_t)ts.tv_sec * 1000000000 + ts.tv_nsec;
}

static void die(const char *message)
{
    fprintf(stderr, "waitpaint: %s\n", message);
    exit(1);
}

/* The program's status while it runs: -1 running, else the waitpid status. */
static pid_t child = -1;
static int child_status = -1;

static int child_running(void)
{
    if (child_status != -1)
        return 0;
    int status;
    pid_t r = waitpid(child, &status, WNOHANG);
    if (r == child) {
        child_status = status;
        return 0;
    }
    return 1;
}

static long window_pid(Display *display, Window window)
{
    Atom netWmPid = XInternAtom(display, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char *data = NULL;
    long pid = -1;
    if (XGetWindowProperty(display, window, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format,
                           &items, &after, &data)
            == Success
        && data && items == 1 && format == 32)
        pid = (long)*(unsigned long *)data;
    if (data)
        XFree(data);
    return pid;
}

/* Reading a window back: through shared memory where the server can. */
static XImage *shm_image;
static XShmSegmentInfo shm_info;

static void shm_release(Display *display)
{
    if (!shm_image)
        return;
    XShmDetach(display, &shm_info);
    XDestroyImage(shm_image);
    shmdt(shm_info.shmaddr);
    shm_image = NULL;
}

static void shm_prepare(Display *display, const XWindowAttributes *attributes)
{
    if (!XShmQueryExtension(display))
        return;
    shm_image = XShmCreateImage(display, attributes->visual, (unsigned)attributes->depth, ZPixmap,
                                NULL, &shm_info, (unsigned)attributes->width,
                                (unsigned)attributes->height);
    if (!shm_image)
        return;
    shm_info.shmid = shmget(IPC_PRIVATE, (size_t)shm_image->bytes_per_line * shm_image->height,
                            IPC_CREAT | 0600);
    if (shm_info.shmid < 0) {
        XDestroyImage(shm_image);
        shm_image = NULL;
        return;
    }
    shm_info.shmaddr = shm_image->data = shmat(shm_info.shmid, NULL, 0);
    shm_info.readOnly = False;
    x_error_seen = 0;
    XShmAttach(display, &shm_info);
    XSync(display, False);
    shmctl(shm_info.shmid, IPC_RMID, NULL); /* freed once both sides detach */
    if (x_error_seen) {
        XDestroyImage(shm_image);
        shmdt(shm_info.shmaddr);
        shm_image = NULL;
    }
}

/* 1 when the image holds more than one colour. */
static int image_has_two_colours(XImage *image)
{
    if (image->bits_per_pixel == 32) {
        const uint32_t mask = (uint32_t)(image->red_mask | image->green_mask | image->blue_mask);
        const uint32_t first = *(const uint32_t *)image->data & mask;
        for (int y = 0; y < image->height; ++y) {
            const uint32_t *row = (const uint32_t *)(image->data + (size_t)y * image->bytes_per_line);
            for (int x = 0; x < image->width; ++x) {
                if ((row[x] & mask) != first)
                    return 1;
            }
        }
        return 0;
    }
    const unsigned long first = XGetPixel(image, 0, 0);
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            if (XGetPixel(image, x, y) != first)
                return 1;
        }
    }
    return 0;
}

/* 1 when the window's pixels hold more than one colour, 0 when uniform,
 * -1 when they cannot be read now. */
static int window_painted(Display *display, Window window)
{
    XWindowAttributes attributes;
    x_error_seen = 0;
    if (!XGetWindowAttributes(display, window, &attributes) || x_error_seen)
        return -1;
    if (attributes.map_state != IsViewable)
        return -1;
    if (shm_image && (shm_image->width != attributes.width || shm_image->height != attributes.height))
        shm_release(display);
    if (!shm_image)
        shm_prepare(display, &attributes);
    if (shm_image) {
        x_error_seen = 0;
        const Bool ok = XShmGetImage(display, window, shm_image, 0, 0, AllPlanes);
        XSync(display, False);
        if (!ok || x_error_seen)
            return -1;
        return image_has_two_colours(shm_image);
    }
    XImage *image = XGetImage(display, window, 0, 0, (unsigned)attributes.width,
                              (unsigned)attributes.height, AllPlanes, ZPixmap);
    XSync(display, False);
    if (!image || x_error_seen) {
        if (image)
            XDestroyImage(image);
        return -1;
    }
    const int painted = image_has_two_colours(image);
    XDestroyImage(image);
    return painted;
}

static long status_field_kb(pid_t pid, const char *field)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE *file = fopen(path, "r");
    if (!file)
        return -1;
    char line[256];
    long value = -1;
    const size_t length = strlen(field);
    while (fgets(line, sizeof line, file)) {
        if (strncmp(line, field, length) == 0 && line[length] == ':') {
            value = strtol(line + length + 1, NULL, 10);
            break;
        }
    }
    fclose(file);
    return value;
}

/* CPU time (utime + stime) in milliseconds and minor and major page faults
 * of a process so far, from /proc/PID/stat. */
static void stat_cpu(pid_t pid, long *cpu_ms, long *minflt, long *majflt)
{
    *cpu_ms = *minflt = *majflt = -1;
    char path[64], buffer[2048];
    snprintf(path, sizeof path, "/proc/%d/stat", (int)pid);
    FILE *file = fopen(path, "r");
    if (!file)
        return;
    const size_t n = fread(buffer, 1, sizeof buffer - 1, file);
    fclose(file);
    buffer[n] = '\0';
    const char *rest = strrchr(buffer, ')');
    if (!rest)
        return;
    /* Fields from the state (field 3) on: minflt is 10, majflt 12,
     * utime 14, stime 15. */
    unsigned long long v[13] = {0};
    char state;
    if (sscanf(rest + 2, "%c %llu %llu %llu %llu %llu %llu %llu %llu %llu %llu %llu %llu", &state,
               &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11])
        != 13)
        return;
    const long hz = sysconf(_SC_CLK_TCK);
    *minflt = (long)v[6];
    *majflt = (long)v[8];
    *cpu_ms = (long)((v[10] + v[11]) * 1000 / (unsigned long long)hz);
}

static int run_and_wait(char *const argv[], char *const extra_env[])
{
    pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        for (int i = 0; extra_env && extra_env[i]; ++i)
            putenv(extra_env[i]);
        execvp(argv[0], argv);
        _exit(127);
    }
    int status;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

static void send_delete_window(Display *display, Window window)
{
    Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)deleteWindow;
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}

static void usage(void)
{
    fprintf(stderr, "usage: waitpaint [--timeout S] [--xclose PATH] [--then COMMAND] [--no-close]"
                    " -- PROGRAM [ARGS...]\n");
    exit(2);
}

int main(int argc, char **argv)
{
    double timeout_s = 30;
    const char *xclose = NULL;
    const char *then = NULL;
    int close_window = 1;
    int i = 1;
    for (; i < argc; ++i) {
        if (strcmp(argv[i], "--") == 0) {
            ++i;
            break;
        } else if (strcmp(argv[i], "--timeout") == 0 && i + 1 < argc) {
            timeout_s = atof(argv[++i]);
        } else if (strcmp(argv[i], "--xclose") == 0 && i + 1 < argc) {
            xclose = argv[++i];
        } else if (strcmp(argv[i], "--then") == 0 && i + 1 < argc) {
            then = argv[++i];
        } else if (strcmp(argv[i], "--no-close") == 0) {
            close_window = 0;
        } else {
            usage();
        }
    }
    if (i >= argc)
        usage();
    char **program = argv + i;
    const int64_t timeout_ns = (int64_t)(timeout_s * 1e9);

    Display *display = XOpenDisplay(NULL);
    if (!display)
        die("cannot open the display");
    XSetErrorHandler(on_x_error);
    int damage_event, damage_error;
    if (!XDamageQueryExtension(display, &damage_event, &damage_error))
        die("the X server has no DAMAGE extension");
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    const int xfd = ConnectionNumber(display);
    fcntl(xfd, F_SETFD, FD_CLOEXEC);

    /* A pipe closed by a successful exec tells a failed exec apart. */
    int exec_pipe[2];
    if (pipe2(exec_pipe, O_CLOEXEC) != 0)
        die("pipe failed");

    const int64_t t0 = now_ns();
    child = fork();
    if (child < 0)
        die("fork failed");
    if (child == 0) {
        close(exec_pipe[0]);
        execvp(program[0], program);
        const int error = errno;
        if (write(exec_pipe[1], &error, sizeof error) < 0) {
        }
        _exit(127);
    }
    close(exec_pipe[1]);
    int exec_error = 0;
    if (read(exec_pipe[0], &exec_error, sizeof exec_error) == (ssize_t)sizeof exec_error) {
        fprintf(stderr, "waitpaint: cannot run %s: %s\n", program[0], strerror(exec_error));
        return 1;
    }
    close(exec_pipe[0]);

    Window window = None;
    Damage damage = None;
    int64_t map_ns = -1, paint_ns = -1;
    const char *failure = NULL;

    while (paint_ns < 0) {
        if (now_ns() - t0 > timeout_ns) {
            failure = window == None ? "no window was mapped in time" : "the window was not painted in time";
            break;
        }
        if (!child_running()) {
            failure = "the program ended before it painted";
            break;
        }
        if (XPending(display) == 0) {
            struct pollfd pfd = {xfd, POLLIN, 0};
            poll(&pfd, 1, 10); /* also notices the program's end within 10 ms */
            if (XPending(display) == 0)
                continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && window == None && event.xmap.event == root
            && !event.xmap.override_redirect) {
            const long pid = window_pid(display, event.xmap.window);
            if (pid != -1 && pid != (long)child)
                continue;
            window = event.xmap.window;
            map_ns = now_ns() - t0;
            damage = XDamageCreate(display, window, XDamageReportNonEmpty);
            XSync(display, False);
            /* Painting may have happened before the damage object existed. */
            if (window_painted(display, window) == 1)
                paint_ns = now_ns() - t0;
        } else if (window != None && event.type == damage_event + XDamageNotify) {
            XDamageSubtract(display, damage, None, None);
            if (window_painted(display, window) == 1)
                paint_ns = now_ns() - t0;
        }
    }

    long vmhwm = -1, vmrss = -1, cpu_ms = -1, minflt = -1, majflt = -1;
    if (paint_ns >= 0) {
        vmhwm = status_field_kb(child, "VmHWM");
        vmrss = status_field_kb(child, "VmRSS");
        stat_cpu(child, &cpu_ms, &minflt, &majflt);
    }
    if (damage != None)
        XDamageDestroy(display, damage);
    shm_release(display);
    XSync(display, False);

    if (paint_ns >= 0 && then) {
        char pid_env[64], window_env[64];
        snprintf(pid_env, sizeof pid_env, "WP_PID=%d", (int)child);
        snprintf(window_env, sizeof window_env, "WP_WINDOW=0x%lx", (unsigned long)window);
        char *env[] = {pid_env, window_env, NULL};
        char *command[] = {"sh", "-c", (char *)then, NULL};
        const int status = run_and_wait(command, env);
        if (status != 0 && !failure)
            failure = "the --then command failed";
    }

    int64_t close_ns = -1;
    if (paint_ns >= 0 && close_window && child_running()) {
        const int64_t t1 = now_ns();
        if (xclose) {
            char id[32];
            snprintf(id, sizeof id, "0x%lx", (unsigned long)window);
            char *command[] = {(char *)xclose, id, NULL};
            if (run_and_wait(command, NULL) != 0 && !failure)
                failure = "xclose failed";
        } else {
            send_delete_window(display, window);
        }
        while (child_running() && now_ns() - t1 < timeout_ns)
            usleep(1000);
        if (!child_running())
            close_ns = now_ns() - t1;
        else if (!failure)
            failure = "the program did not exit after WM_DELETE_WINDOW";
    }
    if (child_running()) {
        kill(child, SIGKILL);
        waitpid(child, &child_status, 0);
    }
    XCloseDisplay(display);

    int exit_code = -1;
    if (WIFEXITED(child_status))
        exit_code = WEXITSTATUS(child_status);
    else if (WIFSIGNALED(child_status))
        exit_code = 128 + WTERMSIG(child_status);

    printf("map_ns=%lld paint_ns=%lld vmhwm_kb=%ld vmrss_kb=%ld cpu_ms=%ld minflt=%ld majflt=%ld"
           " close_ns=%lld exit=%d window=0x%lx\n",
           (long long)map_ns, (long long)paint_ns, vmhwm, vmrss, cpu_ms, minflt, majflt,
           (long long)close_ns, exit_code, (unsigned long)window);
    fflush(stdout);
    if (failure) {
        fprintf(stderr, "waitpaint: %s\n", failure);
        return 1;
    }
    if (close_window && exit_code != 0) {
        fprintf(stderr, "waitpaint: the program exited with status %d\n", exit_code);
        return 1;
    }
    return 0;
}
