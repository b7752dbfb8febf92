#!/bin/sh
# The Windows program is linked statically: it may import only DLLs that
# every Windows installation has. Usage: tests/windows/import_table.sh OBJDUMP EXE
set -eu
dlls=$("$1" -p "$2" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
echo "imports:" $dlls
[ -n "$dlls" ] || { echo "no import table found"; exit 1; }
for dll in $dlls; do
  case "$dll" in
    kernel32.dll | msvcrt.dll | advapi32.dll | user32.dll | ntdll.dll | bcrypt.dll | ws2_32.dll) ;;
    *) echo "imports $dll, which not every Windows has"; exit 1 ;;
  esac
done
