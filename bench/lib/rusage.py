#!/usr/bin/env python3
"""Runs a command, its output discarded, and prints "wall user sys peak_kib minor_faults" of it.
The processor times are the kernel's accounting in microseconds (time(1) prints them to 10 ms)
of time(1) running the command, which adds well under a millisecond; the peak resident memory
and the minor faults (fresh pages) are those time(1) gives for the command alone (measured from
here they would include this interpreter's memory). Exits with the command's status."""
import os
import subprocess
import sys
import tempfile
import time

with tempfile.NamedTemporaryFile(mode="r") as memory:
    start = time.perf_counter()
    child = subprocess.Popen(["/usr/bin/time", "-f", "%M %R", "-o", memory.name] + sys.argv[1:],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    peak, faults = memory.read().split()[-2:]
print(f"{wall:.4f} {usage.ru_utime:.4f} {usage.ru_stime:.4f} {peak} {faults}")
status = os.waitstatus_to_exitcode(status)
sys.exit(status if status >= 0 else 1)
