// The files of one folder that match any of several patterns: what the
// Audition window's hidden file list holds for the randomizer.
#pragma once
#include <string>
#include <vector>

// Bare names of the files (not folders) of `folder` that match any pattern of
// `mask` ("*.tga;*.bmp": patterns separated by semicolons, letter case not
// minded), each once, sorted alphabetically without regard to case. A missing
// or unreadable folder gives an empty list.
std::vector<std::string> ListMaskedFiles(const std::string& folder, const std::string& mask);
