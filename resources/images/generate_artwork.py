#!/usr/bin/env python3
"""Writes every SVG picture of GRAVELUNE into this folder and the resource list
../gravelune.qrc.

Board pictures are drawn in twips (1440 per inch, 15 twips = 1 pixel at 100 %),
in the coordinates they take on the board once placed at their offset from the
anchor hole centre, so a hole pitch is 200 user units.  Toolbar, tool-box and
pointer pictures are drawn in pixels.

Run:  python3 generate_artwork.py            (writes the pictures and the .qrc)
      python3 generate_artwork.py --check F  (also writes F, a board with one
                                              part of each kind, leads drawn)
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# ---------------------------------------------------------------- palette
INK = "#1f2a44"          # outlines, pins, text
PAPER = "#ffffff"
AND_FILL = "#d7e7ff"
OR_FILL = "#d9f2dc"
XOR_FILL = "#ffe4c4"
BUF_FILL = "#ebdfff"
CHIP_BODY = "#e4e8ef"
CHIP_EDGE = "#3c4a5e"
PIN_METAL = "#9aa3ad"
HIGH = "#e0362c"         # level 1
LOW = "#2f5f9e"          # level 0
WIRE = "#2c6fbd"
WIRE_LIGHT = "#8fbdf0"
FONT = "DejaVu Sans"

# palette entries of the display frames (navy, bright green, red, teal)
DISPLAY_COLOURS = {1: "#000080", 2: "#00c000", 3: "#ff0000", 4: "#008080"}


def svg(w, h, body, comment=None, extra=""):
    head = f"<!-- {comment} -->\n" if comment else ""
    return (f'{head}<svg xmlns="http://www.w3.org/2000/svg" version="1.1" '
            f'width="{w}" height="{h}" viewBox="0 0 {w} {h}"{extra}>\n{body}</svg>\n')


def line(x1, y1, x2, y2, colour=INK, width=20, cap="round", extra=""):
    return (f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{colour}" '
            f'stroke-width="{width}" stroke-linecap="{cap}"{extra}/>\n')


def rect(x, y, w, h, fill, stroke="none", sw=0, rx=0, extra=""):
    r = f' rx="{rx}" ry="{rx}"' if rx else ""
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke != "none" else ""
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}"{r} fill="{fill}"{s}{extra}/>\n'


def circle(cx, cy, r, fill, stroke="none", sw=0, extra=""):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke != "none" else ""
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"{s}{extra}/>\n'


def path(d, fill="none", stroke=INK, sw=20, extra=""):
    s = f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" stroke-linecap="round"' \
        if stroke != "none" else ""
    return f'<path d="{d}" fill="{fill}"{s}{extra}/>\n'


def text(x, y, s, size, fill=INK, anchor="middle", weight="normal", extra=""):
    s = s.replace("&", "&amp;").replace("<", "&lt;")
    return (f'<text x="{x}" y="{y}" font-family="{FONT}" font-size="{size}" '
            f'font-weight="{weight}" fill="{fill}" text-anchor="{anchor}"{extra}>{s}</text>\n')


def g(body, transform):
    return f'<g transform="{transform}">\n{body}</g>\n'


# ---------------------------------------------------------------- gate shapes
# A gate body fits the box x0..x1, y0..y1; it points right.

def and_body(x0, y0, x1, y1, fill, sw):
    h = y1 - y0
    rx = min(x1 - x0, h / 2 * 0.62 + 0)  # horizontal radius of the nose
    xs = x1 - rx
    return path(f"M{x0},{y0} H{xs:.1f} A{rx:.1f},{h/2:.1f} 0 0 1 {xs:.1f},{y1} H{x0} Z",
                fill, INK, sw)


def or_back(x0, y0, y1, depth):
    return f"Q{x0 + depth:.1f},{(y0 + y1) / 2:.1f} {x0},{y0}"


def or_body(x0, y0, x1, y1, fill, sw):
    w = x1 - x0
    ym = (y0 + y1) / 2
    depth = w * 0.26
    d = (f"M{x0},{y0} C{x0 + w * 0.48:.1f},{y0} {x0 + w * 0.85:.1f},{y0 + (ym - y0) * 0.42:.1f} {x1},{ym} "
         f"C{x0 + w * 0.85:.1f},{y1 - (y1 - ym) * 0.42:.1f} {x0 + w * 0.48:.1f},{y1} {x0},{y1} "
         f"{or_back(x0, y0, y1, depth)} Z")
    return path(d, fill, INK, sw)


def xor_extra(x0, y0, x1, y1, sw, gap):
    w = x1 - x0
    depth = w * 0.26
    xb = x0 - gap
    return path(f"M{xb:.1f},{y0} Q{xb + depth:.1f},{(y0 + y1) / 2:.1f} {xb:.1f},{y1}", "none", INK, sw)


def buffer_body(x0, y0, x1, y1, fill, sw):
    return path(f"M{x0},{y0} L{x1},{(y0 + y1) / 2} L{x0},{y1} Z", fill, INK, sw)


def bubble(cx, cy, r, sw):
    return circle(cx, cy, r, PAPER, INK, sw)


GATE_FILL = {1: AND_FILL, 2: AND_FILL, 3: OR_FILL, 4: OR_FILL, 5: XOR_FILL, 6: XOR_FILL,
             7: BUF_FILL, 8: BUF_FILL}


def gate_symbol(gtype, bx0, by0, bx1, by1, inputs_y, out_y, in_x0, out_x1, sw, pin_sw):
    """Gate of a type drawn in the box, input stubs from in_x0 at inputs_y,
    output stub (after the bubble of inverting types) up to out_x1 at out_y."""
    fill = GATE_FILL[gtype]
    inverting = gtype in (2, 4, 6, 8)
    out = ""
    for y in inputs_y:
        out += line(in_x0, y, bx0 + (bx1 - bx0) * 0.4, y, INK, pin_sw, "butt")
    bub_r = (bx1 - bx0) * 0.11 if gtype in (7, 8) else (bx1 - bx0) * 0.111
    tip = bx1
    out += line(tip, out_y, out_x1, out_y, INK, pin_sw, "butt")
    if gtype in (1, 2):
        out += and_body(bx0, by0, bx1, by1, fill, sw)
    elif gtype in (3, 4):
        out += or_body(bx0, by0, bx1, by1, fill, sw)
    elif gtype in (5, 6):
        gap = (bx1 - bx0) * 0.15
        out += or_body(bx0 + gap, by0, bx1, by1, fill, sw)
        out += xor_extra(bx0 + gap, by0, bx1, by1, sw, gap)
    else:
        out += buffer_body(bx0, by0, bx1, by1, fill, sw)
    if inverting:
        out += bubble(tip + bub_r, out_y, bub_r, sw * 0.8)
    return out


# ---------------------------------------------------------------- board parts (twips)
SW = 28       # outline of parts on the board
PIN_SW = 20   # pin stubs


def board_gate(gtype):
    """Two-input gate: 390 x 600 (types 1, 3, 5) or 420 x 600 (2, 4, 6); placed at
    (x + 90 or x + 60, y - 100).  One-input gate: same widths, 600 high, placed at
    (x + 90 or x + 60, y - 300).  The right edge is x + 480 for every type."""
    inverting = gtype in (2, 4, 6, 8)
    w = 420 if inverting else 390
    h = 600
    if gtype <= 6:
        ins, out_y, by0, by1 = (100, 500), 300, 60, 540
    else:
        ins, out_y, by0, by1 = (300,), 300, 100, 500
    # body box x 60..330 in image units for every type; inverting types carry the
    # bubble (330..390) and a stub up to 420, plain types a stub up to 390
    return svg(w, h, gate_symbol(gtype, 60, by0, 330, by1, ins, out_y, 0, w, SW, PIN_SW))


def led(lit):
    """LED between pins c and c+2: 180 x 300, placed at (x + 110, y - 150)."""
    w, h, cx, cy, r = 180, 300, 90, 150, 70
    out = line(0, cy, w, cy, INK, PIN_SW, "butt")
    chord = 58                       # the flat of the cathode, on the right
    dy = math.sqrt(r * r - chord * chord)
    body = (f"M{cx + chord},{cy - dy:.1f} A{r},{r} 0 1 0 {cx + chord},{cy + dy:.1f} Z")
    if lit:
        out += circle(cx, cy, 88, "#fff176", extra=' fill-opacity="0.75"')
        for ang in (-60, -90, -120, 60, 90, 120):
            a = math.radians(ang)
            x1, y1 = cx + 100 * math.cos(a), cy + 100 * math.sin(a)
            x2, y2 = cx + 140 * math.cos(a), cy + 140 * math.sin(a)
            out += line(f"{x1:.1f}", f"{y1:.1f}", f"{x2:.1f}", f"{y2:.1f}", "#f9a825", 18)
        out += path(body, "#ff2a1f", INK, 22)
        out += '<ellipse cx="68" cy="120" rx="30" ry="20" fill="#ffe0d8" fill-opacity="0.9"/>\n'
    else:
        out += path(body, "#8a3530", INK, 22)
        out += '<ellipse cx="68" cy="120" rx="28" ry="18" fill="#ffffff" fill-opacity="0.25"/>\n'
    return svg(w, h, out)


def wire(horizontal):
    """Conductor strip, stretched by the board: 100 high (horizontal, strip centred
    32 below the top, on the hole line) or 100 wide (vertical, strip centred 30 from
    the left)."""
    if horizontal:
        body = (rect(0, 12.5, 100, 40, WIRE) + rect(0, 20, 100, 9, WIRE_LIGHT))
    else:
        body = (rect(10, 0, 40, 100, WIRE) + rect(17, 0, 9, 100, WIRE_LIGHT))
    return svg(100, 100, body, extra=' preserveAspectRatio="none"')


def vcc():
    """Logic-high source: 270 x 260, placed at (x - 135, y - 350); pin at (135, 350)."""
    out = line(135, 100, 135, 260, INK, 24, "butt")
    out += rect(12, 6, 246, 104, HIGH, INK, 16, rx=40)
    out += text(135, 88, "Vcc", 82, "#ffffff", weight="bold")
    return svg(270, 260, out)


def ground():
    """Ground: 300 x 270, placed at (x - 150, y + 40); pin at (150, -40)."""
    out = line(150, 0, 150, 140, INK, 24, "butt")
    out += line(25, 140, 275, 140, INK, 30)
    out += line(70, 190, 230, 190, INK, 30)
    out += line(115, 240, 185, 240, INK, 30)
    return svg(300, 270, out)


def switch(level, hover):
    """Input switch 440 x 240 at (350, 1080 + d), the hole line 120 below its top;
    hover buttons 480 x 300 at (330, 1050 + d), same centre."""
    col = HIGH if level else "#59606b"
    out = rect(12, 22, 416, 196, "#fff3f0" if level else "#f7f8fa", "#8a919c", 14, rx=44)
    out += line(0, 120, 95, 120, INK, 18, "butt")
    out += line(345, 120, 440, 120, INK, 18, "butt")
    if level:
        out += line(95, 120, 345, 120, col, 30)
    else:
        out += line(95, 120, 318, 44, col, 30)
    out += circle(95, 120, 24, PAPER, INK, 14)
    out += circle(345, 120, 24, PAPER, INK, 14)
    out += text(220, 200, "1" if level else "0", 78, col, weight="bold")
    if not hover:
        return svg(440, 240, out)
    hov = rect(5, 5, 470, 290, "#fffbe6", "#f2a900", 10, rx=56)
    hov += rect(14, 14, 452, 272, "none", "#f2a900", 16, rx=50)
    return svg(480, 300, hov + g(out, "translate(20,30)"))


def probe(high):
    """Oscilloscope probe picture, 600 x 480 (its place is free: 4000, 5000 when it
    appears, then centred on the drop point)."""
    col = HIGH if high else LOW
    out = rect(10, 10, 580, 460, "#37474f", INK, 16, rx=60)
    out += rect(50, 50, 340, 280, "#0f2a20", "#90a4ae", 10, rx=22)
    for gx in range(50 + 68, 390, 68):
        out += line(gx, 56, gx, 324, "#24553f", 6, "butt")
    for gy in (120, 190, 260):
        out += line(56, gy, 384, gy, "#24553f", 6, "butt")
    ty = 100 if high else 280
    out += line(66, ty, 374, ty, "#45ff8f", 18)
    out += rect(410, 50, 150, 280, PAPER, "#90a4ae", 10, rx=22)
    out += text(485, 250, "1" if high else "0", 200, col, weight="bold")
    out += text(300, 430, "HAUT" if high else "BAS", 88, "#ffffff", weight="bold")
    out += circle(70, 405, 20, col)
    return svg(600, 480, out)


def pin_legs(xs_left, ys_left, xs_right, ys_right, w_leg=40, h_leg=56):
    out = ""
    for y in ys_left:
        out += rect(xs_left, y - h_leg / 2, w_leg, h_leg, PIN_METAL, INK, 8)
    for y in ys_right:
        out += rect(xs_right, y - h_leg / 2, w_leg, h_leg, PIN_METAL, INK, 8)
    return out


def package(w, h, ox, oy, in_rows, out_rows, out_col, inner, in_labels=None, out_labels=None,
            body_fill=CHIP_BODY, label_size=110, notch=True, label_inset=40):
    """A packaged part with its inputs in the column of the anchor and its outputs
    in column out_col; (ox, oy) is the image's offset from the anchor centre, so
    the pin of row k lies at image y = oy + 200 k."""
    left_lead_end = 150 - ox                 # image x where the input leads end
    right_lead_end = out_col * 200 - 150 - ox
    bx0, bx1 = left_lead_end, right_lead_end
    out = rect(bx0, 20, bx1 - bx0, h - 40, body_fill, CHIP_EDGE, 28, rx=36)
    if notch:
        out += path(f"M{w/2 - 70},{20} A70,70 0 0 0 {w/2 + 70},{20}", "#c5ccd6", CHIP_EDGE, 16)
    out += pin_legs(bx0 - 40, [oy + 200 * k for k in in_rows],
                    bx1, [oy + 200 * k for k in out_rows])
    out += inner
    if in_labels:
        for k, s in zip(in_rows, in_labels):
            out += text(bx0 + label_inset, oy + 200 * k + label_size * 0.36, s, label_size, INK,
                        anchor="start", weight="bold")
    if out_labels:
        for k, s in zip(out_rows, out_labels):
            out += text(bx1 - label_inset, oy + 200 * k + label_size * 0.36, s, label_size, INK,
                        anchor="end", weight="bold")
    return svg(w, h, out)


def chip(gate_type, inputs):
    """Gate chips: three 3-input gates, 1180 x 1860 at (x + 110, y - 130); two
    4-input gates, 1000 x 1660 at (x + 100, y - 130)."""
    if inputs == 3:
        w, h, ox, oy, out_col, groups = 1180, 1860, 110, 130, 7, 3
        out_rows = [1, 4, 7]
    else:
        w, h, ox, oy, out_col, groups = 1000, 1660, 100, 130, 6, 2
        out_rows = [2, 5]
    bx0 = 150 - ox
    bx1 = out_col * 200 - 150 - ox
    inner = ""
    gw = 330 if inputs == 3 else 300
    gx0 = (bx0 + bx1) / 2 - gw / 2 - 40
    gx1 = gx0 + gw
    for gi in range(groups):
        rows = [gi * inputs + k for k in range(inputs)]
        ys = [oy + 200 * k for k in rows]
        yc = (ys[0] + ys[-1]) / 2
        by0, by1 = ys[0] - 60, ys[-1] + 60
        yo = oy + 200 * out_rows[gi]
        for y in ys:
            inner += line(bx0 + 14, y, gx0 + 60, y, INK, 14, "butt")
        inner += path(f"M{gx1 - 5},{yc} H{gx1 + 80} V{yo} H{bx1 - 14}", "none", INK, 14)
        if gate_type == 1:
            inner += and_body(gx0, by0, gx1, by1, AND_FILL, 22)
        else:
            inner += or_body(gx0, by0, gx1, by1, OR_FILL, 22)
        inner += text(gx0 + gw * (0.4 if gate_type == 1 else 0.5), yc + 40, "ET" if gate_type == 1 else "OU",
                      110, INK, weight="bold")
    return package(w, h, ox, oy, list(range(groups * inputs)), out_rows, out_col, inner)


def adder(bits):
    """Adders: 1 bit 440 x 600 at (x + 80, y - 100); 2 bits 780 x 1060 and 4 bits
    1180 x 1860 at (x + 110, y - 130)."""
    if bits == 1:
        w, h, ox, oy, out_col = 440, 600, 80, 100, 3
        ins, outs = [0, 1, 2], [0, 2]
        il, ol = ["A", "B", "Re"], ["S", "Rs"]
        inner = text(250, 352, "\u03a3", 150, "#3b4c66", weight="bold")
        return package(w, h, ox, oy, ins, outs, out_col, inner, il, ol, label_size=72,
                       notch=False, label_inset=30)
    if bits == 2:
        w, h, ox, oy, out_col = 780, 1060, 110, 130, 5
        ins, outs = [0, 1, 2, 3, 4], [1, 2, 3]
        il, ol = ["A0", "A1", "B0", "B1", "Re"], ["S0", "S1", "S2"]
        inner = text(w / 2, 640, "\u03a3", 300, "#3b4c66", weight="bold")
        inner += text(w - 110, 966, "2 bits", 100, "#3b4c66", anchor="end", weight="bold")
    else:
        w, h, ox, oy, out_col = 1180, 1860, 110, 130, 7
        ins, outs = list(range(9)), [1, 2, 3, 4, 7]
        il = ["A0", "A1", "A2", "A3", "B0", "B1", "B2", "B3", "Re"]
        ol = ["S0", "S1", "S2", "S3", "S4"]
        inner = text(w / 2, 1130, "\u03a3", 460, "#3b4c66", weight="bold")
        inner += text(w / 2, 1340, "4 bits", 120, "#3b4c66", weight="bold")
    return package(w, h, ox, oy, ins, outs, out_col, inner, il, ol, label_size=110)


def decoder():
    """BCD to 7-segment decoder: 960 x 1620 at (x + 120, y - 310); inputs rows
    r0..r0+4 (image y 310..1110), outputs a..g rows r0-1..r0+5 (image y 110..1310)."""
    w, h, ox, oy = 960, 1620, 120, 310
    inner = text(w / 2, 230 + 60, "BCD", 140, "#3b4c66", weight="bold")
    inner += path(f"M{w/2},{340} V{470} M{w/2 - 50},{420} L{w/2},{480} L{w/2 + 50},{420}",
                  "none", "#3b4c66", 22)
    # a small 7-segment figure
    fx, fy, sw_, sh = w / 2 - 110, 560, 220, 300
    seg = "#e0362c"
    inner += rect(fx - 40, fy - 40, sw_ + 80, 2 * sh + 80, "#2b2f36", rx=24)
    for (x1, y1, x2, y2) in ((fx, fy, fx + sw_, fy), (fx + sw_, fy, fx + sw_, fy + sh),
                             (fx + sw_, fy + sh, fx + sw_, fy + 2 * sh), (fx, fy + 2 * sh, fx + sw_, fy + 2 * sh),
                             (fx, fy + sh, fx, fy + 2 * sh), (fx, fy, fx, fy + sh), (fx, fy + sh, fx + sw_, fy + sh)):
        inner += line(x1 + (36 if x1 != x2 else 0), y1 + (36 if y1 != y2 else 0),
                      x2 - (36 if x1 != x2 else 0), y2 - (36 if y1 != y2 else 0), seg, 34)
    inner += text(w / 2, 1480, "7 seg.", 120, INK, weight="bold")
    return package(w, h, ox, oy, [0, 1, 2, 3, 4], [-1, 0, 1, 2, 3, 4, 5], 6, inner,
                   ["BI", "1", "2", "4", "8"], list("abcdefg"), label_size=110)


def decoder_marker():
    """Round marker of the blanking input: 60 x 40 at (x + 60, y - 20); a bubble on
    the hole line, on the start of the decoder's pin leg (x + 110)."""
    return svg(60, 40, circle(38, 20, 17, PAPER, INK, 9))


