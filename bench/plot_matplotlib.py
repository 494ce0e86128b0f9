#!/usr/bin/python3
"""The plot of quivale-plot drawn with matplotlib, for the side-by-side
benchmark: the same layers (map, samples, both paths, row numbers, marks and
arcs) over the same map, into a PNG of the same size.

usage: plot_matplotlib.py MAP RESULTS SAMPLES OUT.png
"""
import math
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.image as mpimg  # noqa: E402
import matplotlib.pyplot as plt  # noqa: E402
from matplotlib.collections import LineCollection, PatchCollection  # noqa: E402
from matplotlib.patches import Arc  # noqa: E402
from results_rows import read_rows  # noqa: E402


def read_samples(path):
    samples = []
    with open(path) as f:
        for line in f:
            fields = line.replace(",", " ").split()
            if len(fields) >= 2 and len(samples) < 1024:
                samples.append((int(fields[0]), int(fields[1])))
    return samples


def arc_patch(x1, y1, x2, y2, clockwise):
    """The arc from the second point to the first on the ellipse of their
    bounding box grown by 5, as the viewer draws it."""
    left, right = min(x1, x2) - 5, max(x1, x2) + 5
    top, bottom = min(y1, y2) - 5, max(y1, y2) + 5
    cx, cy = (left + right) / 2, (top + bottom) / 2
    start = math.degrees(math.atan2(cy - y2, x2 - cx))
    end = math.degrees(math.atan2(cy - y1, x1 - cx))
    if clockwise:
        start, end = end, start
    # y grows downwards here, so the angles are mirrored.
    return Arc((cx, cy), right - left, bottom - top, theta1=-end, theta2=-start)


def main(map_path, results_path, samples_path, out_path):
    image = mpimg.imread(map_path)
    height, width = image.shape[0], image.shape[1]
    rows = read_rows(results_path)
    samples = read_samples(samples_path)

    dpi = 100
    fig = plt.figure(figsize=(width / dpi, height / dpi), dpi=dpi)
    ax = fig.add_axes((0, 0, 1, 1))
    ax.set_axis_off()
    ax.imshow(image, extent=(0, width, height, 0), interpolation="nearest")
    ax.add_collection(LineCollection([((x - 1, y - 1), (x, y)) for x, y in samples], colors="#008000", linewidths=3))
    ax.plot([r[0] for r in rows], [r[1] for r in rows], color="#ff00ff", linewidth=1)
    ax.plot([r[2] for r in rows], [r[3] for r in rows], color="#0000ff", linewidth=1)
    for i, r in enumerate(rows):
        ax.text(r[0] - 7, r[1] - 10, str(i + 1), fontsize=8, va="top", ha="left",
                bbox=dict(facecolor="white", edgecolor="none", pad=0))
    ax.scatter([r[2] for r in rows], [r[3] for r in rows], marker="x", color="#ff0000", s=16, linewidths=1)
    arcs = [arc_patch(r[0], r[1], r[2], r[3], i % 2 == 0) for i, r in enumerate(rows)]
    ax.add_collection(PatchCollection(arcs, match_original=False, facecolor="none", edgecolor="#ff0000"))
    ax.set_xlim(0, width)
    ax.set_ylim(height, 0)
    fig.savefig(out_path, dpi=dpi)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
