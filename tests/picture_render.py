#!/usr/bin/env python3
"""The picture that oil_drop --svg draws of a small sample, of a lone drop, of 10^5 drops and of
extreme ones, in each language and empty, is well-formed XML and is drawn by librsvg's
rsvg-convert as meant: its size, a drop's point in the point's colour where its circle says,
inside the frame, a bar of the histogram in the bars' colour, text where the titles are, no NaN
or infinity in any attribute or tick, and in English no Chinese.

usage: picture_render.py OIL_DROP [FOLDER]   (FOLDER keeps the pictures and their PNGs, to look at)"""

import math
import os
import re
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


def drop_line(i):
    """A drop's readings whose charge lies near a whole multiple of 1.6e-19 C."""
    count, time = 1 + i % 6, 10 + (i * 7) % 20
    charge = count * 1.6e-19 * (1 + 0.04 * math.sin(i))
    fall = (1 + 0.0253 * math.sqrt(time)) * time
    return f"{round(6.636e-15 / (charge * fall ** 1.5), 1)} {time}\n"


MANY_DROPS = 100000
# The files each case reads, and the status it ends with: the sample's impossible drop is said.
CASES = {"sample": (["drops.txt", ODD_NAME], 1), "empty": ([], 0), "one": (["one.txt"], 0),
         "many": (["many.txt"], 0), "extreme": (["extreme.txt"], 1)}
# Negative drops, counts of millions and billions, and drops refused: 0 V, no fall time, NaN.
EXTREME_LINES = ["-250 20\n", "0.00013 20\n", "-4.6067510745099145e-06 2.5\n", "365 3.1\n", "0 20\n",
                 "250 -18.6\n", "nan 20\n", "250 inf\n"]
# The frame of the drops' panel.
SCATTER = (92, 70, 600, 400)


def save_sample(folder):
    """Two files of drops whose charges lie near whole multiples of 1.6e-19 C; the second, named
    with XML's special characters, also holds a negative voltage and a drop that counts no charge."""
    lines = [drop_line(i) for i in range(SAMPLE_DROPS)]
    lines += ["-250 20\n", "500 30\n"]
    for name, part in (("drops.txt", lines[:SAMPLE_DROPS // 2]), (ODD_NAME, lines[SAMPLE_DROPS // 2:])):
        with open(os.path.join(folder, name), "w") as f:
            f.writelines(part)
    with open(os.path.join(folder, "one.txt"), "w") as f:
        f.write("250 18.6\n")
    with open(os.path.join(folder, "many.txt"), "w") as f:
        f.writelines(drop_line(i) for i in range(MANY_DROPS))
    with open(os.path.join(folder, "extreme.txt"), "w") as f:
        f.writelines(EXTREME_LINES)


def unfinite(root):
    """The attributes and ticks' texts that hold a NaN or an infinity in any form a library writes
    (nan, -nan(ind), inf, Infinity, 1.#INF...), or a coordinate of 10000 or more, svg_out's
    farthest, which an infinity is written as."""
    found = []
    for element in root.iter():
        for name, value in element.attrib.items():
            numbers = [] if value.startswith("#") else re.findall(r"[0-9.]+", value)
            if re.search(r"nan|inf", value, re.IGNORECASE) or any(float(n) >= 10000 for n in numbers if n != "."):
                found.append(f"{name}={value[:40]}")
        if (element.get("class") or "").endswith("-tick") and re.search(r"nan|inf", element.text or "", re.I):
            found.append(f"tick {element.text}")
    return found


def check(program, folder, arguments, failures):
    name = "-".join(arguments)
    locale = "zh_CN.UTF-8" if arguments[0] == "chinese" else "C.UTF-8"
    files, status = CASES[arguments[1]]
    run = subprocess.run([program, "--svg", *files], capture_output=True, timeout=30,
                         cwd=folder, stdin=subprocess.DEVNULL,
                         env=dict(os.environ, LC_ALL=locale, LANGUAGE=""))
    svg = run.stdout
    if run.returncode != status:
        failures.append(f"{name}: status {run.returncode}, not {status}")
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
    if dark_pixels(rows, 0, 0, WIDTH, 40) < 200 or dark_pixels(rows, 300, 40, 660, 58) < 40:
        failures.append(f"{name}: no title drawn, or no line under it")
    text = svg.decode()
    if "nan" in text.lower():
        failures.append(f"{name}: NaN in the picture")
    if unfinite(root):
        failures.append(f"{name}: not finite: {unfinite(root)[:3]}")
    if arguments[0] == "english" and any(0x2E80 <= ord(c) <= 0x9FFF or 0xFF00 <= ord(c) <= 0xFFEF for c in text):
        failures.append(f"{name}: Chinese in the English picture")
    circles = [c for c in root.iter(SVG + "circle") if c.find(SVG + "title") is not None]
    for c in circles:
        x, y, r = (float(c.get(a)) for a in ("cx", "cy", "r"))
        if not (SCATTER[0] < x - r and x + r < SCATTER[2] and SCATTER[1] < y - r and y + r < SCATTER[3]):
            failures.append(f"{name}: the point at {x},{y} of radius {r} is not inside the frame")
            break
    if arguments[1] in ("one", "many", "extreme"):
        biggest = max(circles, key=lambda c: float(c.get("r")), default=None)
        x, y = round(float(biggest.get("cx"))), round(float(biggest.get("cy")))
        if not near(rows[y][x], POINT_COLOUR):
            failures.append(f"{name}: the point at {x},{y} is drawn {rows[y][x]}")
        return
    if arguments[1] == "empty":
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
    with tempfile.TemporaryDirectory() as scratch:
        folder = sys.argv[2] if len(sys.argv) > 2 else scratch
        os.makedirs(folder, exist_ok=True)
        save_sample(folder)
        for lang in ("english", "chinese"):
            for case in CASES:
                check(sys.argv[1], folder, [lang, case], failures)
    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
