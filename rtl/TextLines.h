// Text split into lines the way the module's text files are read: a line ends
// at CR, LF or CR LF, and a final line break adds no empty line.
#pragma once
#include <string>
#include <vector>

std::vector<std::string> SplitLines(const std::string& text);