def breadboard(testing):
    """The whole board picture 11500 x 8100 in board coordinates."""
    if testing:
        bg, panel, edge, hole, rim, strip = "#dcefe2", "#f4fbf6", "#3f9b63", "#4e5d52", "#b9dcc5", "#cfe8d8"
    else:
        bg, panel, edge, hole, rim, strip = "#e7e2d6", "#fcfaf4", "#b8ad94", "#5d5647", "#ddd5c2", "#efe9dc"
    out = rect(0, 0, 11500, 8100, bg)
    out += rect(40, 330, 11420, 7730, "none", edge, 24, rx=80)
    # inputs strip along the left edge and legend strip along the bottom
    out += rect(250, 850, 610, 6700, strip, edge, 10, rx=50)
    out += rect(420, 7640, 10730, 380, strip, edge, 10, rx=50)
    # the hole panel
    out += rect(870, 870, 10260, 6660, panel, edge, 20, rx=60)
    # light guide lines every fifth column and row
    for c in range(5, 50, 5):
        x = 1000 + 200 * c - 100
        out += line(x, 900, x, 7500, rim, 6, "butt")
    for r in range(5, 32, 5):
        y = 1000 + 200 * r - 100
        out += line(900, y, 11100, y, rim, 6, "butt")
    holes = []
    for r in range(33):
        y = 1000 + 200 * r
        for c in range(51):
            x = 1000 + 200 * c
            holes.append(f'<rect x="{x - 30}" y="{y - 30}" width="60" height="60" rx="14" ry="14"/>')
    out += f'<g fill="{hole}" stroke="{rim}" stroke-width="12">\n' + "\n".join(holes) + "\n</g>\n"
    return svg(11500, 8100, out)


