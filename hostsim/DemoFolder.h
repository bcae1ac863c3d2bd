// The demo host folder's own content, in the paths of the folder it lies in:
// Truespac.cfg naming two of its image folders, and the librarian's state
// file whose first page shows the folder's sample libraries. The host
// stand-in's own settings file "hostsim.ini" records the folder the content
// was made for, so that the host, started in a copy of the folder or after a
// move, moves the paths along: every copy is a demo of its own, and working
// in it leaves the other copies as they were.
//
// Folders are named as the host names them (under Wine a Linux folder is on
// drive Z:); a trailing backslash makes no difference.
#pragma once
#include <string>

// The folders the configuration file's "TextureDir" line names.
extern const char* const ConfiguredTextureFolders[2];

// The configuration file's text for a host folder.
std::string TrueSpaceConfig(const std::string& hostFolder);

// Writes Truespac.cfg, the librarian's state file with one page "Page 1" of
// the folder's libraries (in place of any there) and the record: the demo
// content as the build makes it, into `folder` as this program names it, in
// the paths of `hostFolder`, the same folder as the host names it. Raises on
// any failure.
void WriteDemoFolder(const std::string& folder, const std::string& hostFolder);

enum class TDemoFolderChange { None, Written, Moved };
// What the host stand-in does when it starts in a folder. A folder whose
// record names it is left as it is; one whose record names another folder
// was copied or moved there: the paths into that folder in Truespac.cfg (its
// lines' values), in
// the librarian's state file (pages, search folders, recent folders) and in
// its settings file (the library folder) are moved into this one. A folder
// with neither a record nor a Truespac.cfg gets the demo content; one with
// a Truespac.cfg but no record is a host folder of someone else's, left
// alone; a state file already there is kept. A file that cannot be read or
// written stays as it was.
TDemoFolderChange PrepareDemoFolder(const std::string& hostFolder);

// A path into `from` (the folder itself or what lies below it) as the same
// path into `to`; any other path as it is. Letter case is not told apart.
std::string MovedPath(const std::string& path, const std::string& from, const std::string& to);
