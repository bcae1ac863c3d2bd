#include "Combine.h"

#include "LibraryRead.h"
#include "Tool.h"
#include "rtl/Platform.h"

int WriteCombined(const TTool& tool, const std::vector<std::string>& inputs, const std::string& out, bool force,
                  const char* doneVerb)
{
    TLibrary result;
    bool damaged = false;
    std::string damagedOut;
    for (const std::string& input : inputs) {
        TLibraryRead read;
        try {
            read = ReadLibrary(result, input);
        } catch (const std::exception& e) {
            return tool.Fail(ExitUnreadable, std::string(e.what()) + "; nothing written");
        }
        if (read.Whole)
            continue;
        damaged = true;
        tool.Note(DamageNote(input, read) + "; what follows is not in " + out);
        if (Platform::SameFile(input, out))
            damagedOut = input;
    }
    if (!damagedOut.empty() && !force)
        return tool.Fail(ExitFailed, "not writing over " + damagedOut +
                                         ": the part that cannot be read would be lost (--force writes it anyway)");
    result.SaveToFile(out);
    tool.Out << Plural(result.Count(), "material") << " " << doneVerb << " " << out << "\n";
    return damaged ? ExitFailed : ExitOk;
}