# ---------------------------------------------------------------- seven-segment display
SEG_H = (410, 60)   # horizontal segment a, d, g
SEG_V = (60, 380)   # vertical segment b, c, e, f
SEG_ON = "#ff2a1f"
SEG_OFF = "#4a2522"


def segment(horizontal, lit):
    w, h = SEG_H if horizontal else SEG_V
    if horizontal:
        pts = f"4,30 34,2 {w-34},2 {w-4},30 {w-34},58 34,58"
    else:
        pts = f"30,4 58,34 58,{h-34} 30,{h-4} 2,{h-34} 2,34"
    fill = SEG_ON if lit else SEG_OFF
    out = f'<polygon points="{pts}" fill="{fill}"/>\n'
    if lit:
        if horizontal:
            out += line(40, 24, w - 40, 24, "#ffb3a8", 10)
        else:
            out += line(24, 40, 24, h - 40, "#ffb3a8", 10)
    return svg(w, h, out)


def display_frame(n):
    """Display frame 680 x 1220 at (x + 60, y - 110).  Segment pictures go in
    front of it at (frame coordinates) a (135, 75), b (530, 110), c (530, 540),
    d (135, 890), e (90, 540), f (90, 110), g (140, 480)."""
    w, h = 680, 1220
    colour = DISPLAY_COLOURS.get(n, "#202020")
    out = rect(14, 14, w - 28, h - 28, "#141414", colour, 28 if n <= 4 else 20, rx=50)
    # pin pads where the leads arrive: f, g, e on the left, b, c, d on the right,
    # a on top, the ground pin at the bottom
    for y in (110, 510, 910):
        out += rect(14, y - 22, 40, 44, PIN_METAL)
        out += rect(w - 54, y - 22, 40, 44, PIN_METAL)
    out += rect(w / 2 - 22, 14, 44, 36, PIN_METAL)
    out += rect(w / 2 - 22, h - 50, 44, 36, PIN_METAL)
    # ground sign over the ground pin
    gy = 1060
    out += line(w / 2, gy + 40, w / 2, gy + 90, "#c8c8c8", 14, "butt")
    out += line(w / 2 - 60, gy + 40, w / 2 + 60, gy + 40, "#c8c8c8", 14)
    out += line(w / 2 - 38, gy + 10, w / 2 + 38, gy + 10, "#c8c8c8", 14)
    out += line(w / 2 - 16, gy - 20, w / 2 + 16, gy - 20, "#c8c8c8", 14)
    # decimal point (never lit)
    out += circle(605, 955, 22, SEG_OFF)
    if n <= 4:
        out += rect(60, 1040, 170, 120, colour, rx=24)
        out += text(145, 1132, f"A{n}", 96, "#ffffff", weight="bold")
    return svg(w, h, out)


