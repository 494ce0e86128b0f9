#!/usr/bin/python3
"""The CDF chart of quivale-plot drawn with matplotlib, for the side-by-side
benchmark: one exact step curve per results file, dashed marks at the median
and the 75th percentile (NumPy's default method), a legend with the file
names, into an 800 x 500 PNG.

usage: cdf_matplotlib.py OUT.png RESULTS...
"""
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402
from results_rows import read_rows  # noqa: E402


def read_errors(path):
    """The distances of the rows the viewer shows."""
    return np.array([np.hypot(x2 - x1, y2 - y1) for x1, y1, x2, y2 in read_rows(path)])


def main(out_path, paths):
    dpi = 100
    fig, ax = plt.subplots(figsize=(8, 5), dpi=dpi)
    for path in paths:
        e = np.sort(read_errors(path))
        n = len(e)
        line, = ax.step(np.concatenate(([0], e, [e[-1] * 1.05])), np.concatenate(([0], np.arange(1, n + 1) / n, [1])),
                        where="post", label=path, linewidth=2)
        for name, p in (("median", 50), ("p75", 75)):
            x = np.percentile(e, p)
            y = np.searchsorted(e, x, side="right") / n
            ax.plot([x, x], [0, y], linestyle="--", color=line.get_color(), linewidth=1.2)
            ax.annotate(f"{name} {x:.2f}", (x, y), textcoords="offset points", xytext=(-3, 3), ha="right",
                        color=line.get_color(), fontsize=9)
    ax.set_xlabel("error (px)")
    ax.set_ylabel("fraction of rows")
    ax.set_ylim(0, 1.02)
    ax.grid(True, color="#e6e6e6")
    ax.legend(loc="lower right")
    fig.savefig(out_path, dpi=dpi)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2:])
