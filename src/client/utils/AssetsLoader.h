#pragma once
// The start-up store: loads the fixed start-up list once, behind a loading
// picture with a progress bar on the root's loading layer, and keeps it for
// the whole run. Its texture look-up falls back to the on-demand store, so
// callers ask it for any texture name. It also caches converted layouts,
// feeds image controls with counted on-demand textures and knows the naming
// of icons and portraits.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/utils/ImageControl.h"
#include "client/utils/ImageTarget.h"
#include "client/utils/TableAssetSource.h"
#include "client/utils/XMLUtil.h"
#include "platform/display/AssetStore.h"
#include "platform/display/Container.h"
#include "platform/display/Image.h"
#include "platform/runtime/Scope.h"
#include "platform/ui/ProgressBar.h"

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

namespace quorvel::utils {

class AssetsManager;

class AssetsLoader : public platform::display::Sprite, public TableAssetSource {
 public:
  using ProgressCallback = std::function<void(double ratio)>;
  using Callback = std::function<void()>;

  explicit AssetsLoader(double scaleFactor = 1, bool useMipMaps = false);
  ~AssetsLoader() override;

  // The start-up store's logging switch.
  bool verbose = false;
  // The asset pack's folder, any name: the start-up paths ("assets/...")
  // are read from it (PackFile.h).
  std::string packFolder = "assets";
  // Where the loader puts itself while it loads (the root gives its loading
  // layer); unset, it loads out of sight.
  std::function<platform::display::Container*()> loadingLayer;
  // The on-demand store behind the look-ups (the root gives its own); unset,
  // only the start-up store's textures are found.
  std::function<AssetsManager*()> onDemandStore;

  void initBackgroud();
  void enqueue(const std::vector<std::string>& paths);
  void enqueue(const std::string& path) { enqueue(std::vector<std::string>{path}); }
  void loadQueue(ProgressCallback progress = nullptr);
  bool isLoading() const { return mLoading; }

  std::shared_ptr<platform::display::Texture> getTexture(const std::string& name) const;
  std::vector<std::shared_ptr<platform::display::Texture>> getTextures(
      const std::string& prefix = "",
      std::vector<std::shared_ptr<platform::display::Texture>>* result = nullptr) const;
  // The readers of the tables take these four (null when absent; valid until removed).
  const pugi::xml_document* getXML(const std::string& name) override;
  const pugi::xml_document* getTMX(const std::string& name) { return getXML(name); }
  void removeXML(const std::string& name) override;
  const std::string* getByteArray(const std::string& name) override;
  void removeByteArray(const std::string& name) override;

  // The layout's object tree (XMLUtil::xmlToObject), converted once and
  // cached. Throws when the start-up store has no layout of that name.
  const LayoutNode& getXMLObj(const std::string& name, bool removeXML = true);

  platform::display::AssetStore& assets() { return *mAssets; }
  const platform::display::AssetStore& assets() const { return *mAssets; }
  static const std::shared_ptr<platform::display::Texture>& emptyTexture();

  // The image calls take a control of the stores' own or a UI image loader.
  // Shows the named texture in the control and calls back once. A start-up
  // texture is shown as it is; an on-demand one is counted once for the
  // control while it shows it, and given back by the release or by the next
  // set's texture when that arrives.
  void setImageLoaderTexture(const ImageTarget& control, const std::string& name,
                             Callback callback = nullptr);
  void releaseImageLoaderTexture(const ImageTarget& control);
  std::shared_ptr<platform::display::Image> getTextureImage(const std::string& name);
  void releaseTextureImage(const std::shared_ptr<platform::display::Image>& image);

  void setGeneralHead(const ImageTarget& c, int figure, Callback cb = nullptr);
  void setGeneralHead104(const ImageTarget& c, int figure, Callback cb = nullptr);
  void setGeneralHeadO(const ImageTarget& c, int figure, Callback cb = nullptr);
  void setKingHead(const ImageTarget& c, int kingdom, Callback cb = nullptr);
  void setKingHeadSmall(const ImageTarget& c, int kingdom, Callback cb = nullptr);
  void setItemIcon112(const ImageTarget& c, int icon, Callback cb = nullptr);
  void setItemIcon96(const ImageTarget& c, int icon, Callback cb = nullptr) {
    setItemIcon112(c, icon, std::move(cb));
  }
  void setSkillIcon104(const ImageTarget& c, int icon, Callback cb = nullptr);
  void setSkillIcon88(const ImageTarget& c, int icon, Callback cb = nullptr) {
    setSkillIcon104(c, icon, std::move(cb));
  }
  void setSkillNameIcon(const ImageTarget& c, int id, Callback cb = nullptr);
  std::shared_ptr<platform::display::Texture> getAttrIcon(int type) const;
  std::shared_ptr<platform::display::Texture> getArmyTypeIcon(int type) const;
  std::shared_ptr<platform::display::Texture> getBattleIcon(int id) const;

  // The names the setters and getters build.
  static int kingFigure(int kingdom);
  static std::string attrIconName(int type);
  static std::string armyTypeIconName(int type);

  // The loading picture and bar while they exist (for the loading screen's look).
  const std::shared_ptr<platform::display::Image>& background() const { return mBackground; }
  double progressValue() const { return mProgressValue; }
  bool hasProgressBar() const { return mBar != nullptr; }
  const std::shared_ptr<platform::ui::ProgressBar>& progressBar() const { return mBar; }

 private:
  AssetsManager* store() const;
  std::shared_ptr<platform::display::Texture> loadPicture(const std::string& file, int w, int h,
                                                          uint32_t fallback) const;
  void setProgress(double value);
  void takeDownLoadingPicture();
  // What an image control holds and waits for. A control holds at most one
  // count: the one of the on-demand texture it shows. Each set asks for a
  // count of its own, tagged with a request number; when it comes it is kept
  // only by the control's latest request (which then gives back the count it
  // replaces), and any other is given back, so no order of sets, releases
  // and arrivals can leave a count behind.
  struct ControlHold {
    std::string held;    // the name whose count the control holds; "" none
    std::string wanted;  // the name it waits for; "" none
    uint64_t request = 0;
  };
  using HoldMap = std::map<std::weak_ptr<ImageControl>, ControlHold, std::owner_less<>>;
  // Shows a start-up texture, or an on-demand one that no descriptor counts,
  // after giving back the control's count.
  void showUncounted(const std::shared_ptr<ImageControl>& control,
                     const std::shared_ptr<platform::display::Texture>& texture);
  void later(double seconds, std::function<void()> fn);
  // What a control that holds a count runs as it goes: the count goes back
  // 0.1 s later, once nothing draws it.
  std::function<void()> goneHook(std::weak_ptr<ImageControl> control);

  std::unique_ptr<platform::display::AssetStore> mAssets;
  std::vector<std::string> mQueued;
  bool mLoading = false;
  std::shared_ptr<platform::display::Image> mBackground;
  std::shared_ptr<platform::ui::ProgressBar> mBar;
  double mProgressValue = 0;
  std::map<std::string, LayoutNode> mLayouts;
  HoldMap mImageControls;
  uint64_t mLastRequest = 0;
  // Pictures from getTextureImage whose count has not come yet.
  std::vector<std::weak_ptr<platform::display::Image>> mAwaitedImages;
  platform::runtime::Scope mScope;
};

}  // namespace quorvel::utils
