#!/usr/bin/env python3
"""Answers questions about a proof sheet's panels in one pass over its pixels, so that
the proof sheet's test starts no image program per question.

    sheet_regions.py SHEET.ppm TILE_W TILE_H < QUESTIONS

The sheet is a binary PPM (P6, 8 bits). Each line of QUESTIONS is one of
    changed ROW COL ROW2 COL2 LEFT TOP WIDTH HEIGHT
        how many pixels of the region differ between panel (ROW, COL) and panel
        (ROW2, COL2): a pixel differs when one of its channels differs by more
        than 6 % of 255, which counts as ImageMagick's compare -metric AE -fuzz 6%
        does on these sheets
    colours INDEX LEFT TOP WIDTH HEIGHT
        how many colours a region of tile INDEX (row by row, from 0) holds
Regions are in tile pixels. One answer per line, in order.
"""
import sys

FUZZ = 0.06 * 255


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    if fields[0] != b"P6" or int(fields[3]) != 255:
        raise ValueError("not an 8-bit binary PPM")
    return int(fields[1]), data[at + 1:]


class Sheet:
    def __init__(self, path, tile_w, tile_h):
        self.width, self.pixels = read_ppm(path)
        self.tile_w, self.tile_h = tile_w, tile_h

    def row(self, index, left, top, width, y):
        columns = self.width // self.tile_w
        x0 = (index % columns) * self.tile_w + left
        y0 = (index // columns) * self.tile_h + top + y
        start = (y0 * self.width + x0) * 3
        return self.pixels[start:start + width * 3]

    def changed(self, a, b, left, top, width, height):
        count = 0
        for y in range(height):
            one, two = self.row(a, left, top, width, y), self.row(b, left, top, width, y)
            if one == two:
                continue
            for i in range(0, len(one), 3):
                if max(abs(one[i] - two[i]), abs(one[i + 1] - two[i + 1]), abs(one[i + 2] - two[i + 2])) > FUZZ:
                    count += 1
        return count

    def colours(self, index, left, top, width, height):
        seen = set()
        for y in range(height):
            row = self.row(index, left, top, width, y)
            seen.update(row[i:i + 3] for i in range(0, len(row), 3))
        return len(seen)


def main(path, tile_w, tile_h):
    sheet = Sheet(path, int(tile_w), int(tile_h))
    columns = sheet.width // sheet.tile_w
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        numbers = list(map(int, words[1:]))
        if words[0] == "changed":
            r1, c1, r2, c2, *region = numbers
            print(sheet.changed(r1 * columns + c1, r2 * columns + c2, *region))
        elif words[0] == "colours":
            print(sheet.colours(*numbers))
        else:
            raise ValueError("unknown question: " + line)


if __name__ == "__main__":
    main(*sys.argv[1:4])
