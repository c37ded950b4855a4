#!/usr/bin/env python3
"""Draws the program's own pictures: list-button and check-box icons, the
application icon, the splash picture and the kit's Qt image bundle.

usage: make_artwork.py OUT_FOLDER
Everything is drawn here from simple shapes; no picture comes from elsewhere.
"""
import math
import os
import struct
import sys
import zlib

BLUE = (40, 96, 200, 255)
GREY = (160, 160, 160, 255)
RED = (200, 50, 50, 255)
GREEN = (40, 160, 80, 255)
DARK = (60, 60, 60, 255)
WHITE = (255, 255, 255, 255)
CLEAR = (0, 0, 0, 0)


class Canvas:
    def __init__(self, w, h, fill=CLEAR):
        self.w, self.h = w, h
        self.px = [list(fill) for _ in range(w * h)]

    def blend(self, x, y, colour, coverage=1.0):
        if not (0 <= x < self.w and 0 <= y < self.h) or coverage <= 0:
            return
        a = colour[3] / 255.0 * min(1.0, coverage)
        p = self.px[y * self.w + x]
        out_a = a + p[3] / 255.0 * (1 - a)
        if out_a <= 0:
            return
        for i in range(3):
            p[i] = int((colour[i] * a + p[i] * (p[3] / 255.0) * (1 - a)) / out_a)
        p[3] = int(out_a * 255)

    def shape(self, inside, colour, samples=3):
        """Fills where inside(x, y) holds, antialiased by supersampling."""
        for y in range(self.h):
            for x in range(self.w):
                hits = 0
                for sy in range(samples):
                    for sx in range(samples):
                        if inside(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples):
                            hits += 1
                if hits:
                    self.blend(x, y, colour, hits / (samples * samples))

    def rounded_rect(self, x0, y0, x1, y1, r, colour):
        def inside(x, y):
            if not (x0 <= x <= x1 and y0 <= y <= y1):
                return False
            cx = min(max(x, x0 + r), x1 - r)
            cy = min(max(y, y0 + r), y1 - r)
            return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
        self.shape(inside, colour)

    def circle(self, cx, cy, r, colour):
        self.shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, colour)

    def ring(self, cx, cy, r, width, colour):
        self.shape(lambda x, y: (r - width) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r, colour)

    def line(self, xa, ya, xb, yb, width, colour):
        def inside(x, y):
            dx, dy = xb - xa, yb - ya
            length2 = dx * dx + dy * dy or 1
            t = max(0.0, min(1.0, ((x - xa) * dx + (y - ya) * dy) / length2))
            px, py = xa + t * dx, ya + t * dy
            return (x - px) ** 2 + (y - py) ** 2 <= (width / 2.0) ** 2
        self.shape(inside, colour)

    def polygon(self, points, colour):
        def inside(x, y):
            result = False
            j = len(points) - 1
            for i in range(len(points)):
                xi, yi = points[i]
                xj, yj = points[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    result = not result
                j = i
            return result
        self.shape(inside, colour)

    def png(self):
        raw = b"".join(
            b"\x00" + bytes(c for p in self.px[y * self.w:(y + 1) * self.w] for c in p) for y in range(self.h))
        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def ico(canvas):
    """A one-image .ico holding the PNG."""
    data = canvas.png()
    size = lambda n: 0 if n >= 256 else n
    return (struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", size(canvas.w), size(canvas.h), 0, 0, 1, 32,
                                                       len(data), 22) + data)


# ---- the pictures -------------------------------------------------------------

STATE_COLOURS = {"std": BLUE, "disabled": GREY, "hover": (70, 130, 230, 255), "pressed": (20, 60, 150, 255)}


