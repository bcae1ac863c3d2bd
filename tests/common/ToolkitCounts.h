// The toolkit's counts of what it holds, printed readably in test messages.
#pragma once
#include "ui/toolkit/Controls.h"

#include <ostream>

inline void PrintTo(const TGdiCounts& c, std::ostream* out)
{
    *out << "pens " << c.Pens << ", brushes " << c.Brushes << ", fonts " << c.Fonts << ", bitmaps " << c.Bitmaps
         << ", memory DCs " << c.MemoryDCs << ", borrowed DCs " << c.BorrowedDCs;
}

inline void PrintTo(const TToolkitCounts& c, std::ostream* out)
{
    *out << "windows " << c.Windows << ", ";
    PrintTo(c.Gdi, out);
}
