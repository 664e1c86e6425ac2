#pragma once

#include <optional>
#include <string>
#include <string_view>

// Files the local services keep in the data folder (Context::DataFolder).
namespace DataFiles {

// The path of a file in the data folder; empty when the game runs without
// a data folder.
std::string PathOf(std::string_view fileName);

// Appends one line and its newline in a single write, so a line is never
// interleaved or half there. False when it could not be written, logged
// when `report` says so (a caller that writes often reports a lasting
// trouble once).
bool AppendLine(const std::string& path, std::string_view line, bool report = true);

// Replaces the file's contents: written to a temporary file beside it,
// flushed to disk and renamed over it, so a crash leaves either the old or
// the new contents, never a mix. False (logged) when it failed; the old
// file is then untouched.
bool WriteAtomically(const std::string& path, std::string_view contents);

// The whole file; nullopt when it does not exist or cannot be read.
std::optional<std::string> ReadAll(const std::string& path);

} // namespace DataFiles
