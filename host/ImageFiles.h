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

// Fills TextureDirs from the host folder's Truespac.cfg; a missing or unreadable
// file or one without a texture folder line leaves it empty.
void LoadTextureDirs();
// True when `name` now names an existing file. Tried in order: the name as it
// is; the host folder, then its image subfolders, then each texture folder,
// each followed by the bare file name; last the handler, with the bare name.
// Unfound, `name` is left as the bare name (or as the handler left it).
bool ResolveImageFile(std::string& name);
