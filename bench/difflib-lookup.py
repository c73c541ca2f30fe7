#!/usr/bin/env python3
"""The lookup a user would otherwise write for a list of places: Python's standard library,
difflib.get_close_matches over the names of data/places.csv, for each line of standard input;
the answers as CSV rows in norv --csv's columns. The anchor of bench/csv-vs-loops.

Usage: bench/difflib-lookup.py PLACES_CSV < QUERIES
"""
import csv
import difflib
import sys


def main():
    places = {}
    with open(sys.argv[1], newline="", encoding="utf-8") as f:
        for row in csv.DictReader(f):
            places.setdefault(row["name"], []).append((row["state"], row["postcode"]))
    names = list(places)
    out = csv.writer(sys.stdout, lineterminator="\n")
    out.writerow(["line", "query", "name", "state", "postcode", "reading"])
    for number, line in enumerate(sys.stdin, start=1):
        query = " ".join(line.split()).upper()
        if not query:
            continue
        matches = difflib.get_close_matches(query, names, n=10, cutoff=0.6)
        if not matches:
            out.writerow([number, query, "", "", "", "not found"])
        for name in matches:
            for state, postcode in places[name]:
                out.writerow([number, query, name, state, postcode, "close"])


if __name__ == "__main__":
    main()
