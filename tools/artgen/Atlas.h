// One sprite atlas being built: named sprites with pivots, shelf-packed into a PNG and written
// with its JSON index ({"texture", "pixelsPerUnit", "sprites": {NAME: {rect, pivot}}}).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Image.h"

namespace artgen {

class Atlas {
 public:
  explicit Atlas(std::string name) : m_name(std::move(name)) {}

  /// Adds a sprite; pivot as fractions of the sprite with (0, 0) at its bottom-left.
  /// A second sprite of the same name replaces the first.
  void Add(const std::string& sprite, const Image& img, float pivotX = 0.5f, float pivotY = 0.0f);

  const std::string& name() const { return m_name; }
  size_t size() const { return m_sprites.size(); }

  /// Packs and writes DIR/NAME.png and DIR/NAME.json. False (with a message) on failure.
  bool Write(const std::filesystem::path& dir);
  /// Sprite names in the order they were added.
  std::vector<std::string> Names() const;
  /// The sprite of that name, or nullptr.
  const Image* Find(const std::string& sprite) const;
  /// The packed sheet (valid after Write), for the contact sheet.
  const Image& sheet() const { return m_sheet; }

 private:
  struct Entry {
    std::string name;
    Image img;
    float px, py;
    int x = 0, y = 0;
  };
  void Pack();
  std::string m_name;
  std::vector<Entry> m_sprites;
  Image m_sheet;
};

}  // namespace artgen
