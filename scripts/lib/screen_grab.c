/* screen_grab: a rectangle of the X screen ($DISPLAY) as raw RGB, 8 bits a channel,
 * row after row: the bytes of `import -window root -crop WxH+X+Y +repage -depth 8
 * rgb:OUT`, for a fifteenth of ImageMagick's start-up (the scenarios look at the
 * screen about a thousand times a run).
 *
 *   screen_grab X Y WIDTH HEIGHT OUT      (OUT: a file, or - for standard output)
 *
 * Exit status 0; 1 when there is no display, the rectangle is not on the screen, the
 * screen's pixels are not 32-bit TrueColor (Xvfb's at depth 24) or OUT cannot be
 * written; 2 for wrong arguments.
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* A rectangle off the screen is a BadMatch: XGetImage then returns no image, which
 * is reported below, instead of Xlib's default handler ending the program. */
static int ignore_errors(Display *d, XErrorEvent *e) {
    (void)d;
    (void)e;
    return 0;
}

static int parse(const char *text, int minimum, int *value) {
    char *end;
    long v = strtol(text, &end, 10);
    if (*text == '\0' || *end != '\0' || v < minimum || v > 65535) return 0;
    *value = (int)v;
    return 1;
}

static int fail(const char *what) {
    fprintf(stderr, "screen_grab: %s\n", what);
    return 1;
}

int main(int argc, char **argv) {
    int x, y, width, height;
    if (argc != 6 || !parse(argv[1], 0, &x) || !parse(argv[2], 0, &y) || !parse(argv[3], 1, &width) ||
        !parse(argv[4], 1, &height)) {
        fprintf(stderr, "usage: screen_grab X Y WIDTH HEIGHT OUT\n");
        return 2;
    }
    Display *display = XOpenDisplay(NULL);
    if (!display) return fail("cannot open the display");
    XSetErrorHandler(ignore_errors);
    XImage *image = XGetImage(display, DefaultRootWindow(display), x, y, (unsigned)width, (unsigned)height,
                              AllPlanes, ZPixmap);
    if (!image) return fail("the rectangle is not on the screen");
    if (image->bits_per_pixel != 32 || image->byte_order != LSBFirst || image->red_mask != 0xff0000 ||
        image->green_mask != 0xff00 || image->blue_mask != 0xff)
        return fail("the screen's pixels are not 32-bit TrueColor");

    size_t size = (size_t)width * (size_t)height * 3;
    unsigned char *rgb = malloc(size), *out = rgb;
    if (!rgb) return fail("out of memory");
    for (int row = 0; row < height; row++) {
        /* Each pixel is B G R X in memory. */
        const unsigned char *pixel = (const unsigned char *)image->data + (size_t)row * image->bytes_per_line;
        for (int column = 0; column < width; column++, pixel += 4) {
            *out++ = pixel[2];
            *out++ = pixel[1];
            *out++ = pixel[0];
        }
    }
    FILE *file = strcmp(argv[5], "-") == 0 ? stdout : fopen(argv[5], "wb");
    if (!file || fwrite(rgb, 1, size, file) != size || fclose(file) != 0) return fail("cannot write the picture");
    free(rgb);
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}
