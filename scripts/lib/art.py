"""The designs of the generated assets; scripts/gen-assets is the entry point."""
import math
import os
import struct
import subprocess
import tempfile

from raster import (Canvas, box, circle, ellipse, intersect, linear, moved, outline, polygon,
                    radial, rounded, segment, subtract, union)

CONVERT = "/usr/bin/convert"
FONT_DIR = "/usr/share/fonts/truetype/liberation"
BOLD = os.path.join(FONT_DIR, "LiberationSans-Bold.ttf")
REGULAR = os.path.join(FONT_DIR, "LiberationSans-Regular.ttf")
BOLD_ITALIC = os.path.join(FONT_DIR, "LiberationSans-BoldItalic.ttf")

RED = (206, 17, 38)
DEEP_RED = (168, 6, 24)

# The stage every bubble picture continues: the oval of the background.
OVAL = (600.0, 290.0, 250.0, 229.0)
BUBBLE = (386, 115, 414, 404)

# ---------------------------------------------------------------- glyphs

# Glyphs are drawn with their top-left pixel's colour (white) left out, so no
# pixel meant to show may come out exactly white: the symbol is 254 grey.
SYMBOL = (254, 254, 254)
HOT = {"top": (238, 48, 56), "bottom": (178, 8, 24), "rim": (150, 0, 14), "shade": (110, 0, 8)}
COLD = {"top": (184, 184, 184), "bottom": (128, 128, 128), "rim": (104, 104, 104),
        "shade": (70, 70, 70)}
FADED = {"top": (214, 214, 214), "bottom": (188, 188, 188), "rim": (170, 170, 170),
         "shade": (150, 150, 150)}


def sym_install():
    screen = outline(box(26, 25.5, 12.5, 8.5, 2.2), 1.3)
    gap = segment(26, 8, 26, 19, 3.6)
    arrow = union(segment(26, 8.5, 26, 23, 1.5), polygon([(20.5, 20.5), (31.5, 20.5), (26, 27.5)]))
    stand = union(box(26, 35.8, 1.8, 1.8), box(26, 38.2, 6.5, 1.1, 1.0))
    return union(subtract(screen, gap), arrow, stand)


def sym_plus():
    return union(box(26, 26, 12, 3.3, 1.4), box(26, 26, 3.3, 12, 1.4))


def sym_disc():
    return subtract(circle(26, 26, 15), circle(26, 26, 4.2), outline(circle(26, 26, 7.6), 0.6))


def sym_info(cx=26.0, cy=26.0):
    dot = circle(cx, cy - 12.3, 3.3)
    stem = union(box(cx + 0.2, cy + 3, 2.9, 8.4, 0.8), polygon([(cx - 6, cy - 5.4), (cx + 3.1, cy - 5.4),
                                                          (cx + 3.1, cy - 2.6), (cx - 6, cy - 2.6)]))
    foot = box(cx, cy + 11.4, 6.6, 1.5, 0.7)
    return union(dot, stem, foot)


def sym_cart():
    basket = subtract(polygon([(16, 17.5), (39.5, 17.5), (36.3, 29.5), (18.6, 29.5)]),
                      box(28, 21.5, 12, 0.7), box(28, 25.5, 12, 0.7))
    handle = union(segment(9.5, 13.5, 13.5, 13.5, 1.4), segment(13.5, 13.5, 18.6, 32.5, 1.4),
                   segment(18.6, 32.5, 36.5, 32.5, 1.4))
    wheels = union(circle(20.5, 37.8, 2.6), circle(34, 37.8, 2.6))
    return union(basket, handle, wheels)


def sym_cross():
    return union(segment(18, 18, 34, 34, 2.9), segment(34, 18, 18, 34, 2.9))


def sym_back():
    return rounded(polygon([(17.5, 26), (32, 17.2), (32, 34.8)]), 1.6)


