"""A results file read as the viewer reads it, for the matplotlib side of the
side-by-side benchmark (plot_matplotlib.py, cdf_matplotlib.py)."""


def read_rows(path):
    """The rows the viewer shows: four integers a line (x1 y1 x2 y2), up to
    1023 rows, ending before the first row whose x1 is -1."""
    rows = []
    with open(path) as f:
        for line in f:
            fields = line.replace(",", " ").split()
            if len(fields) < 4:
                continue
            row = [int(v) for v in fields[:4]]
            if row[0] == -1 or len(rows) == 1023:
                break
            rows.append(row)
    return rows
