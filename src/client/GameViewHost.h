#pragma once
// The screens' host in the running client: the game root's layers, the
// layouts of the start-up store built by the installed layout builder, and
// the sound manager's effects, all through the game's context. The game root
// owns it and installs it as every view's host while it lives.
#include "client/view/ViewHost.h"

namespace quorvel {

class Context;
class Game;

class GameViewHost : public view::ViewHost {
 public:
  GameViewHost(Game& game, Context& context);
  // Makes it the host of every view, until it is destroyed.
  void install();
  ~GameViewHost() override;

  std::shared_ptr<platform::display::Container> layer(int index) override;
  std::shared_ptr<platform::display::Container> buildLayout(const std::string& layoutName,
                                                            const std::string& viewName) override;
  void playSound(const std::string& name) override;
  void updateFloatingButton(bool afterShowing) override;
  // Throws, naming the layout's file in the pack (ui/<name>.xml), when the
  // start-up store has no such layout or its root is no control kind of the
  // installed builder (the screen would build nothing).
  void convertLayout(const std::string& layoutName) override;
  std::vector<std::string> layoutTextureNames(const std::string& layoutName) override;
  void loadTextures(const std::vector<std::string>& names, std::function<void()> done) override;
  void releaseTextures(const std::vector<std::string>& names) override;
  std::shared_ptr<platform::display::Texture> getTexture(const std::string& name) override;
  std::shared_ptr<platform::display::Container> buildLayoutPart(
      const std::string& layoutName, const std::string& partName) override;

 private:
  Game& mGame;
  Context& mContext;
};

}  // namespace quorvel
