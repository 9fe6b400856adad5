"""A small antialiasing rasteriser for the generated assets (standard library only).

Shapes are signed distance functions in pixel units (negative inside) with a
bounding box. Canvas.fill samples each pixel on an ss x ss grid where the edge
passes through it; pixels well inside or outside are decided from the centre
alone, which keeps pure Python fast enough for 800 x 600.
"""
import math
import struct


class Shape:
    def __init__(self, sdf, box):
        self.sdf = sdf
        self.box = box  # (x0, y0, x1, y1), may be larger than the shape


def _grow(box, d):
    return (box[0] - d, box[1] - d, box[2] + d, box[3] + d)


def circle(cx, cy, r):
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def ellipse(cx, cy, a, b):
    def sdf(x, y):
        u, v = (x - cx) / a, (y - cy) / b
        k0 = math.hypot(u, v)
        k1 = math.hypot(u / a, v / b)
        return k0 * (k0 - 1.0) / k1 if k1 > 1e-9 else -min(a, b)
    return Shape(sdf, (cx - a, cy - b, cx + a, cy + b))


def box(cx, cy, hw, hh, r=0.0):
    def sdf(x, y):
        qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return Shape(sdf, (cx - hw, cy - hh, cx + hw, cy + hh))


def segment(ax, ay, bx, by, w):
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy or 1e-9

    def sdf(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / ll))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - w
    return Shape(sdf, (min(ax, bx) - w, min(ay, by) - w, max(ax, bx) + w, max(ay, by) + w))


def polygon(points):
    n = len(points)

    def sdf(x, y):
        d = min((x - px) ** 2 + (y - py) ** 2 for px, py in points)
        inside = False
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[i - 1]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            d = min(d, (wx - ex * t) ** 2 + (wy - ey * t) ** 2)
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        return -math.sqrt(d) if inside else math.sqrt(d)
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return Shape(sdf, (min(xs), min(ys), max(xs), max(ys)))


def union(*shapes):
    boxes = [s.box for s in shapes]
    return Shape(lambda x, y: min(s.sdf(x, y) for s in shapes),
                 (min(b[0] for b in boxes), min(b[1] for b in boxes),
                  max(b[2] for b in boxes), max(b[3] for b in boxes)))


def subtract(a, *cuts):
    return Shape(lambda x, y: max(a.sdf(x, y), *(-c.sdf(x, y) for c in cuts)), a.box)


def intersect(a, b):
    return Shape(lambda x, y: max(a.sdf(x, y), b.sdf(x, y)),
                 (max(a.box[0], b.box[0]), max(a.box[1], b.box[1]),
                  min(a.box[2], b.box[2]), min(a.box[3], b.box[3])))


def outline(s, half_width):
    return Shape(lambda x, y: abs(s.sdf(x, y)) - half_width, _grow(s.box, half_width))


def rounded(s, r):
    return Shape(lambda x, y: s.sdf(x, y) - r, _grow(s.box, r))


def moved(s, dx, dy):
    b = s.box
    return Shape(lambda x, y: s.sdf(x - dx, y - dy), (b[0] + dx, b[1] + dy, b[2] + dx, b[3] + dy))


def linear(x0, y0, c0, x1, y1, c1):
    """A colour ramp from c0 at (x0, y0) to c1 at (x1, y1); colours may carry alpha."""
    dx, dy = x1 - x0, y1 - y0
    ll = dx * dx + dy * dy or 1e-9

    def paint(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / ll))
        return tuple(a + (b - a) * t for a, b in zip(c0, c1))
    return paint


def radial(cx, cy, r, c0, c1):
    def paint(x, y):
        t = min(1.0, math.hypot(x - cx, y - cy) / r)
        return tuple(a + (b - a) * t for a, b in zip(c0, c1))
    return paint


class Canvas:
    def __init__(self, width, height, ground=(255, 255, 255)):
        self.width, self.height = width, height
        self.px = [[float(c) for c in ground] for _ in range(width * height)]

    def fill(self, shape, paint, ss=4, alpha=1.0):
        solid = paint if not callable(paint) else None
        x0, y0, x1, y1 = _grow(shape.box, 1.0)
        offsets = [(i + 0.5) / ss for i in range(ss)]
        for y in range(max(0, int(y0)), min(self.height, int(math.ceil(y1)))):
            row = y * self.width
            for x in range(max(0, int(x0)), min(self.width, int(math.ceil(x1)))):
                d = shape.sdf(x + 0.5, y + 0.5)
                if d >= 1.0:
                    continue
                if d <= -1.0:
                    cover = 1.0
                else:
                    hits = sum(1 for oy in offsets for ox in offsets if shape.sdf(x + ox, y + oy) < 0.0)
                    cover = hits / (ss * ss)
                    if cover == 0.0:
                        continue
                colour = solid or paint(x + 0.5, y + 0.5)
                a = cover * alpha * (colour[3] if len(colour) > 3 else 1.0)
                p = self.px[row + x]
                for c in range(3):
                    p[c] += (colour[c] - p[c]) * a

    def crop(self, left, top, width, height):
        out = Canvas(width, height)
        for y in range(height):
            src = (top + y) * self.width + left
            out.px[y * width:(y + 1) * width] = [list(p) for p in self.px[src:src + width]]
        return out

    def rgb(self, x, y):
        return tuple(min(255, max(0, int(round(c)))) for c in self.px[y * self.width + x])

    def ppm(self):
        body = bytearray()
        for y in range(self.height):
            for x in range(self.width):
                body.extend(self.rgb(x, y))
        return b"P6 %d %d 255\n" % (self.width, self.height) + bytes(body)

    def bmp24(self):
        """A bottom-up 24-bit BMP with BITMAPINFOHEADER, rows padded to 4 bytes."""
        stride = (self.width * 3 + 3) & ~3
        rows = bytearray()
        for y in reversed(range(self.height)):
            for x in range(self.width):
                r, g, b = self.rgb(x, y)
                rows.extend((b, g, r))
            rows.extend(b"\0" * (stride - self.width * 3))
        info = struct.pack("<IiiHHIIiiII", 40, self.width, self.height, 1, 24, 0, len(rows),
                           3780, 3780, 0, 0)
        head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(rows), 0, 0, 14 + len(info))
        return head + info + bytes(rows)
