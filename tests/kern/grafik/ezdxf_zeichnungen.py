#!/usr/bin/python3
"""Writes DXF drawings with ezdxf (a DXF library that has nothing to do with Kerv) and, beside
each drawing, what ezdxf itself says about it: entity counts and extents per layer and the
extents of the whole drawing.

Usage: ezdxf_zeichnungen.py <target directory>

For every drawing NAME.dxf a file NAME.erwartet holds lines
    LAYER <name> <LINE> <ARC> <CIRCLE> <INSERT> <POLYLINE> <LWPOLYLINE> <points> <minx> <miny> <maxx> <maxy>
    GESAMT <minx> <miny> <maxx> <maxy>
Layer names are upper-cased, as the reader stores them; <points> counts polyline vertices and
lightweight polyline points, a closed one counting its first point once more.
"""
import math
import random
import sys
from pathlib import Path

import ezdxf
from ezdxf import bbox

GELESEN = ("LINE", "ARC", "CIRCLE", "INSERT", "POLYLINE", "LWPOLYLINE")


def zufalls_punkt(rnd, weite=500.0):
    return (round(rnd.uniform(-weite, weite), 4), round(rnd.uniform(-weite, weite), 4))


def bloecke(doc, rnd):
    # Base points away from the origin, so that a reader that ignores them lands elsewhere.
    schraube = doc.blocks.new("Schraube", base_point=(3.5, -2.0))
    schraube.add_circle((3.5, -2.0), 4.25)
    schraube.add_line((-1.0, -2.0), (8.0, -2.0))
    schraube.add_arc((3.5, 1.0), 2.0, 200.0, 340.0)
    mutter = doc.blocks.new("Mutter", base_point=(-10.0, 5.0))
    mutter.add_polyline2d([(-12, 3, 0.4), (-8, 3, 0), (-8, 7, -0.7), (-12, 7, 0)], format="xyb", close=True)
    mutter.add_blockref("Schraube", (-10.0, 5.0), dxfattribs={"xscale": 0.5, "yscale": 0.5})
    mutter.add_text("M8", dxfattribs={"insert": (-10, 5), "height": 2.0})
    return ["Schraube", "Mutter"]


def fuelle(doc, rnd, mit_lw):
    msp = doc.modelspace()
    for name, farbe in (("Kontur", 7), ("Bohrung", 3), ("Hilfe", 1), ("Leer", 2)):
        doc.layers.add(name, color=farbe)
    namen = bloecke(doc, rnd)
    for _ in range(40):
        msp.add_line(zufalls_punkt(rnd), zufalls_punkt(rnd), dxfattribs={"layer": "Kontur"})
    # Arcs of every sweep, among them ones across 0 and 180 degrees and with negative angles.
    for start, ende in ((350, 10), (170, 190), (0, 90), (90, 0), (10, 300), (-90, 0), (300, 420), (0, 360)):
        msp.add_arc(zufalls_punkt(rnd), rnd.uniform(0.5, 80.0), start, ende, dxfattribs={"layer": "Kontur"})
    for _ in range(15):
        msp.add_arc(zufalls_punkt(rnd), rnd.uniform(0.5, 80.0), rnd.uniform(-360, 360), rnd.uniform(-360, 360),
                    dxfattribs={"layer": "Kontur"})
    for _ in range(10):
        msp.add_circle(zufalls_punkt(rnd), rnd.uniform(0.1, 30.0), dxfattribs={"layer": "Bohrung", "color": 5})
    for geschlossen in (False, True, True):
        punkte = []
        for _ in range(rnd.randint(2, 9)):
            x, y = zufalls_punkt(rnd)
            punkte.append((x, y, rnd.choice((0.0, 0.0, 1.0, -1.0, round(rnd.uniform(-2.0, 2.0), 3)))))
        msp.add_polyline2d(punkte, format="xyb", close=geschlossen, dxfattribs={"layer": "Kontur"})
    if mit_lw:
        for geschlossen in (False, True):
            punkte = [zufalls_punkt(rnd) for _ in range(rnd.randint(2, 12))]
            msp.add_lwpolyline(punkte, format="xy", close=geschlossen, dxfattribs={"layer": "Hilfe"})
    for x, y, sx, sy in ((100, 100, 1, 1), (-200, 50, 2, 3), (0, -300, -1.5, 1), (40, 40, 1, -2)):
        msp.add_blockref(rnd.choice(namen), (x, y), dxfattribs={"layer": "Bohrung", "xscale": sx, "yscale": sy})
    msp.add_blockref("Mutter", (250, -250), dxfattribs={"layer": "Bohrung"})
    msp.add_text("nicht gelesen", dxfattribs={"layer": "Kontur", "insert": (900, 900), "height": 50})
    msp.add_point((-900, -900), dxfattribs={"layer": "Kontur"})


def erwartung(doc):
    msp = doc.modelspace()
    layer = {}
    for e in msp:
        art = e.dxftype()
        if art not in GELESEN:
            continue
        name = e.dxf.layer.upper()
        eintrag = layer.setdefault(name, {"anzahl": dict.fromkeys(GELESEN, 0), "punkte": 0, "elemente": []})
        eintrag["anzahl"][art] += 1
        eintrag["elemente"].append(e)
        if art == "POLYLINE":
            eintrag["punkte"] += len(e.vertices) + (1 if e.is_closed else 0)
        elif art == "LWPOLYLINE":
            eintrag["punkte"] += len(e) + (1 if e.closed else 0)
    zeilen = []
    alle = []
    for name, eintrag in layer.items():
        box = bbox.extents(eintrag["elemente"])
        alle.extend(eintrag["elemente"])
        werte = " ".join(str(eintrag["anzahl"][a]) for a in GELESEN)
        zeilen.append(f"LAYER {name} {werte} {eintrag['punkte']} "
                      f"{box.extmin.x!r} {box.extmin.y!r} {box.extmax.x!r} {box.extmax.y!r}")
    box = bbox.extents(alle)
    zeilen.append(f"GESAMT {box.extmin.x!r} {box.extmin.y!r} {box.extmax.x!r} {box.extmax.y!r}")
    return "\n".join(zeilen) + "\n"


def main():
    ziel = Path(sys.argv[1])
    ziel.mkdir(parents=True, exist_ok=True)
    for version in ("R12", "R2000", "R2013"):
        rnd = random.Random(f"kerv-{version}")
        doc = ezdxf.new(version)
        fuelle(doc, rnd, mit_lw=version != "R12")
        lf = ziel / f"{version}_lf.dxf"
        doc.saveas(lf)
        daten = lf.read_bytes()
        if b"\r\n" in daten:
            raise SystemExit("ezdxf wrote CR LF where LF was expected")
        (ziel / f"{version}_crlf.dxf").write_bytes(daten.replace(b"\n", b"\r\n"))
        text = erwartung(doc)
        for ende in ("lf", "crlf"):
            (ziel / f"{version}_{ende}.erwartet").write_text(text)


if __name__ == "__main__":
    main()