# ---------------------------------------------------------------- toolbar icons (16 px)

def icon(body, size=16):
    return svg(size, size, body)


def ic_new():
    return icon(path("M3.5,1.5 H9.5 L12.5,4.5 V14.5 H3.5 Z", "#ffffff", "#37474f", 1)
                + path("M9.5,1.5 V4.5 H12.5", "#dfe6ee", "#37474f", 1)
                + path("M11.5,9 l1,2.5 2.5,0.3 -2,1.6 0.7,2.5 -2.2,-1.4 -2.2,1.4 0.7,-2.5 -2,-1.6 2.5,-0.3 z",
                       "#ffc107", "#a0740a", 0.6))


def ic_open():
    return icon(path("M1.5,3.5 H6 L7.5,5 H13.5 V13.5 H1.5 Z", "#f4c542", "#8a6a10", 1)
                + path("M3.5,7.5 H15 L13.5,13.5 H1.5 Z", "#ffd866", "#8a6a10", 1))


def ic_save():
    return icon(path("M1.5,1.5 H12.5 L14.5,3.5 V14.5 H1.5 Z", "#3d6fb6", "#1f3a66", 1)
                + rect(4, 1.5, 7, 4.5, "#e8eef7", "#1f3a66", 0.8)
                + rect(8.5, 2.3, 1.6, 3, "#1f3a66")
                + rect(3.5, 8.5, 9, 6, "#ffffff", "#1f3a66", 0.8)
                + line(5, 10.5, 11, 10.5, "#9aa6b8", 0.8, "butt")
                + line(5, 12.5, 11, 12.5, "#9aa6b8", 0.8, "butt"))


