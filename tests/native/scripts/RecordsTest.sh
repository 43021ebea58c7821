#!/usr/bin/env bash
# scripts/lib/records.sh against the stand-ins' own writer: each value comes back exactly from
# the record it was written into, and a line still being written does not count.
#   RecordsTest.sh WRITER   (kd_record_write, built from RecordWrite.cpp)
set -uo pipefail
writer=$1
source "$(dirname "$0")/../../../scripts/lib/records.sh"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
failures=0
check() {  # check WHAT EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then echo "FAIL: $1: expected [$2], got [$3]"; failures=$((failures + 1)); fi
}

values=(
  '"C:\Program Files\Kardune\Engine_BE.exe" --lc=EN /HalcyraPP:K7 -Passport K7'
  'C:\new\table\x41'          # backslashes before letters printf would take for escapes
  '100% %41 %% a=b=c'         # the escape character itself, and escape-like text
  $'tab\there, line\r\nbreak'
  $'Kard\xc3\xbcne'
  ''
)
for value in "${values[@]}"; do
  "$writer" pid 7 cmdline "$value" >"$log"
  # The sentinel keeps a value's own trailing line break from being cut by $( ).
  check "value [$value]" "$value|" "$(kd_record_value "$log" cmdline; echo "|")"
done

# The last complete record counts; a line without its end does not. A missing key is false.
{ "$writer" export A code 0x8015 patchAddress 'http://h/one'
  "$writer" export B code 0x8017
  "$writer" export A code 0x8015 patchAddress 'http://h/two'
  printf 'export=C code=0x8015 patchAddress=http://h/partial'; } >"$log"
check "last complete record" "0x8015" "$(kd_record_value "$log" code)"
check "last record with code 0x8015" "http://h/two" "$(kd_record_where "$log" code 0x8015 patchAddress)"
kd_record_where "$log" code 0x9999 patchAddress >/dev/null && check "no record with code 0x9999" "false" "true"
kd_record_value "$log" nosuchkey >/dev/null && check "a key no record has" "false" "true"
kd_record_value "$log.missing" code >/dev/null && check "a missing file" "false" "true"

[ "$failures" = 0 ] && echo "records.sh: all checks passed"
[ "$failures" = 0 ]
