#!/bin/bash
# The module's export table holds exactly the four entry points, and it imports
# only from Windows system DLLs and the host's tsxapi.dll / VSIMG32L.DLL.
set -u
module=$1
dump=$(i686-w64-mingw32-objdump -p "$module") || exit 1
exports=$(sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$dump" | grep -o 'tsx[A-Za-z]*' | sort | tr '\n' ' ')
if [ "$exports" != "tsxDeactivate tsxGetData tsxOnLeftClick tsxOnRightClick " ]; then
    echo "unexpected exports: $exports"
    exit 1
fi
allowed='^(tsxapi\.dll|VSIMG32L\.DLL|KERNEL32\.dll|USER32\.dll|GDI32\.dll|COMCTL32\.DLL|msvcrt\.dll|ADVAPI32\.dll|SHELL32\.dll|comdlg32\.dll|ole32\.dll|SHLWAPI\.dll)$'
status=0
for dll in $(grep 'DLL Name:' <<<"$dump" | awk '{print $3}'); do
    if ! grep -qiE "$allowed" <<<"$dll"; then
        echo "unexpected import: $dll"
        status=1
    fi
done
[ $status -eq 0 ] && echo "exports and imports as expected"
exit $status
