#!/bin/sh
# The module makes and borrows GDI objects and device contexts only through
# the counting wrappers of ui/toolkit/GdiObjects, so that the toolkit's counts
# are complete: no other source file of the module's windows asks the system
# for pens, brushes, fonts, bitmaps or device contexts, or frees one.
root=$1
calls='CreatePen|CreatePenIndirect|ExtCreatePen|CreateSolidBrush|CreateBrushIndirect|CreateHatchBrush'
calls="$calls|CreatePatternBrush|CreateDIBPatternBrush|CreateDIBPatternBrushPt|CreateFont|CreateFontA"
calls="$calls|CreateFontIndirect|CreateFontIndirectA|CreateFontIndirectExA|CreateBitmap|CreateBitmapIndirect"
calls="$calls|CreateCompatibleBitmap|CreateDiscardableBitmap|CreateDIBitmap|CreateDIBSection|CreateCompatibleDC"
calls="$calls|CreateDC|CreateDCA|CreateIC|CreateICA|GetDC|GetDCEx|GetWindowDC|BeginPaint|EndPaint|ReleaseDC"
calls="$calls|DeleteDC|DeleteObject"
found=$(grep -rnE "(^|[^A-Za-z0-9_])($calls)[[:space:]]*\(" "$root/ui" "$root/plugin" \
            --include='*.cpp' --include='*.h' | grep -v "^$root/ui/toolkit/GdiObjects\.")
if [ -n "$found" ]; then
    echo "GDI calls outside ui/toolkit/GdiObjects (use its wrappers, so that they are counted):"
    echo "$found"
    exit 1
fi
echo "every GDI object and device context of the module goes through the counting wrappers"
