#!/usr/bin/env python3
"""The figures quivale-plot --stats --stats-all prints for a points file,
computed by NumPy after reading the file with numpy.loadtxt or pandas.read_csv.
Usage: points_figures.py numpy|pandas FILE"""
import sys

import numpy as np


def read(reader, path):
    if reader == "numpy":
        table = np.loadtxt(path, delimiter=",", skiprows=1, dtype=np.float64)
        return table[:, 0], table[:, 1], table[:, 2], table[:, 3]
    import pandas as pd
    frame = pd.read_csv(path, dtype=np.float64)
    return (frame[c].to_numpy() for c in ("x_true", "y_true", "x_est", "y_est"))


def main():
    xt, yt, xe, ye = read(sys.argv[1], sys.argv[2])
    errors = np.hypot(xe - xt, ye - yt)
    median, p90, ce95 = np.percentile(errors, [50, 90, 95])
    figures = {
        "rows": errors.size, "mean": errors.mean(), "median": median, "rmse": np.sqrt(np.mean(errors ** 2)),
        "p90": p90, "max": errors.max(), "std": errors.std(), "std1": errors.std(ddof=1), "min": errors.min(),
        "ce50": median, "ce95": ce95,
    }
    for name, value in figures.items():
        print(f"{name:8} {value:.3f}")


main()
