#!/usr/bin/python3
"""Files kiravel writes, read by other programs:
    read_back_elsewhere.py openpyxl|libreoffice KIRAVEL FIXTURES
openpyxl: a workbook opened from formats.xlsx, painted by colour stripes and saved by a scenario's
save step reads back in openpyxl with its values, formulas, formats, sizes, merged areas and the
stripes, a sheet's data validation and conditional formats with their rules, and notes.xlsx's
defined names and comments. libreoffice: the same file and the drawing of shapes.json convert to CSV in LibreOffice
Calc (headless) without an error, with the values. Exits 77 (skipped) when the program is missing."""
import csv
import json
import os
import shutil
import subprocess
import sys
import tempfile

which, kiravel, fixtures = sys.argv[1], os.path.realpath(sys.argv[2]), sys.argv[3]
work = tempfile.mkdtemp(prefix="kiravel-read-back-")
shutil.copy(os.path.join(fixtures, "formats.xlsx"), work)
shutil.copy(os.path.join(fixtures, "shapes.json"), work)
shutil.copy(os.path.join(fixtures, "notes.xlsx"), work)
stripes = [{"pick": ["cboPattern", 3]}, {"click": "lblChange1"}, {"click": "lbl003"},
           {"click": "lblChange2"}, {"click": "lbl006"}, {"click": "cmdOK"}]
scenario = {"workbooks": [{"file": "formats.xlsx", "activeSheet": "Sheet 2", "selection": "B2:C3"}],
            "steps": [{"click": "塗りわけ(&S)"}, {"dialog": stripes}, {"save": "out.xlsx"}]}
rules = {"workbooks": [{"name": "Rules.xlsx", "sheets": [{"name": "Sheet1", "validation": [
    {"range": "B2:B9", "type": 1, "operator": 1, "formula1": "1", "formula2": "10", "alertStyle": 2},
    {"range": "C2:C9,E2", "type": 3, "formula1": "はい,いいえ", "inCellDropdown": False},
    {"range": "D2", "type": 3, "formula1": "=$G$1:$G$3"}],
    "conditionalFormats": [{"range": "B2:B9", "conditions": [
        {"type": 1, "operator": 5, "formula1": "=5", "font": {"bold": True, "colorIndex": 3},
         "interior": {"colorIndex": 6}},
        {"type": 2, "formula1": "=MOD(ROW(),2)=0", "font": {"italic": True}}]}]}]}],
    "steps": [{"save": "rules.xlsx"}]}
notes = {"workbooks": [{"file": "notes.xlsx"}], "steps": [{"save": "notes-out.xlsx"}]}
for name, content in (("out.json", scenario), ("rules.json", rules), ("notes.json", notes)):
    with open(os.path.join(work, name), "w", encoding="utf-8") as f:
        json.dump(content, f, ensure_ascii=False)
for name in ("out.json", "rules.json", "shapes.json", "notes.json"):
    subprocess.run([kiravel, "play", name], cwd=work, check=True, stdout=subprocess.DEVNULL)
out = os.path.join(work, "out.xlsx")


def expect(what, got, wanted):
    if got != wanted:
        sys.exit(f"{what}: {got!r}, expected {wanted!r}")