def ic_print():
    return icon(rect(4.5, 1.5, 7, 5, "#ffffff", "#37474f", 1)
                + rect(1.5, 6, 13, 6, "#90a4ae", "#37474f", 1, rx=1.5)
                + rect(4.5, 10, 7, 5, "#ffffff", "#37474f", 1)
                + line(6, 12, 10, 12, "#78909c", 0.8, "butt")
                + line(6, 13.5, 10, 13.5, "#78909c", 0.8, "butt")
                + circle(12.5, 8, 0.9, "#4caf50"))


def ic_run():
    return icon(circle(8, 8, 7, "#2e9d4a", "#1b5e20", 1)
                + path("M6,4.5 L11.5,8 L6,11.5 Z", "#ffffff", "#ffffff", 0.8))


def ic_stop():
    return icon(circle(8, 8, 7, "#d9382b", "#8e1b12", 1) + rect(5, 5, 6, 6, "#ffffff", rx=0.8))


def ic_toolbox():
    return icon(path("M5.5,5 V3 H10.5 V5", "none", "#5d4037", 1.3)
                + rect(1.5, 5, 13, 9, "#e53935", "#7f1d1a", 1, rx=1.2)
                + rect(1.5, 8, 13, 1.6, "#b71c1c")
                + rect(7, 7.5, 2, 2.6, "#ffd54f", "#7f1d1a", 0.6))


def ic_undo():
    return icon(path("M4,5.5 H10 A3.75,3.75 0 0 1 10,13 H6", "none", "#1f5fbf", 2)
                + path("M1.5,5.5 L5.5,2 V9 Z", "#1f5fbf", "#1f5fbf", 0.8))


def ic_truth():
    out = rect(1.5, 1.5, 13, 13, "#ffffff", "#37474f", 1)
    out += rect(1.5, 1.5, 13, 3.5, "#cfd8e3", "#37474f", 1)
    out += line(8, 1.5, 8, 14.5, "#37474f", 0.8, "butt")
    for y in (8.3, 11.6):
        out += line(1.5, y, 14.5, y, "#b0bec5", 0.6, "butt")
    out += text(4.7, 7.9, "0", 3.6, "#2f5f9e", weight="bold")
    out += text(4.7, 11.2, "1", 3.6, "#2f5f9e", weight="bold")
    out += text(4.7, 14.4, "1", 3.6, "#2f5f9e", weight="bold")
    out += text(11.3, 7.9, "1", 3.6, HIGH, weight="bold")
    out += text(11.3, 11.2, "0", 3.6, HIGH, weight="bold")
    out += text(11.3, 14.4, "0", 3.6, HIGH, weight="bold")
    return icon(out)


def ic_quit(pressed):
    door = "#8d5a2b"
    out = rect(2.5, 1.5, 8, 13, "#e9e1d2", "#4e342e", 1)
    if pressed:
        # the door swung open, the arrow out
        out += path("M2.5,1.5 L7,3 V15.5 L2.5,14.5 Z", door, "#4e342e", 0.8)
        out += path("M8,8 H14.5 M12,5.5 L14.5,8 L12,10.5", "none", HIGH, 1.8)
    else:
        out += rect(2.5, 1.5, 8, 13, door, "#4e342e", 1)
        out += circle(8.6, 8, 0.8, "#ffd54f")
        out += path("M10,8 H14.5 M12.2,6 L14.5,8 L12.2,10", "none", HIGH, 1.6)
    return icon(out)


def ic_names():
    out = path("M1.5,3.5 H8 L10,6 L8,8.5 H1.5 Z", "#ffe082", "#8a6a10", 0.9)
    out += text(4.8, 7.6, "E", 4.5, INK, weight="bold")
    out += path("M6,9 H12.5 L14.5,11.5 L12.5,14 H6 Z", "#b3e5fc", "#1f5fbf", 0.9)
    out += text(9.4, 13.1, "S", 4.5, INK, weight="bold")
    return icon(out)


def ic_title():
    out = rect(1.5, 2, 13, 12, "#ffffff", "#37474f", 1)
    out += text(8, 10.5, "T", 9, "#1f5fbf", weight="bold")
    out += line(4, 12.3, 12, 12.3, "#1f5fbf", 1.2, "butt")
    return icon(out)


def ic_probe():
    out = rect(1.5, 1.5, 13, 10, "#0f2a20", "#37474f", 1, rx=1.5)
    out += path("M3,8.5 H5.5 V4 H9 V8.5 H13", "none", "#45ff8f", 1.3)
    out += line(8, 11.5, 8, 15, "#37474f", 1.6, "butt")
    out += line(5, 14.5, 11, 14.5, "#37474f", 1.4)
    return icon(out)


def arrow_path(x, y, s):
    """Standard pointer arrow with its tip at (x, y), s = scale."""
    pts = [(0, 0), (0, 15), (3.6, 11.6), (6.2, 17.4), (8.6, 16.4), (6.1, 10.8), (11, 10.8)]
    d = "M" + " L".join(f"{x + px * s:.2f},{y + py * s:.2f}" for px, py in pts) + " Z"
    return d


def ic_whatsthis():
    out = path(arrow_path(1.5, 1, 0.72), "#ffffff", "#000000", 0.9)
    out += circle(11.8, 11.3, 4, "#1f5fbf")
    out += text(11.8, 13.4, "?", 6.2, "#ffffff", weight="bold")
    return icon(out)


# ---------------------------------------------------------------- tool box icons (24 px)

def tb_gate(gtype):
    two = gtype <= 6
    ins = (8, 16) if two else (12,)
    return icon(gate_symbol(gtype, 6, 3.5 if two else 4.5, 16.5, 20.5 if two else 19.5,
                            ins, 12, 1, 23, 1.4, 1.3), 24)


def tb_led():
    out = line(1, 14, 23, 14, INK, 1.3, "butt")
    out += path("M7,8.5 L15,14 L7,19.5 Z", "#ff3b2f", INK, 1.3)
    out += line(15.5, 8.5, 15.5, 19.5, INK, 1.8, "butt")
    out += path("M13,6 L17,2 M15,2 H17 V4 M17,8 L21,4 M19,4 H21 V6", "none", "#f9a825", 1.3)
    return icon(out, 24)


