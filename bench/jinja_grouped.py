#!/usr/bin/python3
"""The grouped table of HTMLJetBench (BM_GroupedReport) rendered by Jinja2 from precomputed
rows: the same page, 10 columns, 100 groups with their totals and a grand total, numbers
formatted as the engine's "%.2n" (non-breaking-space thousands, decimal comma).
Prints the best render time (processor time) of --runs in milliseconds and the size of the page."""
import argparse
import time

import jinja2

TEMPLATE = """<html><head><title>{{ title }}</title></head><body>
{% for h in headers %}<p>Header line {{ loop.index0 }}: {{ h }}</p>
{% endfor %}<table border=1>
<tr>{% for c in range(10) %}<td>Col {{ c }}</td>{% endfor %}</tr>
{% for g in groups %}<tr><td colspan=10>Group {{ g.name }}</td></tr>
{% for r in g.rows %}<tr>{% for v in r.numbers %}<td><nobr>{{ v | n2 }}</nobr></td>{% endfor %}\
{% for t in r.texts %}<td>{{ t }}</td>{% endfor %}</tr>
{% endfor %}<tr>{% for s in g.sums %}<td><nobr>{{ s | n2 }}</nobr></td>{% endfor %}\
{% for s in g.text_sums %}<td>{{ s | n1 }}</td>{% endfor %}</tr>
{% endfor %}<tr><td colspan=10><nobr>{{ grand | n2 }}</nobr></td></tr>
</table>
<p>Footer {{ operator }}</p></body></html>
"""


def delphi_n(value, decimals):
    text = format(value, ",.%df" % decimals)
    return text.replace(",", "\u00a0").replace(".", ",")


def build_data(rows, groups):
    data = []
    per_group = rows // groups
    for g in range(groups):
        group_rows = []
        for r in range(per_group):
            group_rows.append({"numbers": [1000.25 * v + r for v in range(5)],
                               "texts": ["%d,5" % (r * v) for v in range(5, 10)]})
        sums = [sum(row["numbers"][v] for row in group_rows) for v in range(5)]
        text_sums = [sum(r * v + 0.5 for r in range(per_group)) for v in range(5, 10)]
        data.append({"name": str(g), "rows": group_rows, "sums": sums, "text_sums": text_sums})
    return data


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rows", type=int, default=100000)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    env = jinja2.Environment(autoescape=False)
    env.filters["n2"] = lambda v: delphi_n(v, 2)
    env.filters["n1"] = lambda v: delphi_n(v, 1)
    groups = build_data(args.rows, 100)
    best = None
    size = 0
    for _ in range(args.runs):
        start = time.process_time()
        template = env.from_string(TEMPLATE)
        page = template.render(title="Bench", headers=["value"] * 20, groups=groups, grand=1.0, operator="op")
        elapsed = time.process_time() - start
        size = len(page.encode("cp1251"))
        best = elapsed if best is None else min(best, elapsed)
    print("%.1f %d" % (best * 1000, size))


if __name__ == "__main__":
    main()
