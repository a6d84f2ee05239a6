# Measuring helpers of the benchmark scripts (sourced).

# measure N CMD...: runs CMD N times, its output discarded; prints "wall cpu sys peak faults":
# the least wall time, the least processor time (user + system) in seconds with that run's
# system time and minor faults (fresh pages), and the largest peak resident memory in KiB.
# A failing run stops the benchmark.
measure() {
  local n=$1; shift
  local out bestWall="" bestCpu="" bestSys=0 bestFaults=0 peak=0 wall user sys mem faults cpu
  out=$(mktemp)
  for ((i = 0; i < n; ++i)); do
    if ! "$(dirname "${BASH_SOURCE[0]}")/rusage.py" "$@" > "$out"; then
      echo "failed: $*" >&2
      rm -f "$out"
      exit 1
    fi
    read -r wall user sys mem faults < <(tail -1 "$out")
    cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.4f", u + s }')
    if [ -z "$bestWall" ] || awk "BEGIN { exit !($wall < $bestWall) }"; then bestWall=$wall; fi
    if [ -z "$bestCpu" ] || awk "BEGIN { exit !($cpu < $bestCpu) }"; then
      bestCpu=$cpu bestSys=$sys bestFaults=$faults
    fi
    [ "$mem" -gt "$peak" ] && peak=$mem
  done
  rm -f "$out"
  echo "$bestWall $bestCpu $bestSys $peak $bestFaults"
}

table_head() {
  echo "| code | report | arguments | report s | shell s | ratio | net | report wall s | shell wall s | peak MB | output bytes | note |"
  echo "|---:|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---|"
}

# table_row CODE REPORT ARGS "HOST MEASURE" "SHELL MEASURE" START BYTES NOTE: one row; the ratio
# is of processor times (at least 0.01 s each, the resolution of the measure), the net ratio of
# the report's time less START, the host's own start. A report that was handed more than 64 MB of
# fresh pages gets them and the system's share of its processor time in the note.
table_row() {
  local code=$1 report=$2 args=$3 host=$4 shell=$5 start=$6 bytes=$7 note=$8
  local hw hc hs hp hf sw sc
  read -r hw hc hs hp hf <<< "$host"
  read -r sw sc _ _ _ <<< "$shell"
  local zeroing
  zeroing=$(awk -v c="$hc" -v s="$hs" -v f="$hf" 'BEGIN {
    if (c > 0 && f * 4 / 1024 > 64) printf "%.0f MB of fresh pages, system %.0f%% of the report", f * 4 / 1024, 100 * s / c }')
  [ -n "$zeroing" ] && note="${note:+$note; }$zeroing"
  # Texts go through the environment: awk -v would turn the "\r\n" of an argument into a line break.
  CODE="$code" REPORT="$report" ARGS="${args//|/\\|}" NOTE="$note" awk -v hc="$hc" -v sc="$sc" -v hw="$hw" \
      -v sw="$sw" -v hp="$hp" -v bytes="$bytes" -v start="$start" 'BEGIN {
    h = hc < 0.001 ? 0.001 : hc; s = sc < 0.001 ? 0.001 : sc; n = hc - start < 0.001 ? 0.001 : hc - start
    printf "| %s | %s | `%s` | %.3f | %.3f | %.2f | %.2f | %.3f | %.3f | %.1f | %d | %s |\n", ENVIRON["CODE"],
           ENVIRON["REPORT"], ENVIRON["ARGS"], hc, sc, h / s, n / s, hw, sw, hp / 1024, bytes, ENVIRON["NOTE"] }'
}
