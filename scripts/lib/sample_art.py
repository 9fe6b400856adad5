"""The sample disc's pictures: the product, hover and resting pictures of the
bubble area and the trial programs' tiles, drawn with the shared raster helpers."""
import math
import os

from art import (BOLD, BOLD_ITALIC, BUBBLE, DEEP_RED, RED, REGULAR, _to_jpeg, oval_stage)
from raster import (Canvas, box, circle, ellipse, intersect, linear, moved, outline, polygon, radial,
                    rounded, segment, subtract, union)

INK = (58, 58, 64)
MUTED = (112, 112, 120)
SILVER_IN, SILVER_OUT = (246, 247, 250), (196, 199, 206)


def shadow(c, shape, dy=8, spread=10, strength=0.05):
    for i in range(spread, 0, -2):
        c.fill(rounded(moved(shape, 0, dy), i), (40, 40, 48), alpha=strength, ss=1)


def silver_disc(c, cx, cy, r, label):
    c.fill(circle(cx, cy + 5, r + 2), (40, 40, 48), alpha=0.10, ss=2)
    c.fill(circle(cx, cy, r), radial(cx - r * 0.3, cy - r * 0.3, r * 1.5, SILVER_IN, SILVER_OUT))
    for start, end in ((20, 60), (200, 240)):
        wedge = polygon([(cx, cy)] + [(cx + 2 * r * math.cos(math.radians(a)),
                                       cy - 2 * r * math.sin(math.radians(a)))
                                      for a in (start, (start + end) / 2, end)])
        c.fill(intersect(circle(cx, cy, r), wedge), (255, 255, 255), alpha=0.45)
    c.fill(outline(circle(cx, cy, r * 0.58), r * 0.16), label)
    c.fill(circle(cx, cy, r * 0.36), (232, 233, 237))
    c.fill(outline(circle(cx, cy, r), 0.8), (160, 162, 170))
    c.fill(circle(cx, cy, r * 0.12), (255, 255, 255))
    c.fill(outline(circle(cx, cy, r * 0.12), 0.7), (170, 172, 180))


def red_fill(y0, y1):
    return linear(0, y0, (232, 40, 54), 0, y1, DEEP_RED)


def draw_product(c):
    silver_disc(c, 268, 150, 92, RED)
    front = polygon([(112, 70), (232, 58), (232, 262), (112, 254)])
    side = polygon([(232, 58), (262, 74), (262, 266), (232, 262)])
    shadow(c, polygon([(112, 70), (262, 74), (262, 266), (112, 254)]))
    c.fill(front, red_fill(58, 262))
    c.fill(side, linear(232, 0, (150, 4, 20), 262, 0, (118, 0, 14)))
    c.fill(segment(232, 58, 232, 262, 0.6), (255, 180, 186), alpha=0.7)
    brand_mark_strokes(c, 172, 120, 26, (255, 255, 255))
    return [_text("Kestrix", 22, 178, font=BOLD_ITALIC, gravity="NorthWest", fill="white",
                  x=124),
            _text("VELTRANO", 10, 226, fill="#ffd9dc", gravity="NorthWest", x=126, kerning=2.5)] + \
        _titles("Kestrix 1.0", "Welcome \u2013 choose what you want to do")


def brand_mark_strokes(c, cx, cy, size, colour):
    k = size / 11.0
    strokes = [segment(cx + k * (-11 + 7.5 * i), cy + k * (8 - 1.5 * i),
                       cx + k * (-4 + 7.5 * i), cy + k * (-9 + 2.0 * i), 2.1 * k) for i in range(3)]
    c.fill(union(*strokes), colour)


def draw_registry(c):
    card = box(200, 160, 96, 70, 10)
    shadow(c, card)
    c.fill(card, (252, 252, 253))
    c.fill(outline(card, 0.8), (196, 198, 206))
    c.fill(box(200, 102, 95.5, 11.5, 0), RED, alpha=0.92)
    for i, w in enumerate((120, 150, 96, 138)):
        y = 132 + i * 22
        c.fill(box(122 + w / 2, y, w / 2, 3.5, 3), (214, 216, 222))
    badge = circle(286, 222, 34)
    shadow(c, badge, dy=5, spread=6)
    c.fill(badge, red_fill(188, 256))
    tick = union(segment(270, 223, 282, 235, 4.6), segment(282, 235, 302, 208, 4.6))
    c.fill(tick, (255, 255, 255))
    return _titles("Registration", "Register Kestrix and stay up to date")


