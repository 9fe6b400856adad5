"""Measures areas of a screenshot for the black-box scenarios (lib/visit.sh).

    python3 measure.py SHOT.rgb MEASURE...

SHOT.rgb holds raw 8-bit RGB pixels, 800 a row (the program's client area). Each
MEASURE prints one line:

    red:X,Y,W,H           pixels of the pure red that hover captions are drawn in
    rows:X,Y,W,H          "HEIGHT BANDS" of dark text: rows from the first to the last
                          with a dark pixel, and how many runs of such rows there are
    picture:FILE,W,H,X,Y  mean difference, in thousandths of full scale, between the
                          raw RGB picture FILE (W x H) and the area of that size at X,Y

One process for every look at a screenshot: starting ImageMagick once per measure
costs more than the measures themselves.
"""
import sys

WIDTH = 800


def pixel_rows(shot, x, y, w, h):
    for row in range(y, y + h):
        start = (row * WIDTH + x) * 3
        yield shot[start:start + w * 3]


def red(shot, x, y, w, h):
    count = 0
    for line in pixel_rows(shot, x, y, w, h):
        for i in range(0, len(line), 3):
            if line[i] > 178 and line[i + 1] < 77 and line[i + 2] < 77:
                count += 1
    return str(count)


def rows(shot, x, y, w, h):
    # Dark: below 40 % grey, as text is drawn and the background's arcs are not.
    inked = []
    for line in pixel_rows(shot, x, y, w, h):
        inked.append(any(
            0.299 * line[i] + 0.587 * line[i + 1] + 0.114 * line[i + 2] < 102
            for i in range(0, len(line), 3)))
    marked = [i for i, ink in enumerate(inked) if ink]
    if not marked:
        return "0 0"
    bands = sum(1 for i, ink in enumerate(inked) if ink and (i == 0 or not inked[i - 1]))
    return f"{marked[-1] - marked[0] + 1} {bands}"


def picture(shot, path, w, h, x, y):
    with open(path, "rb") as f:
        pic = f.read()
    total = samples = 0
    # Every second pixel of every second row is plenty for telling pictures apart.
    for row in range(0, h, 2):
        screen = (row + y) * WIDTH * 3 + x * 3
        source = row * w * 3
        for col in range(0, w * 3, 6):
            for c in range(3):
                total += abs(shot[screen + col + c] - pic[source + col + c])
            samples += 3
    return str(round(1000 * total / (255 * samples)))


def main(argv):
    with open(argv[1], "rb") as f:
        shot = f.read()
    for measure in argv[2:]:
        kind, _, args = measure.partition(":")
        fields = args.split(",")
        if kind == "picture":
            path = fields[0]
            w, h, x, y = (int(v) for v in fields[1:])
            print(picture(shot, path, w, h, x, y))
        else:
            x, y, w, h = (int(v) for v in fields)
            print({"red": red, "rows": rows}[kind](shot, x, y, w, h))


if __name__ == "__main__":
    main(sys.argv)