def tb_display():
    out = rect(4, 1.5, 16, 21, "#141414", "#37474f", 1, rx=2)

    def s(x1, y1, x2, y2, lit=True):
        return line(x1, y1, x2, y2, SEG_ON if lit else SEG_OFF, 2.2)
    out += s(8.5, 5, 15.5, 5) + s(17, 6.5, 17, 10.5, False) + s(17, 13.5, 17, 17.5)
    out += s(8.5, 19, 15.5, 19) + s(7, 13.5, 7, 17.5) + s(7, 6.5, 7, 10.5) + s(8.5, 12, 15.5, 12)
    return icon(out, 24)


def tb_wire():
    out = line(5, 19, 19, 5, WIRE, 3.2)
    out += line(5, 19, 19, 5, WIRE_LIGHT, 1)
    out += circle(4, 20, 2.8, "#00c853", INK, 0.9)
    out += circle(20, 4, 2.8, "#ff1744", INK, 0.9)
    return icon(out, 24)


def tb_chip():
    out = ""
    for y in (6, 10, 14, 18):
        out += line(2, y, 6, y, "#78909c", 1.6, "butt")
        out += line(18, y, 22, y, "#78909c", 1.6, "butt")
    out += rect(5.5, 3, 13, 18, "#37474f", INK, 1, rx=1.5)
    out += path("M10,3 A2,2 0 0 0 14,3", "#90a4ae", "none")
    out += text(12, 14.5, "CI", 6.5, "#ffffff", weight="bold")
    return icon(out, 24)


def tb_spare():
    return icon(rect(4.5, 4.5, 15, 15, "#eceff1", "#b0bec5", 1, rx=3)
                + circle(12, 12, 2, "#b0bec5"), 24)


def tb_eraser():
    out = path("M3,15 L11,7 L21,17 L17,21 H9 Z", "#f48fb1", "#880e4f", 1.1)
    out += path("M11,7 L15,3 L23,11 L21,13 Z", "none", "none")
    out += path("M11,7 L14,4 L22,12 L19,15 Z", "#90caf9", "#0d47a1", 1.1)
    out += line(3, 22, 21, 22, "#9e9e9e", 1, "butt")
    return icon(out, 24)


def tb_vcc_ground():
    out = rect(2.5, 1.5, 11, 6.5, HIGH, INK, 0.8, rx=2)
    out += text(8, 6.6, "Vcc", 4.6, "#ffffff", weight="bold")
    out += line(8, 8, 8, 11, INK, 1.2, "butt")
    out += line(16, 12, 16, 17, INK, 1.2, "butt")
    out += line(11, 17, 21, 17, INK, 1.6)
    out += line(13, 19.5, 19, 19.5, INK, 1.6)
    out += line(15, 22, 17, 22, INK, 1.6)
    return icon(out, 24)


# ---------------------------------------------------------------- pointers (32 px)

def pointer(body, hx, hy):
    return svg(32, 32, body, comment=f"hotspot {hx} {hy}")


def pt_valid():
    out = circle(16, 16, 9, "none", "#ffffff", 4) + circle(16, 16, 9, "none", "#1b8a3a", 2)
    for (x1, y1, x2, y2) in ((16, 1, 16, 11), (16, 21, 16, 31), (1, 16, 11, 16), (21, 16, 31, 16)):
        out += line(x1, y1, x2, y2, "#ffffff", 4, "butt") + line(x1, y1, x2, y2, "#1b8a3a", 2, "butt")
    out += circle(16, 16, 1.6, "#1b8a3a")
    return pointer(out, 16, 16)


def pt_invalid():
    out = circle(16, 16, 11, "none", "#ffffff", 6) + circle(16, 16, 11, "none", "#d32f2f", 3.2)
    out += line(8.2, 23.8, 23.8, 8.2, "#ffffff", 6) + line(8.2, 23.8, 23.8, 8.2, "#d32f2f", 3.2)
    return pointer(out, 16, 16)


def hand(x, y):
    # pointing hand, fingertip at (x, y)
    d = (f"M{x - 1.5},{y + 1} C{x - 1.5},{y - 0.8} {x + 1.5},{y - 0.8} {x + 1.5},{y + 1} V{y + 11} "
         f"C{x + 1.5},{y + 9.5} {x + 4.5},{y + 9.5} {x + 4.5},{y + 11.5} "
         f"C{x + 4.5},{y + 9.8} {x + 7.5},{y + 9.8} {x + 7.5},{y + 12} "
         f"C{x + 7.5},{y + 10.4} {x + 10.5},{y + 10.4} {x + 10.5},{y + 12.5} V{y + 19} "
         f"C{x + 10.5},{y + 24} {x + 8},{y + 27} {x + 3},{y + 27} H{x - 1} "
         f"C{x - 4},{y + 27} {x - 6},{y + 24} {x - 8},{y + 20} L{x - 10.5},{y + 15} "
         f"C{x - 11.5},{y + 13} {x - 8.5},{y + 11.5} {x - 7},{y + 13.5} L{x - 1.5},{y + 18} Z")
    return path(d, "#ffffff", "#000000", 1.2)


def pt_hand():
    out = hand(13, 2)
    out += line(13, 15, 13, 21, "#9e9e9e", 0.8) + line(16, 15, 16, 21, "#9e9e9e", 0.8)
    out += line(19, 15, 19, 21, "#9e9e9e", 0.8)
    return pointer(out, 13, 2)


def eraser_shape(active):
    fill = "#f48fb1" if active else "#e0e0e0"
    edge = "#880e4f" if active else "#757575"
    band = "#90caf9" if active else "#bdbdbd"
    band_edge = "#0d47a1" if active else "#757575"
    out = path("M3,17 L12,8 L23,19 L18,24 H9 Z", fill, edge, 1.3)
    out += path("M12,8 L16,4 L27,15 L23,19 Z", band, band_edge, 1.3)
    return out


def pt_eraser(active):
    out = eraser_shape(active)
    if active:
        out += circle(4, 28, 3.2, "#d32f2f", "#ffffff", 1)
        out += line(2.4, 26.4, 5.6, 29.6, "#ffffff", 1) + line(5.6, 26.4, 2.4, 29.6, "#ffffff", 1)
    return pointer(out, 3, 17)


def probe_pen(active):
    body = "#37474f" if active else "#9e9e9e"
    tip = "#cfd8dc"
    out = path("M2,30 L7,22", "none", "#607d8b", 1.8)
    out += path("M6,20.5 L20,6.5 L25.5,12 L11.5,26 Z", body, "#000000", 1.1)
    out += path("M20,6.5 L26,0.8 L31,6 L25.5,12 Z", "#eceff1", "#000000", 1)
    out += line(4, 28, 2, 30, tip, 1)
    return out


