// Keeping a file that could not be understood: under the next free name beside it
// ("<path>.broken-<n>"), which no later write uses, so the player's bytes are never lost. The
// preferences and the local services' files keep theirs this way.
#pragma once

#include <filesystem>
#include <string>

namespace engine::KeepAside {

/// The first free "<path>.broken-<n>", n from 1 to 999; empty when every one is taken.
std::filesystem::path FreeName(const std::filesystem::path& path);
/// Moves `path` (a file, a folder, anything) to the free name and syncs its folder. Returns the
/// new path; empty when it stays, with `error` the system's reason, or empty when no name was
/// free.
std::filesystem::path Move(const std::filesystem::path& path, std::string& error);
/// Writes `bytes`, the file at `path` as it was read, to the free name (through a temporary file
/// and a rename) before `path` is rewritten. Returns the copy's path; empty as for Move.
std::filesystem::path Copy(const std::filesystem::path& path, const std::string& bytes, std::string& error);

}  // namespace engine::KeepAside
