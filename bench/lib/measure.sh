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
    if ! /usr/bin/time -f "%e %U %S %M %R" -o "$out" "$@" > /dev/null 2> /dev/null; then
      echo "failed: $*" >&2
      rm -f "$out"
      exit 1
    fi
    read -r wall user sys mem faults < <(tail -1 "$out")
    cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.2f", u + s }')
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
  echo "| code | report | arguments | report s | shell s | ratio | report wall s | shell wall s | peak MB | output bytes | note |"
  echo "|---:|---|---|---:|---:|---:|---:|---:|---:|---:|---|"
}

# table_row CODE REPORT ARGS "HOST MEASURE" "SHELL MEASURE" BYTES NOTE: one row; the ratio is of
# processor times (at least 0.01 s each, the resolution of the measure). A report whose system
# time is over a fifth of its processor time gets the share and its fresh pages in the note.
table_row() {
  local code=$1 report=$2 args=$3 host=$4 shell=$5 bytes=$6 note=$7
  local hw hc hs hp hf sw sc
  read -r hw hc hs hp hf <<< "$host"
  read -r sw sc _ _ _ <<< "$shell"
  local zeroing
  zeroing=$(awk -v c="$hc" -v s="$hs" -v f="$hf" 'BEGIN {
    if (c > 0 && s / c > 0.2) printf "system %.0f%% of the report (%.0f MB of fresh pages)", 100 * s / c, f * 4 / 1024 }')
  [ -n "$zeroing" ] && note="${note:+$note; }$zeroing"
  # Texts go through the environment: awk -v would turn the "\r\n" of an argument into a line break.
  CODE="$code" REPORT="$report" ARGS="${args//|/\\|}" NOTE="$note" awk -v hc="$hc" -v sc="$sc" -v hw="$hw" \
      -v sw="$sw" -v hp="$hp" -v bytes="$bytes" 'BEGIN {
    h = hc < 0.01 ? 0.01 : hc; s = sc < 0.01 ? 0.01 : sc
    printf "| %s | %s | `%s` | %.2f | %.2f | %.2f | %.3f | %.3f | %.1f | %d | %s |\n", ENVIRON["CODE"],
           ENVIRON["REPORT"], ENVIRON["ARGS"], hc, sc, h / s, hw, sw, hp / 1024, bytes, ENVIRON["NOTE"] }'
}