def pt_probe(active):
    out = probe_pen(active)
    if active:
        out += circle(8, 8, 6.5, "#1b8a3a", "#ffffff", 1.4)
        out += path("M4.8,8.2 L7.2,10.6 L11.4,5.8", "none", "#ffffff", 1.8)
    else:
        out += circle(8, 8, 6.5, "#9e9e9e", "#ffffff", 1.4)
        out += line(5, 8, 11, 8, "#ffffff", 2)
    return pointer(out, 2, 30)


def pt_whatsthis(in_window):
    out = ""
    if in_window:
        out += rect(13.5, 15.5, 17, 15, "#ffffff", "#37474f", 1.2, rx=1.5)
        out += rect(13.5, 15.5, 17, 4, "#1f5fbf", "#37474f", 1.2)
    out += path(arrow_path(1, 1, 1.05), "#ffffff", "#000000", 1.2)
    if in_window:
        out += text(22, 29, "?", 11, "#1f5fbf", weight="bold")
    else:
        out += circle(23, 22, 7.2, "#1f5fbf", "#ffffff", 1)
        out += text(23, 26, "?", 11.5, "#ffffff", weight="bold")
    return pointer(out, 1, 1)


# ---------------------------------------------------------------- splash and icon

def splash():
    w, h = 480, 300
    out = ('<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
           '<stop offset="0" stop-color="#1d2b4f"/><stop offset="1" stop-color="#35507f"/>'
           '</linearGradient></defs>\n')
    out += rect(0, 0, w, h, "url(#sky)")
    # a strip of breadboard
    out += rect(20, 170, 440, 110, "#fcfaf4", "#b8ad94", 2, rx=8)
    for r in range(5):
        for c in range(31):
            out += rect(33 + c * 14 - 2, 182 + r * 20 - 2, 4, 4, "#5d5647")
    # a gate wired to a lit LED
    gate = gate_symbol(1, 150, 182, 200, 262, (202, 242), 222, 100, 235, 3, 2.4)
    out += gate
    out += line(47, 202, 100, 202, WIRE, 5) + line(47, 242, 100, 242, WIRE, 5)
    out += line(235, 222, 290, 222, WIRE, 5)
    out += circle(305, 222, 20, "#fff176", extra=' fill-opacity="0.7"')
    out += circle(305, 222, 13, "#ff2a1f", INK, 2.5)
    out += line(320, 222, 380, 222, WIRE, 5)
    gx = 395
    out += line(380, 222, gx, 222, INK, 2.5) + line(gx, 212, gx, 232, INK, 3) + line(gx + 5, 216, gx + 5, 228, INK, 3)
    out += line(gx + 10, 219, gx + 10, 225, INK, 3)
    out += circle(47, 202, 5, HIGH) + circle(47, 242, 5, HIGH)
    out += text(240, 95, "GRAVELUNE", 56, "#ffffff", weight="bold",
                extra=' letter-spacing="3"')
    out += text(240, 132, "Atelier de logique combinatoire", 20, "#cfe0ff")
    out += line(120, 150, 360, 150, "#ffb300", 2.5)
    return svg(w, h, out)


def app_icon():
    out = rect(2, 2, 60, 60, "#1d2b4f", rx=12)
    out += rect(6, 6, 52, 52, "#fcfaf4", rx=8)
    for r in range(5):
        for c in range(5):
            out += rect(9.5 + c * 11, 9.5 + r * 11, 2.4, 2.4, "#cfc6b3")
    out += gate_symbol(1, 16, 17, 36, 43, (23, 37), 30, 6, 44, 2.6, 2.6)
    out += circle(50, 30, 9.5, "#fff176", extra=' fill-opacity="0.85"')
    out += circle(50, 30, 6, "#ff2a1f", INK, 1.8)
    out += circle(6, 23, 2.6, HIGH) + circle(6, 37, 2.6, HIGH)
    return svg(64, 64, out)


# ---------------------------------------------------------------- file table

def files():
    f = {}
    for t in range(1, 9):
        f[f"imalist_{t:02d}.svg"] = board_gate(t)
    f["imalist_09.svg"] = led(False)
    f["imalist_10.svg"] = led(True)
    f["imalist_11.svg"] = wire(True)
    f["imalist_12.svg"] = wire(False)
    f["imalist_13.svg"] = breadboard(False)
    f["imalist_14.svg"] = breadboard(True)
    f["imalist_15.svg"] = switch(0, False)
    f["imalist_16.svg"] = switch(1, False)
    f["imalist_17.svg"] = switch(0, True)
    f["imalist_18.svg"] = switch(1, True)
    f["imalist_19.svg"] = decoder()
    f["imalist_20.svg"] = decoder_marker()
    f["imalist_21.svg"] = adder(2)
    f["imalist_22.svg"] = adder(4)
    f["imalist_23.svg"] = probe(False)
    f["imalist_24.svg"] = probe(True)
    f["imalist_25.svg"] = vcc()
    f["imalist_26.svg"] = ground()
    f["imalist_27.svg"] = chip(1, 3)
    f["imalist_28.svg"] = chip(3, 3)
    f["imalist_29.svg"] = chip(1, 4)
    f["imalist_30.svg"] = chip(3, 4)
    f["imalist_31.svg"] = adder(1)
    icons = [ic_new(), ic_open(), ic_save(), ic_print(), ic_run(), ic_stop(), ic_toolbox(),
             ic_undo(), ic_truth(), ic_quit(False), ic_quit(True), ic_names(), ic_title(),
             ic_probe(), ic_whatsthis()]
    for i, s in enumerate(icons, 1):
        f[f"icons_{i:02d}.svg"] = s
    tools = [tb_gate(t) for t in range(1, 9)] + [tb_led(), tb_display(), tb_wire(), tb_chip(),
                                                 tb_spare(), tb_eraser(), tb_vcc_ground()]
    for i, s in enumerate(tools, 1):
        f[f"outils_{i:02d}.svg"] = s
    pointers = [pt_valid(), pt_invalid(), pt_hand(), pt_eraser(True), pt_eraser(False),
                pt_probe(True), pt_probe(False), pt_whatsthis(False), pt_whatsthis(True)]
    for i, s in enumerate(pointers, 1):
        f[f"pointer_{i:02d}.svg"] = s
    f["seg_h_lit.svg"] = segment(True, True)
    f["seg_h_dark.svg"] = segment(True, False)
    f["seg_v_lit.svg"] = segment(False, True)
    f["seg_v_dark.svg"] = segment(False, False)
    for n in range(1, 6):
        f[f"display_frame_{n}.svg"] = display_frame(n)
    f["splash.svg"] = splash()
    f["app_icon.svg"] = app_icon()
    return f


