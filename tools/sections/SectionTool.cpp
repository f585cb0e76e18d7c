#include "SectionTool.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/FileRead.h"
#include "engine/pool/ObjectPool.h"
#include "level/LevelItem.h"
#include "level/RecycleList.h"
#include "level/SectionDataError.h"
#include "level/SectionDocument.h"
#include "level/SectionExporter.h"
#include "level/SectionPlacement.h"
#include "level/SectionRules.h"
#include "level/SectionTemplateCheck.h"

namespace fs = std::filesystem;

namespace {
std::vector<fs::path> FilesWithExtension(const fs::path& dir, const char* ext) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    // Whatever bears the name, not only regular files: a FIFO, a device or a folder named like
    // a section is reported by the read that refuses it, never skipped in silence.
    if (it->path().extension() == ext) files.push_back(it->path());
  std::sort(files.begin(), files.end());
  return files;
}

// Sections run to kilobytes; a document or source far past that is refused unread.
constexpr std::size_t kMaxSectionFileBytes = 16u << 20;

std::optional<std::vector<std::uint8_t>> ReadAll(const fs::path& file) {
  std::string text, why;
  if (engine::ReadRegularFile(file, kMaxSectionFileBytes, text, &why) != engine::FileReadStatus::Ok) {
    engine::Log::Errorf("{}: cannot be read: {}", file.string(), why.empty() ? "not found" : why);
    return std::nullopt;
  }
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

// Lips the running ninja would stop dead against (the section rules' check, which holds every
// section whatever its pools), each reported on its item.
int CheckLips(const std::vector<std::uint8_t>& bytes, const std::string& name, float width) {
  std::vector<SectionLayout::Item> items;
  try {
    SectionDocument doc(bytes);
    for (int i = 0; i < doc.length(); ++i) {
      auto item = doc.Item(i);
      items.push_back({std::string(item.ReadString("prefab")), item.ReadFloat("x"), item.ReadFloat("y")});
    }
  } catch (const SectionDataError&) {
    return 0;  // reported with its key by the template check
  }
  int faults = 0;
  for (const SectionFault& f : SectionRules::RunningLips(SectionLayout(width, std::move(items)))) {
    engine::Log::DataError("LevelData/" + name, fmt::format("{}", f.item),
                           fmt::format("item {}: {}", f.item, f.message));
    ++faults;
  }
  return faults;
}
}  // namespace

int SectionTool::Export(const fs::path& src, const fs::path& out) {
  std::error_code ec;
  fs::create_directories(out, ec);
  int faulty = 0;
  std::set<std::string> sources;
  for (const fs::path& file : FilesWithExtension(src, ".json")) {
    const std::string name = file.stem().string();
    sources.insert(name);
    auto text = ReadAll(file);
    std::optional<nlohmann::json> source;
    if (text) source = engine::Resources::ParseJson(*text, file.string());
    std::optional<std::vector<std::uint8_t>> bytes;
    if (source) bytes = SectionExporter::Export(*source, name);
    if (!bytes) {
      engine::Log::Errorf("section '{}' ({}) was not exported", name, file.string());
      ++faulty;
      continue;
    }
    const fs::path target = out / (name + ".bson");
    std::ofstream o(target, std::ios::binary | std::ios::trunc);
    o.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    if (!o) {
      engine::Log::Errorf("{}: cannot be written", target.string());
      ++faulty;
    }
  }
  // A document whose source is gone (a section removed or renamed) would stay in the game's
  // level data and in the check: take it away.
  for (const fs::path& file : FilesWithExtension(out, ".bson")) {
    if (sources.count(file.stem().string())) continue;
    if (fs::remove(file, ec)) engine::Log::Infof("{}: removed, its section source is gone", file.string());
  }
  return faulty;
}

int SectionTool::Check(const fs::path& dir) {
  const RecycleList recycle = RecycleList::Load();
  engine::World world;
  engine::Physics2D physics(world);
  engine::ObjectPool pool(world);
  recycle.RegisterBins(pool);
  int faulty = 0;
  const auto files = FilesWithExtension(dir, ".bson");
  for (const fs::path& file : files) {
    const std::string name = file.stem().string();
    auto bytes = ReadAll(file);
    if (!bytes) {
      ++faulty;
      continue;
    }
    int faults = static_cast<int>(SectionTemplateCheck::Check(*bytes, name, recycle).size());
    std::vector<LevelItem*> items;
    SectionPlacement::Result placed = SectionPlacement::Place(*bytes, name, {0.0f, -1.0f}, items);
    if (placed.ok) SectionPlacement::Link(items);
    if (!placed.ok) ++faults;
    if (placed.ok) faults += CheckLips(*bytes, name, placed.width);
    std::vector<engine::GameObject*> spawned;
    pool.SpawnedObjects(spawned);
    for (engine::GameObject* go : spawned) {
      if (auto* item = go->GetComponent<LevelItem>()) item->DeParentChildren();
    }
    for (engine::GameObject* go : spawned) pool.Despawn(go);
    fmt::print("{}: width {}, {} items{}\n", name, placed.width, placed.spawned, faults ? "  FAULTY" : "");
    if (faults) ++faulty;
  }
  fmt::print("{} sections checked, {} faulty\n", files.size(), faulty);
  return faulty;
}