def glyph(size, centre, radius, symbol, look):
    w, h = size
    cx, cy = centre
    c = Canvas(w, h)
    disc = circle(cx, cy, radius)
    c.fill(disc, linear(cx, cy - radius, look["top"], cx, cy + radius, look["bottom"]))
    c.fill(outline(circle(cx, cy, radius - 0.5), 0.55), look["rim"], alpha=0.7)
    # A soft sheen on the upper half gives the disc some depth.
    sheen = intersect(ellipse(cx, cy - radius * 0.45, radius * 0.78, radius * 0.5), disc)
    c.fill(sheen, linear(cx, cy - radius, (255, 255, 255, 0.28), cx, cy, (255, 255, 255, 0.0)))
    c.fill(moved(symbol, 0, 1.0), look["shade"], alpha=0.35)
    c.fill(symbol, SYMBOL)
    return c


def check_glyph(name, c, centre, radius):
    """The transparent colour must not appear anywhere a glyph is meant to show."""
    assert c.rgb(0, 0) == (255, 255, 255), name
    cx, cy = centre
    for y in range(c.height):
        for x in range(c.width):
            if math.hypot(x + 0.5 - cx, y + 0.5 - cy) < radius - 1.0:
                assert c.rgb(x, y) != (255, 255, 255), (name, x, y)


GLYPHS = [("install", sym_install), ("reg", sym_plus), ("disc", sym_disc), ("info", sym_info),
          ("cart", sym_cart), ("cross", sym_cross), ("back", sym_back)]


def write_glyphs(folder):
    for name, symbol in GLYPHS:
        for suffix, look in (("hot", HOT), ("cold", COLD)):
            c = glyph((52, 52), (26, 26), 23, symbol(), look)
            check_glyph(name, c, (26, 26), 23)
            _write(os.path.join(folder, "glyph_%s_%s.bmp" % (name, suffix)), c.bmp24())
    c = glyph((51, 50), (25.5, 25), 22, sym_info(25.5, 25), FADED)
    check_glyph("update_disabled", c, (25.5, 25), 22)
    _write(os.path.join(folder, "glyph_update_disabled.bmp"), c.bmp24())

# ---------------------------------------------------------------- sound


def hover_wave(frames=2024, rate=44100):
    """A soft two-partial blip that glides down and fades out to silence."""
    out = bytearray()
    phase = 0.0
    for n in range(frames):
        t = n / rate
        freq = 1180.0 + 640.0 * math.exp(-t / 0.010)
        phase += 2 * math.pi * freq / rate
        attack = min(1.0, t / 0.0015)
        decay = math.exp(-t / 0.014)
        tail = 0.5 * (1 + math.cos(math.pi * max(0.0, (n - (frames - 400)) / 400.0)))
        env = attack * decay * tail
        s = env * (0.78 * math.sin(phase) + 0.22 * math.sin(2 * phase + 0.4))
        v = int(round(s * 0.55 * 32767))
        out += struct.pack("<hh", v, v)
    return out


def wav_file(samples, channels=2, rate=44100, bits=16):
    align = channels * bits // 8
    fmt = struct.pack("<HHIIHH", 1, channels, rate, rate * align, align, bits)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + \
        b"data" + struct.pack("<I", len(samples)) + bytes(samples)
    return b"RIFF" + struct.pack("<I", len(body)) + body

# ---------------------------------------------------------------- background


def oval_stage(c):
    """The oval and its echoing arcs, shared by the background and the pictures."""
    cx, cy, a, b = OVAL
    c.fill(ellipse(cx, cy, a, b), radial(cx, cy, a, (255, 255, 255), (243, 243, 245)), ss=2)
    for i, grow in enumerate((16, 30, 42)):
        arc_alpha = _arc_fade(cx, cy, 118, 262, 40)
        ring = outline(ellipse(cx, cy, a + grow, b + grow), 0.55 - 0.1 * i)
        c.fill(ring, lambda x, y, f=arc_alpha: (196, 198, 204, f(x, y)), ss=4)
    c.fill(outline(ellipse(cx, cy, a + 5, b + 5), 0.6), (214, 214, 218), ss=4)
    c.fill(outline(ellipse(cx, cy, a, b), 2.0), linear(cx, cy - b, (176, 178, 184),
                                                         cx, cy + b, (146, 148, 156)), ss=4)


