"""Writes tables in the game's comma-separated format: CR LF line ends, a final CR LF, no quoting."""

import json
import os

DATA_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Data")


def _cell(table, row_id, column, value):
    text = value if isinstance(value, str) else fmt(value)
    for bad in (",", "\r", "\n"):
        if bad in text:
            raise SystemExit("%s row %s column %s: %r holds %r" % (table, row_id, column, text, bad))
    return text


def fmt(value):
    if isinstance(value, bool):
        return "True" if value else "False"
    if isinstance(value, float):
        text = ("%.3f" % value).rstrip("0")
        return text + "0" if text.endswith(".") else text
    return str(value)


def write_table(name, columns, rows):
    """rows: list of (id, {column: value}); every column must be filled."""
    lines = [",".join(["Id"] + columns)]
    seen = set()
    for row_id, values in rows:
        if row_id in seen:
            raise SystemExit("%s: duplicate id %s" % (name, row_id))
        seen.add(row_id)
        missing = [c for c in columns if c not in values]
        extra = [c for c in values if c not in columns]
        if missing or extra:
            raise SystemExit("%s row %s: missing %s extra %s" % (name, row_id, missing, extra))
        lines.append(",".join([str(row_id)] + [_cell(name, row_id, c, values[c]) for c in columns]))
    path = os.path.join(DATA_DIR, name + ".csv")
    with open(path, "w", newline="", encoding="utf-8") as f:
        f.write("\r\n".join(lines) + "\r\n")
    return path


def write_json(name, obj):
    path = os.path.join(DATA_DIR, name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(obj, f, indent=2)
        f.write("\n")
    return path
