// Saving without ever losing the previous file.
#pragma once
#include <functional>
#include <string>

class TStream;

// Calls `write` with a stream on a temporary file in the target's folder,
// flushes and closes it, then replaces `path` by it in one step. Any failure
// (including an exception from `write`) deletes the temporary file, leaves
// `path` untouched and rethrows.
void WriteFileSafely(const std::string& path, const std::function<void(TStream&)>& write);
