"""DXF files for the converter tests, read and written by an independent DXF library.

    dxf_tool.py summary <file.dxf>   one line per fact of the file (see below)
    dxf_tool.py make <kind> <file.dxf>  writes a test drawing: "shapes" or "framed"

Summary lines: "audit <errors>", "fixes <what the audit mended>", "version <$ACADVER>", "codepage <$DWGCODEPAGE>",
"insunits <$INSUNITS>", "layer <name>" per layer of the table, then per entity of the
model space "entity <TYPE> <layer>", and for a LINE "line <x1> <y1> <x2> <y2>", for a
TEXT "text <height> <text>", for an ARC or CIRCLE "round <cx> <cy> <r>", for a HATCH
"hatch <solid 0|1> <xmin> <ymin> <xmax> <ymax>" (the extent of its boundary paths).
"""
import sys

import ezdxf
from ezdxf import path as dxfpath
from ezdxf.lldxf.encoding import decode_dxf_unicode


def summary(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    out = ["audit %d" % len(auditor.errors), "fixes %d" % len(auditor.fixes)]
    out.append("version %s" % doc.header.get("$ACADVER", ""))
    out.append("codepage %s" % doc.header.get("$DWGCODEPAGE", ""))
    out.append("insunits %s" % doc.header.get("$INSUNITS", ""))
    for layer in doc.layers:
        out.append("layer %s" % layer.dxf.name)
    for e in doc.modelspace():
        kind = e.dxftype()
        out.append("entity %s %s" % (kind, e.dxf.layer))
        if kind == "LINE":
            s, t = e.dxf.start, e.dxf.end
            out.append("line %.4f %.4f %.4f %.4f" % (s.x, s.y, t.x, t.y))
        elif kind == "TEXT":
            out.append("text %.4f %s" % (e.dxf.height, decode_dxf_unicode(e.dxf.text)))
        elif kind in ("ARC", "CIRCLE"):
            c = e.dxf.center
            out.append("round %.4f %.4f %.4f" % (c.x, c.y, e.dxf.radius))
        elif kind == "HATCH":
            box = dxfpath.bbox(dxfpath.from_hatch(e))
            out.append("hatch %d %.4f %.4f %.4f %.4f" % (e.dxf.solid_fill, box.extmin.x, box.extmin.y,
                                                         box.extmax.x, box.extmax.y))
    sys.stdout.buffer.write(("\n".join(out) + "\n").encode("utf-8"))


def make_shapes(path):
    """Two lines, a polyline with one bulged piece, an arc, a circle, a text and a block
    of two lines inserted twice, the second time turned by 90 degrees."""
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    msp.add_line((0, 0), (100, 0))
    msp.add_line((0, 0), (0, 50))
    # Straight, bulged (a half circle), then two straight pieces: a line, an arc and a
    # polyline of three points.
    msp.add_lwpolyline([(10, 10, 0), (30, 10, 1), (50, 10, 0), (50, 30, 0), (60, 30, 0)], format="xyb")
    msp.add_arc((70, 30), 10, 0, 90)
    msp.add_circle((20, 40), 5)
    msp.add_text("Motor M1", dxfattribs={"height": 4, "insert": (60, 45)})
    block = doc.blocks.new(name="PIN")
    block.add_line((0, 0), (10, 0))
    block.add_line((10, 0), (10, 5))
    msp.add_blockref("PIN", (80, 5))
    msp.add_blockref("PIN", (90, 10), dxfattribs={"rotation": 90})
    doc.saveas(path)


def make_framed(path):
    """A closed polyline framing a line and a circle."""
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    msp.add_line((10, 10), (90, 40))
    msp.add_circle((50, 25), 5)
    msp.add_lwpolyline([(0, 0), (100, 0), (100, 50), (0, 50)], close=True)
    doc.saveas(path)


def main(argv):
    if len(argv) == 3 and argv[1] == "summary":
        summary(argv[2])
        return 0
    if len(argv) == 4 and argv[1] == "make" and argv[2] == "shapes":
        make_shapes(argv[3])
        return 0
    if len(argv) == 4 and argv[1] == "make" and argv[2] == "framed":
        make_framed(argv[3])
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
