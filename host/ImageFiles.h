// Finding the image files that materials name: as stored, in the host folder
// and its image subfolders, in the host's configured texture folders, and last
// through the handler the main window installs.
#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The texture folders of Truespac.cfg, in the order of its line; absent until
// the first resolution and never reloaded, even when it ended up empty.
extern std::optional<std::vector<std::string>> TextureDirs;

// The host folder's image subfolders, tried in this order.
extern const std::array<std::string, 3> ImageSubfolders;

// Asked with the bare file name after every fixed place failed; may show dialogs.
// True only when it found the file, and then the string holds its full name.
using TMissingImageHandler = std::function<bool(std::string&)>;
// Installed by its owner when created and removed (set empty) when destroyed.
extern TMissingImageHandler MissingImageHandler;

// The texture folders of hostFolder's Truespac.cfg; none when the file is
// missing or unreadable or has no texture folder line.
std::vector<std::string> ReadTextureDirs(const std::string& hostFolder);
// Fills TextureDirs from the host folder's Truespac.cfg.
void LoadTextureDirs();
// The fixed places of the search, for any host folder (ending in a backslash;
// empty: no host folder) and its texture folders. True when `name` now names
// an existing file; unfound, `name` stays as it was.
bool FindImageFile(std::string& name, const std::string& hostFolder, const std::vector<std::string>& textureDirs);
// The places after the name as stored, in the order they are tried: the host
// folder, its image subfolders, the texture folders; each is put before the
// bare file name as it is.
std::vector<std::string> ImageFolders(const std::string& hostFolder, const std::vector<std::string>& textureDirs);
// The places after the name as stored, tried with the bare file name: the
// first existing file, or empty.
std::string FindImageFileByName(const std::string& bare, const std::string& hostFolder,
                                const std::vector<std::string>& textureDirs);
// True when `name` now names an existing file. Tried in order: the name as it
// is; the host folder, then its image subfolders, then each texture folder,
// each followed by the bare file name; last the handler, with the bare name.
// Unfound, `name` is left as the bare name (or as the handler left it).
bool ResolveImageFile(std::string& name);
