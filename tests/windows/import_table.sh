#!/bin/sh
# The Windows program is linked statically: it may import only DLLs that
# every Windows installation has. And it names files only through the wide
# (UTF-16) functions, so that a name outside the ANSI code page works on
# every Windows version: no ANSI file-name function of KERNEL32 is imported.
# Usage: tests/windows/import_table.sh OBJDUMP EXE
set -eu
imports=$("$1" -p "$2")
dlls=$(echo "$imports" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
echo "imports:" $dlls
[ -n "$dlls" ] || { echo "no import table found"; exit 1; }
for dll in $dlls; do
  case "$dll" in
    kernel32.dll | msvcrt.dll | advapi32.dll | user32.dll | ntdll.dll | bcrypt.dll | ws2_32.dll) ;;
    *) echo "imports $dll, which not every Windows has"; exit 1 ;;
  esac
done
ansi=$(echo "$imports" | sed -n '/DLL Name: KERNEL32/,/DLL Name:/p' | awk 'NF == 3 { print $3 }' |
  grep -xE '(Create|Delete|Move|Replace|Copy|Get|Set|Find|Remove)[A-Za-z]*(File|Directory|PathName|Attributes)[A-Za-z]*A|GetCommandLineA' ||
  true)
[ -z "$ansi" ] || { echo "imports ANSI file-name functions:" $ansi; exit 1; }
echo "no ANSI file-name function imported"
