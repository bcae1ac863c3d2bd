// Writing one library made of the materials of other libraries, as copy and
// merge do: through the safe save, and never silently without the tail of a
// damaged input.
#pragma once
#include <string>
#include <vector>

class TTool;

// Reads every input in order and saves all their materials to out. A damaged
// input is reported and makes the result 1; its materials before the damage
// are written, unless out is that very file and force is not set (then nothing
// is written). An input that cannot be opened gives 2 and writes nothing.
int WriteCombined(const TTool& tool, const std::vector<std::string>& inputs, const std::string& out, bool force,
                  const char* doneVerb);
