// The fixed texts of the save file's integrity scheme and the names of its files. They are part
// of the file format: once saves exist they must never change, or every stored value reads as
// its default. A build may set its own through the compile definitions below (a different
// build's saves are then not readable); the defaults are those of the shipped game.
#pragma once

#ifndef TOBIKAGE_SAVE_MASK_SUFFIX
#define TOBIKAGE_SAVE_MASK_SUFFIX "#zk"
#endif
#ifndef TOBIKAGE_SAVE_HASH_SUFFIX
#define TOBIKAGE_SAVE_HASH_SUFFIX "#hkge"
#endif
#ifndef TOBIKAGE_SAVE_HASH_SALT
#define TOBIKAGE_SAVE_HASH_SALT "Tk9!kaGe~s4"
#endif

#include <cstddef>
#include <string_view>

namespace SaveFileConstants {

/// Appended to a key name before hashing to name the entry holding that key's mask.
inline constexpr std::string_view MASK_SUFFIX = TOBIKAGE_SAVE_MASK_SUFFIX;
/// Appended to a key name before hashing to name the entry holding that key's integrity hash.
inline constexpr std::string_view HASH_SUFFIX = TOBIKAGE_SAVE_HASH_SUFFIX;
/// Appended to a value's text before hashing to form its integrity hash.
inline constexpr std::string_view HASH_SALT = TOBIKAGE_SAVE_HASH_SALT;

static_assert(MASK_SUFFIX != HASH_SUFFIX && MASK_SUFFIX != HASH_SALT && HASH_SUFFIX != HASH_SALT,
              "the integrity texts must differ from one another");

/// Added to the save name for the temporary file written during a save.
inline constexpr std::string_view TEMP_NAME_SUFFIX = "_temp";
/// Extension of the save file and its temporary file.
inline constexpr std::string_view FILE_EXTENSION = ".txt";
/// A save holds a few hundred entries (tens of kilobytes); a file larger than this is not one
/// and is refused without being read.
inline constexpr std::size_t MAX_FILE_BYTES = 16 * 1024 * 1024;

}  // namespace SaveFileConstants
