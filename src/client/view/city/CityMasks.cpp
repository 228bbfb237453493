/*
 * Loads a fixed list of alpha masks by name and hands them out as shared pointers. decode rebuilds
 * the whole set from two optional sources, and get then answers from that set, with null for a
 * name that was not loaded.
 */
#include "client/view/city/CityMasks.h"

#include "platform/display/AlphaMask.h"
#include "platform/runtime/Trace.h"

namespace quorvel::view::city {

const std::array<const char*, 12> CityMasks::AlphaImgNames = {
    "Btn_GongChengLueDi_1_alpha", "Btn_GongChengLueDi_2_alpha", "Btn_GongChengLueDi_3_alpha",
    "Btn_JingZhou_alpha",         "Btn_JiZhou_alpha",           "Btn_LiangZhou_alpha",
    "Btn_QingZhou_alpha",         "Btn_XuZhou_alpha",           "Btn_YangZhou_alpha",
    "Btn_YiZhou_alpha",           "Btn_YouZhou_alpha",          "Btn_YuZhou_alpha"};

// "Btn_YuZhou_alpha" gives "assets/images/gongcheng_alpha/Btn_YuZhou_alpha.png".
std::string CityMasks::pathOf(const std::string& name) {
  return "assets/images/gongcheng_alpha/" + name + ".png";
}

void CityMasks::decode(
    const std::function<const std::string*(const std::string&)>& bytes,
    const std::function<std::shared_ptr<platform::display::AlphaMask>(const std::string&)>&
        picture) {
  // Cleared first so that a name failing this time doesn't keep its earlier mask; holders of an
  // earlier pointer still own theirs.
  mMasks.clear();
  for (const char* name : AlphaImgNames) {
    const std::string* data = bytes ? bytes(name) : nullptr;
    // Raw bytes take precedence: once they exist, the picture source is not asked, even if
    // decoding them fails. The two traces below tell the cases apart, the first for no mask from
    // either source, the second for bytes that gave none.
    auto mask = data ? platform::display::AlphaMask::decode(data->data(), data->size())
                     : (picture ? picture(name) : nullptr);
    if (!data && !mask) {
      platform::runtime::trace(std::string("can not load alpha data: ") + name);
      continue;
    }
    if (!mask) {
      platform::runtime::trace(std::string("can not decode alpha data: ") + name);
      continue;
    }
    platform::runtime::trace(std::string("created alpha bitmap: ") + name);
    mMasks[name] = std::move(mask);
  }
}

std::shared_ptr<platform::display::AlphaMask> CityMasks::get(const std::string& name) const {
  auto it = mMasks.find(name);
  return it == mMasks.end() ? nullptr : it->second;
}

}  // namespace quorvel::view::city
