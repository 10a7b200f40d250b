#!/usr/bin/env python3
"""The picture that oil_drop --svg draws of a small sample, in each language and empty, is
well-formed XML and is drawn by librsvg's rsvg-convert as meant: its size, a drop's point in the
point's colour where its circle says, a bar of the histogram in the bars' colour, and text where
the titles are.

usage: picture_render.py OIL_DROP"""

import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
import zlib

SVG = "{http://www.w3.org/2000/svg}"
WIDTH, HEIGHT = 960, 760
POINT_COLOUR = (0x1F, 0x5F, 0xBF)
BAR_COLOUR = (0x5B, 0x8B, 0xD0)


def png_pixels(data):
    """The width, height and rows of RGB pixels of an 8-bit RGB or RGBA PNG without interlace."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and colour in (2, 6) and interlace == 0, header
    size = 4 if colour == 6 else 3
    raw, stride, rows, previous = zlib.decompress(idat), width * size, [], bytearray(width * size)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = row[i - size] if i >= size else 0
            up, corner = previous[i], previous[i - size] if i >= size else 0
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - corner
                near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up),
                           (abs(guess - corner), 2, corner))[2]
                row[i] = (row[i] + near) & 0xFF
        rows.append([tuple(row[x * size:x * size + 3]) for x in range(width)])
        previous = row
    return width, height, rows


def near(pixel, colour, slack=12):
    return all(abs(a - b) <= slack for a, b in zip(pixel, colour))


def dark_pixels(rows, left, top, right, bottom):
    return sum(1 for y in range(top, bottom) for x in range(left, right) if max(rows[y][x]) < 128)


def rendered(svg_path):
    png_path = svg_path[:-4] + ".png"
    subprocess.run(["rsvg-convert", "-o", png_path, svg_path], check=True, timeout=60)
    with open(png_path, "rb") as png:
        return png_pixels(png.read())


SAMPLE_DROPS = 40
ODD_NAME = "a<b&c\"d'e>.txt"  # XML's special characters


def save_sample(folder):
    """Two files of drops whose charges lie near whole multiples of 1.6e-19 C; the second, named
    with XML's special characters, also holds a negative voltage and a drop that counts no charge."""
    lines = []
    for i in range(SAMPLE_DROPS):
        count, time = 1 + i % 6, 10 + (i * 7) % 20
        charge = count * 1.6e-19 * (1 + 0.04 * math.sin(i))
        fall = (1 + 0.0253 * math.sqrt(time)) * time
        lines.append(f"{round(6.636e-15 / (charge * fall ** 1.5), 1)} {time}\n")
    lines += ["-250 20\n", "500 30\n"]
    for name, part in (("drops.txt", lines[:SAMPLE_DROPS // 2]), (ODD_NAME, lines[SAMPLE_DROPS // 2:])):
        with open(os.path.join(folder, name), "w") as f:
            f.writelines(part)


def check(program, folder, arguments, failures):
    name = "-".join(arguments)
    locale = "zh_CN.UTF-8" if arguments[0] == "chinese" else "C.UTF-8"
    files = [] if "empty" in arguments else ["drops.txt", ODD_NAME]
    drawn = subprocess.run([program, "--svg", *files], capture_output=True, timeout=30,
                           cwd=folder, stdin=subprocess.DEVNULL,
                           env=dict(os.environ, LC_ALL=locale, LANGUAGE=""))
    # The sample's 500 30 is left out, and named as no drop's charge: status 1.
    if drawn.returncode != (0 if "empty" in arguments else 1):
        failures.append(f"{name}: status {drawn.returncode}: {drawn.stderr!r}")
    svg = drawn.stdout
    path = os.path.join(folder, name + ".svg")
    with open(path, "wb") as out:
        out.write(svg)
    root = ElementTree.fromstring(svg)  # raises where the XML is not well-formed
    if root.tag != SVG + "svg" or root.get("viewBox") != f"0 0 {WIDTH} {HEIGHT}":
        failures.append(f"{name}: root {root.tag} viewBox {root.get('viewBox')}")
    width, height, rows = rendered(path)
    if (width, height) != (WIDTH, HEIGHT):
        failures.append(f"{name}: rendered {width}x{height}")
        return
    if dark_pixels(rows, 0, 0, WIDTH, 50) < 200:
        failures.append(f"{name}: no title drawn")
    circles = [c for c in root.iter(SVG + "circle") if c.find(SVG + "title") is not None]
    if "empty" in arguments:
        if circles or dark_pixels(rows, 200, 200, 500, 260) < 100:
            failures.append(f"{name}: the empty picture draws points, or does not say it has none")
        return
    first = [c for c in circles if c.find(SVG + "title").text.startswith("drops.txt")]
    escaped = [c for c in circles if c.find(SVG + "title").text.startswith(ODD_NAME)]
    if not first or not escaped:
        failures.append(f"{name}: points of both files expected, found {len(first)} and {len(escaped)}")
        return
    x, y = round(float(first[0].get("cx"))), round(float(first[0].get("cy")))
    if not near(rows[y][x], POINT_COLOUR):
        failures.append(f"{name}: the point at {x},{y} is drawn {rows[y][x]}")
    bars = [p for p in root.iter(SVG + "path") if p.get("class") == "bins"]
    # The first bar: M left base V top H right V base Z; its middle.
    corners = bars[0].get("d")[1:].replace("V", " ").replace("H", " ").split() if bars else []
    if len(corners) < 4:
        failures.append(f"{name}: no bar in the histogram")
        return
    left, base, top, right = (float(v) for v in corners[:4])
    bar_x, bar_y = round((left + right) / 2), round((base + top) / 2)
    if not near(rows[bar_y][bar_x], BAR_COLOUR):
        failures.append(f"{name}: the bar at {bar_x},{bar_y} is drawn {rows[bar_y][bar_x]}")
    coloured = sum(1 for row in rows for pixel in row if near(pixel, POINT_COLOUR, 40))
    if coloured < 300:
        failures.append(f"{name}: only {coloured} pixels in the points' colour")


def main():
    if shutil.which("rsvg-convert") is None:
        sys.exit("rsvg-convert is missing: install librsvg2-bin")
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        save_sample(folder)
        for arguments in (["english"], ["chinese"], ["english", "empty"], ["chinese", "empty"]):
            check(sys.argv[1], folder, arguments, failures)
    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