def draw_prgtest(c):
    for cx, cy, label in ((150, 170, (150, 152, 160)), (270, 170, (90, 92, 100)),
                          (210, 146, RED)):
        silver_disc(c, cx, cy, 78, label)
    return _titles("Trial programs", "Try more software from VELTRANO")


def draw_support(c):
    cx, cy, r = 207, 160, 86
    ring = subtract(circle(cx, cy, r), circle(cx, cy, r * 0.56))
    shadow(c, ring, spread=8)
    c.fill(ring, radial(cx, cy, r, (255, 255, 255), (226, 228, 234)))
    for a in (45, 135, 225, 315):
        wedge = polygon([(cx, cy)] + [(cx + 2 * r * math.cos(math.radians(a + d)),
                                       cy - 2 * r * math.sin(math.radians(a + d)))
                                      for d in (-23, 0, 23)])
        c.fill(intersect(ring, wedge), red_fill(cy - r, cy + r))
    c.fill(outline(circle(cx, cy, r), 0.8), (170, 30, 40))
    c.fill(outline(circle(cx, cy, r * 0.56), 0.8), (170, 30, 40))
    c.fill(outline(circle(cx, cy, r * 0.78), 1.6), (255, 255, 255), alpha=0.35)
    return _titles("Service & Support", "Help, news and updates for Kestrix")


def draw_shop(c):
    bag = polygon([(136, 104), (278, 104), (292, 262), (122, 262)])
    shadow(c, bag)
    c.fill(outline(box(207, 86, 38, 34, 30), 5), (120, 8, 22))
    c.fill(bag, red_fill(104, 262))
    c.fill(polygon([(136, 104), (278, 104), (279.4, 120), (134.6, 120)]), (120, 0, 14), alpha=0.35)
    for x in (170, 244):
        c.fill(circle(x, 126, 4), (110, 0, 12))
    brand_mark_strokes(c, 207, 196, 28, (255, 255, 255))
    return _titles("Online shop", "Kestrix and accessories, delivered fast")


def draw_gazetta(c):
    back = polygon([(118, 92), (238, 70), (276, 248), (156, 270)])
    shadow(c, back)
    c.fill(back, (236, 237, 241))
    c.fill(outline(back, 0.7), (190, 192, 200))
    front = box(232, 166, 72, 96, 4)
    shadow(c, front, dy=6, spread=6)
    c.fill(front, (252, 252, 253))
    c.fill(outline(front, 0.7), (190, 192, 200))
    c.fill(box(232, 92, 71.5, 21.5, 3.5), RED)
    c.fill(box(232, 152, 58, 34, 2), linear(0, 118, (214, 216, 224), 0, 186, (178, 181, 192)))
    c.fill(circle(262, 136, 9), (255, 255, 255), alpha=0.8)
    c.fill(polygon([(174, 186), (210, 146), (238, 174), (252, 160), (290, 186)]), (150, 153, 166))
    for i, w in enumerate((110, 92, 116, 74)):
        c.fill(box(174 + w / 2, 204 + i * 12, w / 2, 2.5, 2.5), (206, 208, 214))
    return [_text("CATALOGUE", 13, 83, 0, fill="white", gravity="NorthWest", x=190,
                  font=BOLD, kerning=1.5)] + _titles("Catalogue", "All VELTRANO products at a glance")


def draw_newsletter(c):
    env = box(207, 206, 104, 62, 6)
    shadow(c, env)
    c.fill(env, (150, 8, 26))
    letter = box(207, 140, 74, 66, 4)
    c.fill(letter, (252, 252, 253))
    c.fill(outline(letter, 0.7), (196, 198, 206))
    for i, w in enumerate((96, 120, 110, 80)):
        c.fill(box(150 + w / 2, 100 + i * 16, w / 2, 3, 3), (210, 212, 218) if i else RED)
    pocket = intersect(env, polygon([(103, 150), (207, 218), (311, 150), (311, 268), (103, 268)]))
    c.fill(pocket, red_fill(144, 268))
    c.fill(intersect(env, polygon([(103, 268), (207, 196), (311, 268)])), (150, 0, 18), alpha=0.5)
    for x in (103, 311):
        c.fill(segment(x, 150, 207, 218, 1.2), (255, 200, 205), alpha=0.8)
    return _titles("Newsletter", "News and tips by e-mail")


