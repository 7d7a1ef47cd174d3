#!/usr/bin/env python3
"""Repeats the twenty-process burst many times (not part of the quick test run):
every round must elect exactly one collector that converts all inputs.

Usage: collector_burst.py BINARY [ROUNDS=30] [PROCESSES=20]
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from test_collector_burst import run_round  # noqa: E402


def main():
    binary = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 30
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 20
    passed = 0
    start = time.monotonic()
    for r in range(1, rounds + 1):
        problems = run_round(binary, count)
        if problems:
            print(f"round {r}: FAIL")
            for p in problems:
                print("  " + p)
        else:
            passed += 1
    print(f"{passed}/{rounds} rounds passed ({count} processes each, {time.monotonic() - start:.1f} s)")
    sys.exit(0 if passed == rounds else 1)


if __name__ == "__main__":
    main()
