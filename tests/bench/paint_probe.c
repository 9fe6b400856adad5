/* paint_probe: how long a program takes from its launch until its window shows its
 * finished picture, read from the X server the way a user would see it.
 *
 *   paint_probe -n NAME -r REFERENCE [-l SETTLE_MS] [-y ROWS] [-s PARTIAL] [-d DIR] [-t SECONDS]
 *               -- PROGRAM ARG...
 *
 * The probe starts PROGRAM itself (clock read just before the fork) in DIR and
 * watches the root window for new top-level windows. The window it waits for is
 * the first mapped one called NAME that is larger than 1 x 1 (the program's
 * task-bar entry is a 1 x 1 window of the same name).
 *
 * With -l (learn) it waits SETTLE_MS after the map, until two grabs of the whole
 * window 250 ms apart agree, and stores that picture in REFERENCE.
 * Without -l it polls every millisecond: a few pixel rows (ROWS, comma-separated
 * client y values) against the same rows of REFERENCE, and when any of them agrees
 * the whole window; the first poll at which the whole window equals REFERENCE is
 * the first complete paint. Reading a window's pixels is what the user sees: Wine
 * paints into memory and shows it on the X window only when it flushes.
 *
 * Prints one line "map_ms M first_ms F paint_ms P", then ends the program: F is
 * the first poll at which any of the rows shows its finished look (a paint that
 * is not yet complete shows as F < P); F and P are -1 in learn mode. With -s the
 * whole window as it was at F is stored in PARTIAL (same format as REFERENCE)
 * when it was not yet complete, to see what came first. Exit status 0; 1 when the window or its picture did not come in time.
 * The pointer is put in the screen's bottom-right corner first, so that no hover
 * changes what the window shows.
 */
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

/* A window can vanish between our looks at it; such errors are expected. */
static int ignore_errors(Display *d, XErrorEvent *e) {
    (void)d;
    (void)e;
    return 0;
}

static void usage(void) {
    fprintf(stderr, "usage: paint_probe -n NAME -r REFERENCE [-l SETTLE_MS] [-y ROWS] [-s PARTIAL] [-d DIR] "
                    "[-t SECONDS] -- PROGRAM ARG...\n");
    exit(2);
}

/* The window's name as Wine sets it: _NET_WM_NAME (UTF-8), else WM_NAME. */
static int has_name(Display *d, Window w, const char *name) {
    static Atom net_wm_name, utf8;
    if (!net_wm_name) {
        net_wm_name = XInternAtom(d, "_NET_WM_NAME", False);
        utf8 = XInternAtom(d, "UTF8_STRING", False);
    }
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *value = NULL;
    int match = 0;
    if (XGetWindowProperty(d, w, net_wm_name, 0, 1024, False, utf8, &type, &format, &count, &after, &value) ==
            Success &&
        value) {
        match = type == utf8 && strlen(name) == count && memcmp(value, name, count) == 0;
        XFree(value);
        if (type == utf8) return match;
    }
    char *plain = NULL;
    if (XFetchName(d, w, &plain) && plain) {
        match = strcmp(plain, name) == 0;
        XFree(plain);
    }
    return match;
}

struct picture {
    int width, height;
    size_t row_bytes; /* 4 bytes a pixel, rows packed */
    unsigned char *pixels;
};

/* Reads rows y0..y0+rows-1 of the window into out (4 bytes a pixel); 0 on failure. */
static int grab(Display *d, Window w, int width, int y0, int rows, unsigned char *out) {
    XImage *image = XGetImage(d, w, 0, y0, (unsigned)width, (unsigned)rows, AllPlanes, ZPixmap);
    if (!image) return 0;
    int ok = image->bits_per_pixel == 32;
    for (int y = 0; ok && y < rows; ++y)
        memcpy(out + (size_t)y * width * 4, image->data + (size_t)y * image->bytes_per_line, (size_t)width * 4);
    XDestroyImage(image);
    return ok;
}

static int save_reference(const char *path, const struct picture *p) {
    FILE *f = fopen(path, "wb");
    if (!f) return 0;
    const int32_t size[2] = {p->width, p->height};
    const int ok = fwrite(size, sizeof size, 1, f) == 1 &&
                   fwrite(p->pixels, p->row_bytes * p->height, 1, f) == 1;
    return fclose(f) == 0 && ok;
}

static int load_reference(const char *path, struct picture *p) {
    FILE *f = fopen(path, "rb");
    if (!f) return 0;
    int32_t size[2];
    int ok = fread(size, sizeof size, 1, f) == 1 && size[0] > 0 && size[1] > 0 && size[0] <= 8192 &&
             size[1] <= 8192;
    if (ok) {
        p->width = size[0];
        p->height = size[1];
        p->row_bytes = (size_t)p->width * 4;
        p->pixels = malloc(p->row_bytes * p->height);
        ok = p->pixels && fread(p->pixels, p->row_bytes * p->height, 1, f) == 1;
    }
    fclose(f);
    return ok;
}