def speech_bubble(x0, y0, x1, y1, tail):
    body = box((x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2, 18)
    return union(body, polygon(tail))


def draw_forum(c):
    grey = speech_bubble(186, 118, 322, 220, [(276, 210), (300, 250), (250, 214)])
    shadow(c, grey)
    c.fill(grey, linear(0, 118, (232, 233, 238), 0, 250, (206, 208, 216)))
    for i, w in enumerate((96, 80, 60)):
        c.fill(box(212 + w / 2, 152 + i * 20, w / 2, 3.5, 3.5), (160, 162, 172))
    red = speech_bubble(92, 76, 232, 170, [(130, 160), (112, 202), (166, 166)])
    shadow(c, red, dy=6, spread=6)
    c.fill(red, red_fill(76, 202))
    for x in (132, 162, 192):
        c.fill(circle(x, 123, 8), (255, 255, 255))
    return _titles("Support forum", "Questions and answers from users")


def draw_update(c):
    cx, cy, r = 207, 160, 78
    base = circle(cx, cy, r + 16)
    shadow(c, base, spread=6)
    c.fill(base, radial(cx, cy - 30, r + 40, (255, 255, 255), (232, 234, 240)))
    c.fill(outline(base, 0.8), (196, 198, 206))
    for start in (20, 200):
        arc = intersect(outline(circle(cx, cy, r - 12), 7),
                        polygon([(cx, cy)] + [(cx + 3 * r * math.cos(math.radians(start + d)),
                                               cy - 3 * r * math.sin(math.radians(start + d)))
                                              for d in (0, 50, 100, 140)]))
        c.fill(arc, red_fill(cy - r, cy + r))
        a = math.radians(start + 140)
        tx, ty = cx + (r - 12) * math.cos(a), cy - (r - 12) * math.sin(a)
        nx, ny = math.cos(a), -math.sin(a)
        dx, dy = -ny, nx
        head = polygon([(tx + nx * 16, ty + ny * 16), (tx - nx * 16, ty - ny * 16),
                        (tx + dx * 20, ty + dy * 20)])
        c.fill(head, red_fill(cy - r, cy + r))
    tick = union(segment(180, 162, 199, 181, 7), segment(199, 181, 234, 138, 7))
    c.fill(tick, (90, 92, 100))
    return _titles("Update checker", "Keep Kestrix up to date")


def icon_pencil(c, cx, cy):
    body = polygon([(cx - 34, cy + 22), (cx + 20, cy - 32), (cx + 32, cy - 20), (cx - 22, cy + 34)])
    c.fill(body, (255, 255, 255))
    c.fill(polygon([(cx - 34, cy + 22), (cx - 22, cy + 34), (cx - 42, cy + 42)]), (255, 236, 200))
    c.fill(polygon([(cx - 38, cy + 32), (cx - 32, cy + 38), (cx - 42, cy + 42)]), (60, 60, 70))
    c.fill(segment(cx + 12, cy - 24, cx + 24, cy - 12, 2), (200, 214, 236))


def icon_notes(c, cx, cy):
    page = box(cx, cy, 32, 42, 4)
    c.fill(page, (255, 255, 255))
    for i in range(5):
        c.fill(box(cx, cy - 24 + i * 12, 22, 2.2, 2), (240, 186, 90))


def icon_sound(c, cx, cy):
    for i, h in enumerate((22, 40, 30, 48, 18)):
        c.fill(box(cx - 36 + i * 18, cy + 20 - h / 2, 6, h / 2 + 12, 5), (255, 255, 255))


def icon_photo(c, cx, cy):
    frame = box(cx, cy, 46, 36, 6)
    c.fill(frame, (255, 255, 255))
    c.fill(circle(cx + 22, cy - 14, 8), (250, 200, 70))
    c.fill(intersect(polygon([(cx - 40, cy + 30), (cx - 12, cy - 8), (cx + 10, cy + 14),
                              (cx + 22, cy + 2), (cx + 40, cy + 30)]), frame), (60, 160, 100))


def icon_backup(c, cx, cy):
    for i in range(3):
        y = cy - 26 + i * 24
        c.fill(box(cx, y + 10, 36, 12), (255, 255, 255))
        c.fill(ellipse(cx, y + 22, 36, 10), (255, 255, 255))
        c.fill(ellipse(cx, y - 2, 36, 10), (220, 240, 242))
        c.fill(outline(ellipse(cx, y - 2, 36, 10), 1.2), (255, 255, 255))


def icon_clock(c, cx, cy):
    c.fill(circle(cx, cy, 40), (255, 255, 255))
    for h in range(12):
        a = math.radians(h * 30)
        c.fill(segment(cx + 31 * math.sin(a), cy - 31 * math.cos(a),
                       cx + 35 * math.sin(a), cy - 35 * math.cos(a), 1.6), (120, 128, 148))
    c.fill(segment(cx, cy, cx, cy - 26, 2.6), (60, 66, 84))
    c.fill(segment(cx, cy, cx + 18, cy + 8, 2.6), (60, 66, 84))
    c.fill(circle(cx, cy, 4), RED)


TRIALS = [("Kestrix Draw", "Sketches and diagrams", (58, 128, 206), (28, 80, 150), icon_pencil),
          ("Kestrix Notes", "Ideas, lists and notes", (244, 170, 48), (206, 116, 14), icon_notes),
          ("Kestrix Sound", "Record and edit audio", (142, 82, 196), (92, 42, 146), icon_sound),
          ("Kestrix Photo", "Albums and quick fixes", (72, 176, 118), (26, 122, 74), icon_photo),
          ("Kestrix Backup", "Your files, kept safe", (40, 164, 172), (12, 108, 120), icon_backup),
          ("Kestrix Clock", "Alarms and timers", (110, 120, 144), (62, 70, 92), icon_clock)]


def draw_trial(c, name, subtitle, light, dark, icon):
    tile = box(207, 160, 78, 78, 22)
    shadow(c, tile)
    c.fill(tile, linear(150, 82, light, 264, 238, dark))
    c.fill(intersect(tile, ellipse(207, 100, 110, 70)), (255, 255, 255), alpha=0.12)
    icon(c, 207, 160)
    return _titles(name, subtitle + " \u2013 trial version")


def _text(text, size, y, _unused=0, font=REGULAR, fill="#707078", gravity="North", x=0,
          kerning=0.0):
    return ("-font", font, "-pointsize", str(size), "-kerning", str(kerning), "-fill", fill,
            "-gravity", gravity, "-annotate", "+%d+%d" % (x, y), text)


def _titles(title, subtitle):
    return [_text(title, 27, 300, font=BOLD, fill="#3a3a40"),
            _text(subtitle, 15, 338, fill="#6e6e76")]


PICTURES = [("product.jpg", draw_product), ("registry.jpg", draw_registry),
            ("prgtest.jpg", draw_prgtest), ("support.jpg", draw_support), ("shop.jpg", draw_shop),
            ("gazetta.jpg", draw_gazetta), ("newsletter.jpg", draw_newsletter),
            ("support_forum.jpg", draw_forum), ("update_checker.jpg", draw_update)]


def bubble_stage():
    """The part of the background under the bubble area, so pictures continue the oval."""
    c = Canvas(800, 600)
    oval_stage(c)
    return c.crop(*BUBBLE)


def write_sample_pictures(disc):
    stage = bubble_stage()
    folders = {"pictures": os.path.join(disc, "pictures"), "trial": os.path.join(disc, "trial")}
    for f in folders.values():
        os.makedirs(f, exist_ok=True)
    for name, draw in PICTURES:
        c = stage.crop(0, 0, stage.width, stage.height)
        _to_jpeg(c, os.path.join(folders["pictures"], name), draw(c))
    for i, trial in enumerate(TRIALS, 1):
        c = stage.crop(0, 0, stage.width, stage.height)
        _to_jpeg(c, os.path.join(folders["trial"], "trial%d.jpg" % i), draw_trial(c, *trial))

# ---------------------------------------------------------------- test data
