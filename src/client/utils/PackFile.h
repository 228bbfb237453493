#pragma once
// Where a file of the asset pack lies on disk. The start-up list, the texture
// descriptors and the sound names all name a file as "assets/" followed by
// its place in the pack; the pack itself may be any folder (`--assets DIR`),
// so that first part stands for the pack's folder and is not a folder name.
#include <string>
#include <string_view>

namespace quorvel::utils {

// "assets/ui" in the pack "/opt/pack" is "/opt/pack/ui", and "assets" is the
// pack itself; a path without that first part is taken inside the pack as
// it stands.
std::string packFile(const std::string& packFolder, std::string_view path);

}  // namespace quorvel::utils
