/*
 * Maps an asset path to a path on disk by swapping a leading "assets" part for the pack's folder.
 */
#include "client/utils/PackFile.h"

#include <filesystem>

namespace quorvel::utils {

namespace {
constexpr std::string_view kPackName = "assets";
}

std::string packFile(const std::string& packFolder, std::string_view path) {
  std::filesystem::path folder(packFolder);
  if (path == kPackName) return folder.string();
  // The slash must follow, so "assetsX/a" is not mistaken for the prefix and keeps its whole name.
  if (path.size() > kPackName.size() && path.starts_with(kPackName) &&
      path[kPackName.size()] == '/')
    path.remove_prefix(kPackName.size() + 1);
  return (folder / path).string();
}

}  // namespace quorvel::utils
