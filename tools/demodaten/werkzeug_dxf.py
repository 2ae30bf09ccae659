#!/usr/bin/python3
"""Writes the demo's tool drawings.

Usage: werkzeug_dxf.py <tool-DXF directory>

The tool-DXF directory gets the spindle "Spindel.dxf", three holders "A*.dxf" and the disc
holder "ascheibenf_370.dxf" (each with the collision layer KOLL_1, the annotation layer
BEM_ORIG and an INSERT of the tool block WERKZEUG where the tool sits) and two angle heads
"*.wk". The thread defaults "Gewindevorgaben.xml" are kept as a file of the demo.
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


def main():
    dxf = Path(sys.argv[1])
    dxf.mkdir(parents=True, exist_ok=True)
    spindel(dxf / "Spindel.dxf")
    halter(dxf / "AHSK63_Bohrfutter.dxf", [(63, 20), (40, 45)], "HSK63 Bohrfutter")
    halter(dxf / "ASK40_Spannzange.dxf", [(50, 15), (32, 35)], "SK40 Spannzange ER32")
    halter(dxf / "AWeldon_20.dxf", [(63, 20), (45, 50)], "Weldon 20")
    halter(dxf / "ascheibenf_370.dxf", [(63, 20), (40, 27)], "Scheibenfräseraufnahme 370")
    (dxf / "WK90_links.wk").write_bytes("Winkelkopf 90 Grad, Abtrieb links\r\n".encode("cp1252"))
    (dxf / "WK90_rechts.wk").write_bytes("Winkelkopf 90 Grad, Abtrieb rechts\r\n".encode("cp1252"))


if __name__ == "__main__":
    main()
