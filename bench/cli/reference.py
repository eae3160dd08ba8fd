#!/usr/bin/env python3
"""The batch command's two benchmark workloads done with pandas and numpy, for comparison.

Usage: reference.py DATA_DIR [SUMMARY_OUT]
  (write the inputs first with: bench_cli --write-data DATA_DIR)

Loads with pandas, counts hits with a one-hot matrix product, and builds the same output text
as `quorlin-cli export` (hits only) and `quorlin-cli summary`. Only the happy path: no line
rules, no incorrect-line report. Needs python3-numpy and python3-pandas.
"""
import sys
import time
from pathlib import Path

import numpy as np
import pandas as pd

POOL = 35


def load(path):
    # Every ticket and draw here holds 7 numbers; NaN would pad shorter lines.
    return pd.read_csv(path, sep=" ", header=None, dtype=np.int64).to_numpy()


def one_hot(rows, columns):
    m = np.zeros((rows.shape[0], columns), dtype=np.float32)
    np.put_along_axis(m, rows, 1.0, axis=1)
    return m


def count_text(counts):
    # "dd;" per ticket and CR LF per draw, built as one byte matrix.
    n, t = counts.shape
    out = np.empty((n, 3 * t + 2), dtype=np.uint8)
    out[:, 0:3 * t:3] = counts // 10 + ord("0")
    out[:, 1:3 * t:3] = counts % 10 + ord("0")
    out[:, 2:3 * t:3] = ord(";")
    out[:, -2:] = (ord("\r"), ord("\n"))
    return out.tobytes()


def export(draws_path, ticket_path):
    start = time.perf_counter()
    draws = load(draws_path)
    tickets = load(ticket_path)[:, :POOL]
    columns = int(max(draws.max(), tickets.max())) + 1
    counts = (one_hot(draws, columns) @ one_hot(tickets, columns).T).astype(np.uint8)
    text = count_text(counts)
    return time.perf_counter() - start, len(text)


def summary(draws_path, ticket_path, block=4000):
    start = time.perf_counter()
    draws = load(draws_path)
    ticket_rows = load(ticket_path)
    columns = int(max(draws.max(), ticket_rows.max())) + 1
    tickets_hot = one_hot(ticket_rows[:, :POOL], columns).T.copy()
    n, width, t = draws.shape[0], draws.shape[1], ticket_rows.shape[0]
    hist = np.zeros((width + 1) * t, dtype=np.int64)
    best = np.full(t, -1, dtype=np.int64)
    best_draw = np.full(t, -1, dtype=np.int64)
    ticket_index = np.arange(t, dtype=np.int64)
    for first in range(0, n, block):
        counts = (one_hot(draws[first:first + block], columns) @ tickets_hot).astype(np.int64)
        hist += np.bincount((counts * t + ticket_index).ravel(), minlength=(width + 1) * t)
        block_best = counts.max(axis=0)
        better = block_best > best
        newest = first + (counts == block_best).argmax(axis=0)
        best_draw[better] = newest[better]
        best[better] = block_best[better]
    hist = hist.reshape(width + 1, t)
    cleaned = [" ".join(map(str, row)) for row in ticket_rows]
    header = "ticket;draws;" + "".join(f"{k};" for k in range(width + 1)) + "best;last best\r\n"
    body = "".join(
        f"{cleaned[i]};{n};" + "".join(f"{hist[k, i]};" for k in range(width + 1))
        + f"{best[i]};{n - best_draw[i]}\r\n"
        for i in range(t))
    return time.perf_counter() - start, (header + body).encode()


def main():
    data = Path(sys.argv[1])
    seconds, size = export(data / "draws-1m.txt", data / "ticket-1.txt")
    print(f"export 1,000,000 draws x 1 ticket:      {seconds * 1000:8.0f} ms  ({size} bytes)")
    seconds, text = summary(data / "draws-100k.txt", data / "tickets-10k.txt")
    print(f"summary 100,000 draws x 10,000 tickets: {seconds * 1000:8.0f} ms  ({len(text)} bytes)")
    if len(sys.argv) > 2:
        Path(sys.argv[2]).write_bytes(text)


if __name__ == "__main__":
    main()
