#!/bin/sh
# The models and decimal conversions must round every operation once: no
# object the build made for the classic program may hold a fused
# multiply-add. Disassembles each static library or object file given with
# the build's objdump and looks, by the architecture objdump reports, for
# x86 vfmadd/vfmsub/vfnmadd/vfnmsub (FMA3, FMA4 and AVX-512 forms) or
# AArch64 fmadd/fmsub/fnmadd/fnmsub and the vector and SVE forms (fmla,
# fmls, fnmla, fnmls, fmad, fmsb, fnmad, fnmsb). Lists every one found with
# its object and function. Exit status 0 when there is none, 1 when there
# is one, a file is missing or objdump cannot read it, and otherwise 77
# (skipped) for an architecture it knows no such instructions of.
#
# Usage: check_no_fused_multiply_add.sh OBJDUMP FILE...
set -eu
objdump=$1
shift
status=0
skipped=0
for file in "$@"; do
  if [ ! -f "$file" ]; then
    echo "$file: not built"
    status=1
    continue
  fi
  architectures=$("$objdump" -f "$file" | sed -n 's/^architecture: *\([^, ]*\).*/\1/p' | sort -u)
  if [ -z "$architectures" ]; then
    echo "$file: $objdump reports no architecture"
    status=1
    continue
  fi
  for architecture in $architectures; do
    case $architecture in
      i386* | x86-64* | x86_64*) pattern='(^|[[:space:]}])vfn?m(add|sub)' ;;
      aarch64*) pattern='^(fn?m(add|sub)|fn?ml[as]|fn?mad|fn?msb)([[:space:].]|$)' ;;
      UNKNOWN*)
        echo "$file: $objdump cannot read it"
        status=1
        continue
        ;;
      *)
        echo "$file: no list of fused multiply-add instructions for $architecture"
        skipped=1
        continue
        ;;
    esac
    # Member headers ("name.o:  file format ...") and function labels
    # ("... <name>:") name where an instruction stands; an instruction line
    # is an address, a colon, and (without raw bytes) the instruction.
    found=$("$objdump" -d -C --no-show-raw-insn "$file" | awk -v pattern="$pattern" '
      /file format/ { member = $1; sub(/:$/, "", member); next }
      /^[0-9a-f]+ <.*>:$/ {
        function_name = $0
        sub(/^[0-9a-f]+ /, "", function_name)
        sub(/:$/, "", function_name)
        next
      }
      /^ *[0-9a-f]+:/ {
        instruction = $0
        sub(/^ *[0-9a-f]+:[[:space:]]*/, "", instruction)
        if (instruction ~ pattern) print member " " function_name ": " instruction
      }')
    if [ -n "$found" ]; then
      echo "fused multiply-add in $file:"
      echo "$found"
      status=1
    fi
  done
done
[ "$status" -ne 0 ] && exit 1
[ "$skipped" -ne 0 ] && exit 77
echo "no fused multiply-add in $# files"
