// Saving without ever losing the previous file.
#pragma once
#include <functional>
#include <string>

#include "rtl/Platform.h"

class TStream;

// Calls `write` with a stream on a temporary file in the target's folder,
// flushes and closes it, then replaces `path` by it in one step; the file
// keeps its hidden and system attributes, and a read-only file is not
// replaced (EFCreateError). Any failure (including an exception from `write`)
// deletes the temporary file, leaves `path` untouched and rethrows; errors of
// creating and writing name `path`, never the temporary file. The stamp of
// the bytes written, which `path` has from then on.
Platform::TFileStamp WriteFileSafely(const std::string& path, const std::function<void(TStream&)>& write);