if which == "openpyxl":
    try:
        import openpyxl
    except ImportError:
        sys.exit(77)
    book = openpyxl.load_workbook(out)
    expect("sheets", book.sheetnames, ["Data", "Sheet 2"])
    data = book["Data"]
    expect("A1", data["A1"].value, "名前")
    expect("B3", data["B3"].value, 30.5)
    expect("B4", data["B4"].value, "=SUM(B2:B3)")
    expect("D2", data["D2"].value, True)
    expect("E2 format", data["E2"].number_format, "yyyy/m/d")
    expect("E3 format", data["E3"].number_format, "#,##0")
    expect("A1 bold", data["A1"].font.b, True)
    expect("A1 colour", data["A1"].font.color.rgb, "FFFF0000")
    expect("B1 font", (data["B1"].font.name, data["B1"].font.sz, data["B1"].font.i), ("Arial", 14, True))
    expect("A2 fill", (data["A2"].fill.patternType, data["A2"].fill.fgColor.rgb), ("solid", "FFFFFF00"))
    borders = data["B2"].border
    expect("B2 borders", (borders.left.style, borders.top.style, borders.right.style, borders.bottom.style),
           ("thin", "thin", "medium", "double"))
    expect("C2 alignment", (data["C2"].alignment.horizontal, data["C2"].alignment.wrap_text), ("center", True))
    expect("C3 rotation", data["C3"].alignment.text_rotation, 45)
    expect("A3 locked", data["A3"].protection.locked, False)
    expect("merged", [str(r) for r in data.merged_cells.ranges], ["A6:C7"])
    expect("row 2", data.row_dimensions[2].height, 27)
    expect("row 9 hidden", data.row_dimensions[9].hidden, True)
    expect("H hidden", data.column_dimensions["H"].hidden, True)
    expect("protected", data.protection.sheet, True)
    other = book["Sheet 2"]
    expect("Sheet 2 A1", other["A1"].value, "=Data!B4+1")
    expect("stripes", [other[c].fill.fgColor.rgb for c in ("B2", "C2", "B3", "C3")],
           ["FFFF0000", "FFFFFF00", "FFFFFF00", "FFFF0000"])
    expect("active sheet", book.active.title, "Sheet 2")
    checks = openpyxl.load_workbook(os.path.join(work, "rules.xlsx")).active.data_validations.dataValidation
    expect("validation", [(v.type, v.formula1, v.formula2, str(v.sqref), bool(v.showDropDown), v.errorStyle)
                          for v in checks],
           [("whole", "1", "10", "B2:B9", False, "warning"), ("list", '"はい,いいえ"', None, "C2:C9 E2", True, None),
            ("list", "$G$1:$G$3", None, "D2", False, None)])
    formats = openpyxl.load_workbook(os.path.join(work, "rules.xlsx")).active.conditional_formatting
    rules = [(str(block.sqref), rule.type, rule.operator, rule.formula, rule.dxf.font.b, rule.dxf.font.i,
              rule.dxf.font.color.rgb if rule.dxf.font.color is not None else None,
              rule.dxf.fill.bgColor.rgb if rule.dxf.fill is not None else None)
             for block in formats for rule in block.rules]
    expect("conditional formats", rules,
           [("B2:B9", "cellIs", "greaterThan", ["5"], True, False, "FFFF0000", "FFFFFF00"),
            ("B2:B9", "expression", None, ["MOD(ROW(),2)=0"], False, True, None, None)])
    noted = openpyxl.load_workbook(os.path.join(work, "notes-out.xlsx"))
    expect("defined names", [(n.name, n.attr_text, n.localSheetId) for n in noted.defined_names.definedName],
           [("PriceList", "Prices!$B$1:$B$2", None), ("Local", "'Sheet 2'!$C$3", 1)])
    expect("comments", [(sheet.title, cell.coordinate, cell.comment.author, cell.comment.text)
                        for sheet in noted for row in sheet.iter_rows() for cell in row if cell.comment],
           [("Prices", "A1", "山田", "産地: 青森\n二行目"), ("Prices", "B2", "Tanaka", "Checked"),
            ("Sheet 2", "C3", "Suzuki", "on the second sheet")])
elif which == "libreoffice":
    soffice = shutil.which("soffice")
    if not soffice:
        sys.exit(77)
    for name, first_row in (("out.xlsx", ["名前", "数量", "", "", "", ""]), ("shapes.xlsx", None),
                            ("rules.xlsx", None), ("notes-out.xlsx", None)):
        # A profile of its own, so that other LibreOffice runs on the machine do not hold it.
        profile = "-env:UserInstallation=file://" + os.path.join(work, "profile")
        done = subprocess.run([soffice, profile, "--headless", "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76",
                               "--outdir", work, os.path.join(work, name)], capture_output=True, text=True)
        if done.returncode != 0 or "Error" in done.stderr or "Error" in done.stdout:
            sys.exit(f"LibreOffice could not open {name}: {done.stdout} {done.stderr}")
        converted = os.path.join(work, name.replace(".xlsx", ".csv"))
        if not os.path.exists(converted):
            sys.exit(f"LibreOffice wrote nothing for {name}")
        if first_row:
            with open(converted, encoding="utf-8") as f:
                rows = list(csv.reader(f))
            expect("first row", rows[0], first_row)
            expect("B4", rows[3][1], "42.5")
else:
    sys.exit(f"unknown reader {which}")
shutil.rmtree(work)
