// What a file list shows: the files of one folder that match a mask of
// several patterns separated by ";" ("*.bmp;*.jpg"), without any window.
#pragma once
#include <string>
#include <vector>

// The patterns of a mask, blanks around them removed, empty ones left out.
std::vector<std::string> SplitMask(const std::string& mask);

// Bare names of the files (not folders) of a folder that match any pattern
// of the mask, as the file system matches them (without regard to letter
// case), each once, sorted without regard to letter case. A missing folder
// lists nothing.
std::vector<std::string> ListMatchingFiles(const std::string& folder, const std::string& mask);
