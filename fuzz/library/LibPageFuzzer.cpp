// Reads page records one after another from arbitrary bytes, as the state
// file does, and checks that each page writes and reads back the same.
#include <cstdint>
#include <cstdlib>

#include "library/LibPage.h"
#include "rtl/Streams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TMemoryStream input(data, size);
    for (;;) {
        TLibPage page;
        try {
            page.LoadFromStream(input);
        } catch (const EStreamError&) {
            return 0;
        }
        TMemoryStream written;
        page.SaveToStream(written);
        written.SetPosition(0);
        TLibPage again;
        again.LoadFromStream(written);
        if (again.FName.Str() != page.FName.Str() || again.Count() != page.Count())
            std::abort();
        for (int i = 0; i < page.Count(); ++i)
            if (again.Strings(i) != page.Strings(i))
                std::abort();
        if (input.Remaining() == 0)
            return 0;
    }
}
