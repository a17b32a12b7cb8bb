#!/usr/bin/env python3
"""Lighthouse's scores of the site, as rows of bench/figures.sh's table: accessibility,
best practices, SEO and performance on Lighthouse's mobile preset (a mid-range phone on a
slow 4G link, simulated) and its desktop preset, each the median of a few runs against the
site served on this machine, with Debian's chromium and no network. The audits that cost
points and the performance metrics go to stderr.

usage: lighthouse.py <site folder> [runs]      (exit status 1 when a goal is missed)

Lighthouse comes from npm, pinned by tests/web/package-lock.json and installed into
build/npm by ./check (or name its program with LIGHTHOUSE).
"""

import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from cdp import Site  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
LIGHTHOUSE = os.environ.get("LIGHTHOUSE", os.path.join(ROOT, "build", "npm", "node_modules", ".bin", "lighthouse"))
CATEGORIES = ("accessibility", "best-practices", "seo", "performance")
METRICS = ("first-contentful-paint", "largest-contentful-paint", "total-blocking-time", "cumulative-layout-shift",
           "speed-index", "interactive")
# Each preset's goal per category, as a score out of 100.
GOALS = {"mobile": {"accessibility": 100, "best-practices": 100, "seo": 100, "performance": 90},
         "desktop": {"accessibility": 100, "best-practices": 100, "seo": 100, "performance": 0}}  # any score


def run(url, preset, chromium):
    """One Lighthouse run: its report as a dictionary."""
    with tempfile.TemporaryDirectory(prefix="zuzaz-lighthouse-") as work:
        report = os.path.join(work, "report.json")
        command = [LIGHTHOUSE, url, "--output=json", "--output-path=" + report, "--quiet",
                   "--only-categories=" + ",".join(CATEGORIES),
                   "--chrome-flags=--headless=new --no-sandbox --disable-gpu --user-data-dir=" + work + "/profile"]
        if preset == "desktop":
            command.append("--preset=desktop")
        done = subprocess.run(command, env={**os.environ, "CHROME_PATH": chromium}, capture_output=True, text=True)
        if done.returncode != 0 or not os.path.exists(report):
            raise SystemExit("lighthouse failed (%d): %s" % (done.returncode, done.stderr[-2000:]))
        with open(report) as f:
            return json.load(f)


def main():
    if len(sys.argv) not in (2, 3):
        raise SystemExit(__doc__)
    site_dir, runs = sys.argv[1], int(sys.argv[2]) if len(sys.argv) == 3 else 3
    if not os.path.exists(LIGHTHOUSE):
        raise SystemExit("no Lighthouse at %s: run tests/web/install_tools.sh build/npm" % LIGHTHOUSE)
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    if not chromium:
        raise SystemExit("no chromium: install Debian's chromium package")
    rows, missed = [], False
    with Site(site_dir) as site:
        for preset in ("mobile", "desktop"):
            reports = [run(site.url + "index.html", preset, chromium) for _ in range(runs)]
            # A category Lighthouse cannot score (performance with no largest paint) counts as none.
            scores = {c: statistics.median(-1 if r["categories"][c]["score"] is None
                                           else round(100 * r["categories"][c]["score"]) for r in reports)
                      for c in CATEGORIES}
            goals = GOALS[preset]
            met = all(scores[c] >= goals[c] for c in CATEGORIES)
            missed |= not met
            shown = {c: "none" if scores[c] < 0 else "%g" % scores[c] for c in CATEGORIES}
            measured = "%s / %s / %s / perf %s (median of %d)" % (
                shown["accessibility"], shown["best-practices"], shown["seo"], shown["performance"], runs)
            goal = "100/100/100" + (", perf >= %d" % goals["performance"] if goals["performance"] else "")
            rows.append("| %-54s | %-62s | %-20s | %-6s |" % (
                "Lighthouse %s: a11y / best practices / SEO / perf" % preset, measured, goal, "ok" if met else "MISSED"))
            middle = sorted(reports, key=lambda r: r["categories"]["performance"]["score"] or 0)[len(reports) // 2]
            print("lighthouse %s, the median run's metrics: %s" % (preset, ", ".join(
                "%s %s" % (m, middle["audits"][m].get("displayValue", "n/a")) for m in METRICS)), file=sys.stderr)
            lost = sorted({a for r in reports for c in CATEGORIES for ref in r["categories"][c]["auditRefs"]
                           if ref["weight"] > 0 for a in [ref["id"]]
                           if (r["audits"][a].get("score") is not None and r["audits"][a]["score"] < 1)})
            print("lighthouse %s, audits short of full marks in some run: %s" % (preset, ", ".join(lost) or "none"),
                  file=sys.stderr)
    print("\n".join(rows))
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
