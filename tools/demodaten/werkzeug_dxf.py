#!/usr/bin/python3
"""Writes the demo's tool drawings and thread defaults.

Usage: werkzeug_dxf.py <tool-DXF directory> <configuration directory>

The tool-DXF directory gets the spindle "Spindel.dxf", three holders "A*.dxf" and the disc
holder "ascheibenf_370.dxf" (each with the collision layer KOLL_1, the annotation layer
BEM_ORIG and an INSERT of the tool block WERKZEUG where the tool sits) and two angle heads
"*.wk"; the configuration directory gets "Gewindevorgaben.xml" with firm and customer values
for M3 to M10 (pitches and core drills of the ISO metric coarse thread).
"""
import sys
from pathlib import Path

import ezdxf


def rechteck(msp, x1, y1, x2, y2, layer):
    for a, b in (((x1, y1), (x2, y1)), ((x2, y1), (x2, y2)), ((x2, y2), (x1, y2)), ((x1, y2), (x1, y1))):
        msp.add_line(a, b, dxfattribs={"layer": layer})


def spindel(pfad):
    doc = ezdxf.new("R12")
    msp = doc.modelspace()
    doc.layers.add("SPINDEL", color=7)
    # Spindle nose above the reference plane y = 0, the motor housing above it.
    rechteck(msp, -35, 0, 35, 40, "SPINDEL")
    rechteck(msp, -60, 40, 60, 160, "SPINDEL")
    msp.add_line((0, 0), (0, 160), dxfattribs={"layer": "SPINDEL", "linetype": "CONTINUOUS"})
    doc.saveas(pfad)


def halter(pfad, stufen, bemassung):
    """stufen: (width, height) of the stacked body parts from the spindle face downwards."""
    doc = ezdxf.new("R12")
    msp = doc.modelspace()
    for name, farbe in (("AUFN_1", 0), ("KOLL_1", 4), ("BEM_ORIG", 2)):
        doc.layers.add(name, color=farbe)
    werkzeug = doc.blocks.new("WERKZEUG")
    werkzeug.add_line((-5, 0), (5, 0))
    y = 0.0
    for breite, hoehe in stufen:
        rechteck(msp, -breite / 2, y, breite / 2, y - hoehe, "AUFN_1")
        y -= hoehe
    breite = max(b for b, _ in stufen)
    rechteck(msp, -breite / 2, 0, breite / 2, y, "KOLL_1")
    msp.add_line((-breite / 2 - 10, y), (breite / 2 + 10, y), dxfattribs={"layer": "BEM_ORIG"})
    msp.add_text(bemassung, dxfattribs={"layer": "BEM_ORIG", "insert": (breite / 2 + 5, y / 2), "height": 3})
    # The tool block holds its lines in spindle coordinates (tip at -L1): inserted at the origin.
    msp.add_blockref("WERKZEUG", (0, 0), dxfattribs={"layer": "AUFN_1"})
    doc.saveas(pfad)


GROESSEN = (  # size, diameter, pitch, core drill, speed Aluminium, speed Stahl
    ("M3", 3, 0.5, 2.5, 3000, 0),
    ("M4", 4, 0.7, 3.3, 2500, 900),
    ("M5", 5, 0.8, 4.2, 2000, 800),
    ("M6", 6, 1.0, 5.0, 1600, 700),
    ("M8", 8, 1.25, 6.8, 1200, 650),
    ("M10", 10, 1.5, 8.5, 1000, 600),
)


def gewindevorgaben(pfad):
    zeilen = ['<?xml version="1.0" encoding="UTF-8"?>', "<Gewindevorgaben>"]
    for abschnitt, faktor, anteil in (("Belvarvorgaben", 1.0, 1.0), ("Kundenvorgaben", 0.95, 0.9)):
        zeilen.append(f"  <{abschnitt}>")
        for material in ("Aluminium", "Stahl"):
            zeilen.append(f"    <{material}>")
            for groesse, d, p, k, n_alu, n_stahl in GROESSEN:
                n = n_alu if material == "Aluminium" else n_stahl
                if n == 0:
                    continue  # no tap for M3 in steel
                zeilen.append(
                    f'      <Gewindegroesse Korrekturfaktor="{faktor:g}" Durchmesser="{d}" '
                    f'Drehzahl="{round(n * anteil)}" Steigung="{p:g}" Kernbohrung="{k:g}">{groesse}</Gewindegroesse>')
            zeilen.append(f"    </{material}>")
        zeilen.append(f"  </{abschnitt}>")
    zeilen.append("</Gewindevorgaben>")
    Path(pfad).write_text("\n".join(zeilen) + "\n", encoding="utf-8")


def main():
    dxf = Path(sys.argv[1])
    konfig = Path(sys.argv[2])
    dxf.mkdir(parents=True, exist_ok=True)
    spindel(dxf / "Spindel.dxf")
    halter(dxf / "AHSK63_Bohrfutter.dxf", [(63, 20), (40, 45)], "HSK63 Bohrfutter")
    halter(dxf / "ASK40_Spannzange.dxf", [(50, 15), (32, 35)], "SK40 Spannzange ER32")
    halter(dxf / "AWeldon_20.dxf", [(63, 20), (45, 50)], "Weldon 20")
    halter(dxf / "ascheibenf_370.dxf", [(63, 20), (40, 27)], "Scheibenfräseraufnahme 370")
    (dxf / "WK90_links.wk").write_text("Winkelkopf 90 Grad, Abtrieb links\n", encoding="utf-8")
    (dxf / "WK90_rechts.wk").write_text("Winkelkopf 90 Grad, Abtrieb rechts\n", encoding="utf-8")
    gewindevorgaben(konfig / "Gewindevorgaben.xml")


if __name__ == "__main__":
    main()