def write_qrc(names):
    lines = ['<!DOCTYPE RCC>', '<RCC version="1.0">', '<qresource prefix="/images">']
    for n in sorted(names):
        lines.append(f'    <file alias="{n}">images/{n}</file>')
    lines += ['</qresource>', '</RCC>', '']
    with open(os.path.join(HERE, "..", "gravelune.qrc"), "w", encoding="utf-8") as fh:
        fh.write("\n".join(lines))


# ---------------------------------------------------------------- check board

def inner_of(svg_text):
    start = svg_text.index(">", svg_text.index("<svg")) + 1
    return svg_text[start:svg_text.rindex("</svg>")]


def check_board(f):
    """A board with one part of each kind at its offset, the leads drawn as the
    program draws them (150 twips, 1 px), to see that pins meet their holes."""
    def hc(c, r):
        return 1000 + 200 * c, 1000 + 200 * r

    out = inner_of(f["imalist_13.svg"])
    leads = []

    def lead(c, r, d, colour="#000000"):
        x, y = hc(c, r)
        dx, dy = {"d": (150, 0), "g": (-150, 0), "h": (0, -150), "b": (0, 150)}[d]
        leads.append(line(x, y, x + dx, y + dy, colour, 15, "butt"))

    def place(name, c, r, ox, oy, w=None, h=None):
        nonlocal out
        x, y = hc(c, r)
        body = inner_of(f[name])
        if w is not None:
            out += g(body, f"translate({x + ox},{y + oy}) scale({w / 100},{h / 100})")
        else:
            out += g(body, f"translate({x + ox},{y + oy})")

    # switches
    for i in range(1, 4):
        d = 600 * (i - 1)
        leads.append(line(290, 1200 + d, 1020, 1200 + d, "#000000", 15, "butt"))
        out += g(inner_of(f["imalist_15.svg" if i != 2 else "imalist_16.svg"]), f"translate(350,{1080 + d})")
    out += g(inner_of(f["imalist_18.svg"]), f"translate(330,{600 * 3 + 450})")
    col = 2
    for t in range(1, 9):
        if t <= 6:
            place(f"imalist_{t:02d}.svg", col, 1, 60 if t % 2 == 0 else 90, -100)
            lead(col, 1, "d"); lead(col, 3, "d"); lead(col + 3, 2, "g")
        else:
            place(f"imalist_{t:02d}.svg", col, 6, 60 if t == 8 else 90, -300)
            lead(col, 6, "d"); lead(col + 3, 6, "g")
        col += 5 if t <= 6 else 0
        if t == 7:
            col += 5
    # LEDs
    for k, name in enumerate(("imalist_09.svg", "imalist_10.svg")):
        c = 2 + 4 * k
        place(name, c, 9, 110, -150); lead(c, 9, "d"); lead(c + 2, 9, "g")
    # Vcc and ground
    place("imalist_25.svg", 12, 10, -135, -350); lead(12, 10, "h")
    place("imalist_26.svg", 15, 9, -150, 40); lead(15, 9, "b")
    # wires: one on a row multiple of 3, one not, one vertical
    for (c1, r1, c2, r2) in ((17, 9, 22, 9), (17, 10, 22, 10), (24, 7, 24, 11)):
        x1, y1 = hc(c1, r1); x2, y2 = hc(c2, r2)
        if r1 == r2:
            top = y1 - 30 if r1 % 3 == 0 else y1 - 35
            place("imalist_11.svg", c1, r1, 50, top - y1, abs(x2 - x1) - 100, 100)
            lead(c1, r1, "d", "#00ff00"); lead(c2, r2, "g", "#ff0000")
        else:
            place("imalist_12.svg", c1, r1, -30, 50, 100, abs(y2 - y1) - 100)
            lead(c1, r1, "b", "#00ff00"); lead(c2, r2, "h", "#ff0000")

    def package_leads(c0, r0, ins, out_col, outs):
        for k in ins:
            lead(c0, r0 + k, "d")
        for k in outs:
            lead(c0 + out_col, r0 + k, "g")

    place("imalist_27.svg", 2, 13, 110, -130); package_leads(2, 13, range(9), 7, (1, 4, 7))
    place("imalist_29.svg", 11, 13, 100, -130); package_leads(11, 13, range(8), 6, (2, 5))
    place("imalist_22.svg", 19, 13, 110, -130); package_leads(19, 13, range(9), 7, (1, 2, 3, 4, 7))
    place("imalist_21.svg", 28, 13, 110, -130); package_leads(28, 13, range(5), 5, (1, 2, 3))
    place("imalist_31.svg", 28, 19, 80, -100); package_leads(28, 19, range(3), 3, (0, 2))
    place("imalist_19.svg", 36, 14, 120, -310); package_leads(36, 14, range(5), 6, range(-1, 6))
    place("imalist_20.svg", 36, 14, 60, -20)
    # display
    c0, r0 = 44, 14
    x, y = hc(c0, r0)
    out += g(inner_of(f["display_frame_1.svg"]), f"translate({x + 60},{y - 110})")
    segs = {"a": ("seg_h_lit.svg", 195, -35), "b": ("seg_v_lit.svg", 590, 0),
            "g": ("seg_h_lit.svg", 200, 370), "c": ("seg_v_dark.svg", 590, 430),
            "d": ("seg_h_lit.svg", 195, 780), "e": ("seg_v_lit.svg", 150, 430),
            "f": ("seg_v_dark.svg", 150, 0)}
    for name, ox, oy in segs.values():
        out += g(inner_of(f[name]), f"translate({x + ox},{y + oy})")
    for (dc, dr, d) in ((0, 0, "d"), (0, 2, "d"), (0, 4, "d"), (4, 0, "g"), (4, 2, "g"), (4, 4, "g"),
                        (2, -1, "b"), (2, 5, "h")):
        lead(c0 + dc, r0 + dr, d)
    place("imalist_24.svg", 40, 24, 0, 0)
    place("imalist_23.svg", 44, 24, 0, 0)
    out += "".join(leads)
    return svg(11500, 8100, out)


def main():
    f = files()
    for name, content in f.items():
        with open(os.path.join(HERE, name), "w", encoding="utf-8") as fh:
            fh.write(content)
    write_qrc(f.keys())
    if len(sys.argv) == 3 and sys.argv[1] == "--check":
        with open(sys.argv[2], "w", encoding="utf-8") as fh:
            fh.write(check_board(f))
    print(f"{len(f)} pictures written")


if __name__ == "__main__":
    main()