int main(int argc, char **argv) {
    const char *name = NULL, *reference_path = NULL, *dir = NULL, *rows_arg = NULL, *partial_path = NULL;
    int settle_ms = -1;
    double timeout_s = 30;
    int opt;
    while ((opt = getopt(argc, argv, "n:r:l:y:s:d:t:")) != -1) {
        switch (opt) {
        case 'n': name = optarg; break;
        case 'r': reference_path = optarg; break;
        case 'l': settle_ms = atoi(optarg); break;
        case 'y': rows_arg = optarg; break;
        case 's': partial_path = optarg; break;
        case 'd': dir = optarg; break;
        case 't': timeout_s = atof(optarg); break;
        default: usage();
        }
    }
    if (!name || !reference_path || optind >= argc) usage();
    const int learn = settle_ms >= 0;

    struct picture reference = {0};
    if (!learn && !load_reference(reference_path, &reference)) {
        fprintf(stderr, "paint_probe: cannot read the reference %s (make it with -l)\n", reference_path);
        return 2;
    }
    /* The rows compared at every poll; by default eight spread over the window. */
    int rows[64], row_count = 0;
    if (!learn) {
        if (rows_arg) {
            char *copy = strdup(rows_arg), *save = NULL;
            for (char *t = strtok_r(copy, ",", &save); t && row_count < 64; t = strtok_r(NULL, ",", &save)) {
                const int y = atoi(t);
                if (y >= 0 && y < reference.height) rows[row_count++] = y;
            }
            free(copy);
        }
        for (int i = 0; row_count == 0 && i < 8; ++i) rows[i] = reference.height * (2 * i + 1) / 16;
        if (row_count == 0) row_count = 8;
    }

    Display *d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "paint_probe: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(ignore_errors);
    const Window root = DefaultRootWindow(d);
    XWarpPointer(d, None, root, 0, 0, 0, 0, DisplayWidth(d, DefaultScreen(d)) - 1,
                 DisplayHeight(d, DefaultScreen(d)) - 1);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, False);

    const double start = now_ms();
    const pid_t child = fork();
    if (child < 0) return 2;
    if (child == 0) {
        if (dir && chdir(dir) != 0) _exit(127);
        execvp(argv[optind], argv + optind);
        _exit(127);
    }

    /* Mapped windows that did not match yet: Wine may name a window after mapping it. */
    Window candidates[256];
    int candidate_count = 0;
    Window target = 0;
    int width = 0, height = 0;
    double map_ms = -1, first_ms = -1, paint_ms = -1;
    unsigned char *rows_now = NULL, *full = NULL;
    double learn_at = 0, last_grab = 0;
    int status = 1;
    const int fd = ConnectionNumber(d);

    while (now_ms() - start < timeout_s * 1000) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == MapNotify && !target && candidate_count < 256) candidates[candidate_count++] = e.xmap.window;
        }
        for (int i = 0; !target && i < candidate_count; ++i) {
            XWindowAttributes a;
            if (!XGetWindowAttributes(d, candidates[i], &a) || a.map_state != IsViewable) continue;
            if (a.width <= 1 && a.height <= 1) continue;
            if (!has_name(d, candidates[i], name)) continue;
            target = candidates[i];
            width = a.width;
            height = a.height;
            map_ms = now_ms() - start;
            full = malloc((size_t)width * height * 4);
            rows_now = malloc((size_t)width * 4);
            learn_at = now_ms() + settle_ms;
            if (!learn && (width != reference.width || height != reference.height)) {
                fprintf(stderr, "paint_probe: the window is %d x %d, the reference %d x %d\n", width, height,
                        reference.width, reference.height);
                goto done;
            }
        }
        if (target && learn && now_ms() >= learn_at && now_ms() - last_grab >= 250) {
            /* Settled when two grabs 250 ms apart are the same picture. */
            unsigned char *again = malloc((size_t)width * height * 4);
            if (grab(d, target, width, 0, height, again)) {
                if (last_grab > 0 && memcmp(again, full, (size_t)width * height * 4) == 0) {
                    const struct picture p = {width, height, (size_t)width * 4, full};
                    if (!save_reference(reference_path, &p)) {
                        fprintf(stderr, "paint_probe: cannot write %s\n", reference_path);
                        free(again);
                        goto done;
                    }
                    status = 0;
                    free(again);
                    goto done;
                }
                memcpy(full, again, (size_t)width * height * 4);
                last_grab = now_ms();
            }
            free(again);
        } else if (target && !learn) {
            const double polled = now_ms();
            int matching = 0;
            for (int i = 0; i < row_count; ++i)
                matching += grab(d, target, width, rows[i], 1, rows_now) &&
                            memcmp(rows_now, reference.pixels + (size_t)rows[i] * reference.row_bytes,
                                   reference.row_bytes) == 0;
            const int first = matching > 0 && first_ms < 0;
            if (first) first_ms = polled - start;
            /* Rows read one after the other can straddle Wine's flush of the window:
             * as soon as any row is finished the whole window is looked at. */
            if (matching > 0 && grab(d, target, width, 0, height, full)) {
                if (memcmp(full, reference.pixels, reference.row_bytes * height) == 0) {
                    paint_ms = polled - start;
                    status = 0;
                    goto done;
                }
                if (first && partial_path) {
                    const struct picture p = {width, height, (size_t)width * 4, full};
                    save_reference(partial_path, &p);
                }
            }
        }
        struct pollfd p = {fd, POLLIN, 0};
        poll(&p, 1, 1);
    }
    fprintf(stderr, "paint_probe: %s within %.0f s\n", !target ? "no window" : "no complete picture", timeout_s);

done:
    printf("map_ms %.1f first_ms %.1f paint_ms %.1f\n", map_ms, first_ms, paint_ms);
    fflush(stdout);
    kill(child, SIGKILL);
    while (waitpid(child, NULL, 0) < 0 && errno == EINTR) {
    }
    XCloseDisplay(d);
    return status;
}