def _arc_fade(cx, cy, start, end, soft):
    """Alpha that shows an arc between two angles (degrees, y up) with soft ends."""
    def alpha(x, y):
        ang = math.degrees(math.atan2(cy - y, x - cx)) % 360
        inside = min(ang - start, end - ang)
        return max(0.0, min(1.0, inside / soft))
    return alpha


def background_canvas():
    c = Canvas(800, 600)
    oval_stage(c)
    # Quiet arcs in the lower left corner, below the button column.
    for r in (70, 96, 122):
        c.fill(outline(circle(-20, 640, r), 0.5), (205, 207, 212), ss=4)
    band = linear(0, 0, (222, 26, 44), 0, 22, DEEP_RED)
    c.fill(box(400, 11, 400, 11), band, ss=1)
    c.fill(box(400, 26, 400, 1.0), RED, ss=1, alpha=0.45)
    c.fill(box(400, 594, 400, 6), linear(0, 588, (222, 26, 44), 0, 600, DEEP_RED), ss=1)
    c.fill(box(400, 584.5, 400, 1.0), RED, ss=1, alpha=0.45)
    brand_mark(c, 752, 66, 22)
    return c


def brand_mark(c, cx, cy, r):
    """Three rising strokes in a red disc: a mark of our own."""
    c.fill(circle(cx, cy, r), linear(cx, cy - r, (232, 40, 54), cx, cy + r, DEEP_RED))
    strokes = [segment(cx - 11 + 7.5 * i, cy + 8 - 1.5 * i, cx - 4 + 7.5 * i, cy - 9 + 2.0 * i, 2.1)
               for i in range(3)]
    c.fill(union(*strokes), (255, 255, 255))


def write_background(folder):
    c = background_canvas()
    text = [("-font", BOLD, "-pointsize", "12", "-kerning", "3.2", "-fill", "white",
             "-gravity", "NorthEast", "-annotate", "+86+4", "VELTRANO")]
    _to_jpeg(c, os.path.join(folder, "background.jpg"), text)
    return c

# ---------------------------------------------------------------- sample pictures

QUADRANTS = ["#dc1e1e", "#1e3cc8", "#28a03c", "#f0c828"]  # top left, top right, bottom left, bottom right


def write_test_data(folder):
    """Small pictures of known colours for the picture loading tests."""
    os.makedirs(folder, exist_ok=True)
    tl, tr, bl, br = QUADRANTS
    quadrants = ["-size", "32x24", "xc:" + tl, "xc:" + tr, "+append", "(", "-size", "32x24",
                 "xc:" + bl, "xc:" + br, "+append", ")", "-append"]
    jpeg = ["-strip", "-quality", "95", "-sampling-factor", "1x1,1x1,1x1"]
    subprocess.run([CONVERT] + quadrants + jpeg + ["-interlace", "none",
                    "jpeg:" + os.path.join(folder, "quadrants.jpg")], check=True)
    subprocess.run([CONVERT] + quadrants + jpeg + ["-interlace", "JPEG",
                    "jpeg:" + os.path.join(folder, "quadrants-progressive.jpg")], check=True)
    subprocess.run([CONVERT, "-size", "48x48", "xc:none", "-fill", "#d01020",
                    "-draw", "circle 23.5,23.5 23.5,4", "-strip",
                    "-define", "icon:auto-resize=16,48,32", os.path.join(folder, "dot.ico")],
                   check=True)


# ---------------------------------------------------------------- files


def write_assets(folder):
    os.makedirs(folder, exist_ok=True)
    write_glyphs(folder)
    _write(os.path.join(folder, "hover.wav"), wav_file(hover_wave()))
    write_background(folder)

# ---------------------------------------------------------------- helpers


def _write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def _to_jpeg(canvas, path, annotations=(), quality=90):
    """Baseline JPEG through ImageMagick, with optional text drawn on top."""
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "in.ppm")
        _write(src, canvas.ppm())
        cmd = [CONVERT, src]
        for a in annotations:
            cmd += list(a)
        cmd += ["-strip", "-interlace", "none", "-sampling-factor", "2x2,1x1,1x1",
                "-quality", str(quality), "jpeg:" + path]
        subprocess.run(cmd, check=True)
