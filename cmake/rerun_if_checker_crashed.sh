#!/usr/bin/env bash
# Runs one test process of the sanitizer build. Now and then the leak checker's own exit scan
# crashes (its tracer takes a segfault after the test has passed); that says nothing of the code
# under test, so such a process runs again, at most twice more. Anything else, a leak report
# included, ends the run with the process's own status.
err=$(mktemp)
trap 'rm -f "$err"' EXIT
for attempt in 1 2 3; do
  "$@" 2>"$err"
  status=$?
  cat "$err" >&2
  if [ "$status" -eq 0 ] || ! grep -q "LeakSanitizer has encountered a fatal error" "$err" ||
     grep -q "LeakSanitizer: detected memory leaks" "$err"; then
    exit "$status"
  fi
  [ "$attempt" -lt 3 ] && echo "(the leak checker crashed at exit; running the process again)" >&2
done
exit "$status"