def glyph(name, s, colour):
    """The sign of a button, drawn on an s-by-s canvas."""
    c = Canvas(s, s)
    k = s / 16.0
    if name == "new" or name == "add":
        c.line(8 * k, 3 * k, 8 * k, 13 * k, 2.4 * k, colour)
        c.line(3 * k, 8 * k, 13 * k, 8 * k, 2.4 * k, colour)
    elif name == "delete":
        c.line(4 * k, 4 * k, 12 * k, 12 * k, 2.4 * k, colour)
        c.line(12 * k, 4 * k, 4 * k, 12 * k, 2.4 * k, colour)
    elif name == "edit":
        c.line(4 * k, 12 * k, 12 * k, 4 * k, 3 * k, colour)
        c.polygon([(2.5 * k, 13.5 * k), (3.2 * k, 10.5 * k), (5.5 * k, 12.8 * k)], colour)
    elif name == "move_up":
        c.polygon([(8 * k, 3 * k), (13 * k, 10 * k), (3 * k, 10 * k)], colour)
        c.line(8 * k, 9 * k, 8 * k, 13 * k, 2.4 * k, colour)
    elif name == "move_dn":
        c.polygon([(8 * k, 13 * k), (13 * k, 6 * k), (3 * k, 6 * k)], colour)
        c.line(8 * k, 3 * k, 8 * k, 7 * k, 2.4 * k, colour)
    elif name == "options":
        c.ring(8 * k, 8 * k, 6 * k, 2.2 * k, colour)
        for i in range(6):
            a = i * math.pi / 3
            c.line(8 * k + 5 * k * math.cos(a), 8 * k + 5 * k * math.sin(a), 8 * k + 7.5 * k * math.cos(a),
                   8 * k + 7.5 * k * math.sin(a), 2.2 * k, colour)
    elif name == "next_device":
        c.polygon([(5 * k, 3 * k), (12 * k, 8 * k), (5 * k, 13 * k)], colour)
    return c


def check_box(s, state, list_style=False):
    c = Canvas(s, s)
    k = s / 16.0
    frame = GREY if "disabled" in state else DARK
    inset = 2 * k if list_style else 1.5 * k
    if state != "empty":
        c.rounded_rect(inset, inset, s - inset, s - inset, 2 * k, frame)
        c.rounded_rect(inset + 1.2 * k, inset + 1.2 * k, s - inset - 1.2 * k, s - inset - 1.2 * k, 1.2 * k,
                       (235, 235, 235, 255) if "disabled" in state else WHITE)
    mark = GREY if "disabled" in state else BLUE
    if state in ("checked", "disabled_checked"):
        c.line(4.5 * k, 8.5 * k, 7 * k, 11 * k, 2 * k, mark)
        c.line(7 * k, 11 * k, 11.5 * k, 5 * k, 2 * k, mark)
    elif state == "unknown":
        c.line(5 * k, 8 * k, 11 * k, 8 * k, 2.2 * k, mark)
    return c


def file_icon(s, duplicate=False):
    c = Canvas(s, s)
    k = s / 16.0
    if duplicate:
        c.rounded_rect(5 * k, 1 * k, 14 * k, 12 * k, 1 * k, GREY)
    c.rounded_rect(2 * k, 3 * k, 11 * k, 15 * k, 1 * k, DARK)
    c.rounded_rect(3 * k, 4 * k, 10 * k, 14 * k, 0.5 * k, WHITE)
    for row in (6, 8, 10, 12):
        c.line(4 * k, row * k, 9 * k, row * k, 0.8 * k, GREY)
    return c


def app_icon(s):
    c = Canvas(s, s)
    k = s / 32.0
    c.rounded_rect(1 * k, 1 * k, 31 * k, 31 * k, 7 * k, BLUE)
    c.ring(16 * k, 16 * k, 10 * k, 3 * k, WHITE)
    c.line(19 * k, 19 * k, 26 * k, 26 * k, 3.5 * k, WHITE)
    return c


def splash():
    w, h = 480, 280
    c = Canvas(w, h, (245, 247, 252, 255))
    for y in range(h - 35, h):
        for x in range(w):
            c.px[y * w + x] = [225, 230, 242, 255]
    logo = app_icon(120)
    for y in range(120):
        for x in range(120):
            p = logo.px[y * 120 + x]
            c.blend(x + 180, y + 50, tuple(p), 1.0)
    return c


def switch(s, state):
    c = Canvas(2 * s, s)
    k = s / 16.0
    track = {"on": GREEN, "off": GREY, "pressed": DARK}[state]
    c.rounded_rect(1 * k, 3 * k, 31 * k, 13 * k, 5 * k, track)
    knob_x = 24 * k if state == "on" else 8 * k
    c.circle(knob_x, 8 * k, 4 * k, WHITE)
    return c


def lamp(s, on, colour):
    c = Canvas(s, s)
    c.circle(s / 2, s / 2, s * 0.42, colour if on else GREY)
    c.ring(s / 2, s / 2, s * 0.45, s * 0.06, DARK)
    return c


