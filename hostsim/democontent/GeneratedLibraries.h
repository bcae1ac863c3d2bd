// Folders of many generated libraries, to try the librarian on a long page:
// the sample materials that need no image file, in an order of their own in
// each library, named after their library and place.
#pragma once
#include <string>

// The file name of library `number` (from 1) of `libraries`: "Library 007.mlb"
// for 7 of 100, numbered with as many digits as the count has, so that file
// name order is number order.
std::string GeneratedLibraryName(int number, int libraries);
// Writes `libraries` libraries of `materials` materials each into `folder`
// (made when missing); material m (from 1) of library l is named after its
// sample, then "l.m". Raises on any failure.
void WriteGeneratedLibraries(const std::string& folder, int libraries, int materials);