def cloud(s):
    c = Canvas(s, s)
    k = s / 16.0
    for cx, cy, r in ((5, 10, 3.5), (9, 7.5, 4.5), (12.5, 10.5, 3)):
        c.circle(cx * k, cy * k, r * k, BLUE)
    c.rounded_rect(4 * k, 10 * k, 13 * k, 13.5 * k, 1.5 * k, BLUE)
    return c


def warning(s):
    c = Canvas(s, s)
    k = s / 32.0
    c.polygon([(16 * k, 3 * k), (30 * k, 28 * k), (2 * k, 28 * k)], BLUE)
    c.line(16 * k, 11 * k, 16 * k, 20 * k, 3 * k, WHITE)
    c.circle(16 * k, 24 * k, 1.8 * k, WHITE)
    return c


def device(s, index):
    c = Canvas(s, s)
    k = s / 32.0
    c.rounded_rect(3 * k, 8 * k, 29 * k, 24 * k, 4 * k, DARK)
    for i in range(index + 1):
        c.circle((8 + 6 * i) * k, 16 * k, 2.2 * k, (BLUE, GREEN, RED, (230, 170, 40, 255))[i])
    return c


def qt_bundle(scale):
    s = 16 * scale
    pictures = {
        "biopac_off": lamp(s, False, GREEN), "biopac_on": lamp(s, True, GREEN),
        "icon_next_device": glyph("next_device", s, BLUE),
        "icon_next_device_hover": glyph("next_device", s, STATE_COLOURS["hover"]),
        "lsl_off": lamp(s, False, BLUE), "lsl_on": lamp(s, True, BLUE), "qv_cloud": cloud(s),
        "switch_off": switch(s, "off"), "switch_on": switch(s, "on"), "switch_pressed": switch(s, "pressed"),
        "warning_blue_w32": warning(32 * scale),
    }
    for name in ("add", "delete", "edit", "options"):
        pictures["icon_" + name] = glyph(name, s, STATE_COLOURS["std"])
        for state in ("disabled", "hover", "pressed"):
            pictures["icon_%s_%s" % (name, state)] = glyph(name, s, STATE_COLOURS[state])
    for i, name in enumerate(("response_pad", "trigger_box", "button_box", "foot_pedal")):
        pictures["device_" + name] = device(32 * scale, i)
    return pictures


def main():
    out = sys.argv[1]
    os.makedirs(os.path.join(out, "graphics"), exist_ok=True)
    write = lambda name, data: open(os.path.join(out, name), "wb").write(data)

    for name in ("edit", "move_up", "move_dn", "delete", "new"):
        write("icon_lb_%s_std.png" % name, glyph(name, 16, STATE_COLOURS["std"]).png())
        write("icon_lb_%s_disabled.png" % name, glyph(name, 16, STATE_COLOURS["disabled"]).png())
    write("icon_lb_delete_hover.png", glyph("delete", 16, RED).png())

    for state in ("empty", "disabled", "checked", "unchecked", "unknown"):
        write("chk_%s.png" % state, check_box(16, state).png())
        write("chk_%s_list.png" % state, check_box(16, state, True).png()) if state not in ("empty", "disabled") else None
    write("chk_disabled_checked.PNG", check_box(16, "disabled_checked").png())
    write("chk_disabled_list.png", check_box(16, "disabled", True).png())
    write("icon_file.png", file_icon(16).png())
    write("icon_file_duplicate.png", file_icon(16, True).png())
    write("icon_app.ico", ico(app_icon(32)))
    write("icon_document.ico", ico(file_icon(32)))
    write("icon_app.png", app_icon(32).png())
    write("Quorvel 6 splash screen.png", splash().png())

    for scale, suffix in ((1, ""), (2, "@2x")):
        for name, canvas in qt_bundle(scale).items():
            write(os.path.join("graphics", name + suffix + ".png"), canvas.png())
    write(os.path.join("graphics", "checkmark.png"), check_box(16, "checked").png())
    write(os.path.join("graphics", "x_no_can_do.png"), glyph("delete", 16, RED).png())

    # The Qt resource list of the bundle.
    names = sorted(os.listdir(os.path.join(out, "graphics")))
    entries = "".join("    <file>graphics/%s</file>\n" % n for n in names)
    write("graphics.qrc", ("<RCC>\n  <qresource prefix=\"/\">\n%s  </qresource>\n</RCC>\n" % entries).encode())


if __name__ == "__main__":
    main()
