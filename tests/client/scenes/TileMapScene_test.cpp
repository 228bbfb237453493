// The sample pack's tile map in a scene on a headless renderer: loaded
// through the asset store, shown, dragged to its corners and clamped there.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "client/scenes/Scene.h"
#include "client/scenes/SceneManager.h"
#include "client/utils/tmx/TMXTileMap.h"
#include "platform/display/AssetStore.h"
#include "platform/display/DisplayFramework.h"
#include "platform/render/SdlRenderer.h"
#include "platform/runtime/Runtime.h"

using namespace platform::display;
using quorvel::scenes::Scene;
using quorvel::scenes::SceneManager;
using quorvel::utils::tmx::TMXTileMap;

namespace {

constexpr uint32_t kGrass = 0x2e8b3c, kMeadow = 0x6fbf4a, kRoad = 0x9a9a9a;

// A scene whose content is one tile map, redrawn for every viewport.
class TileMapScene : public Scene {
 public:
  TileMapScene(int id, SceneManager* m, AssetStore& store) : Scene(id, m), mStore(store) {}
  void createScene(Callback done) override {
    map = std::make_shared<TMXTileMap>();
    layer(1)->addChild(map);
    std::weak_ptr<TileMapScene> weak = std::static_pointer_cast<TileMapScene>(shared_from_this());
    map->addEventListener(EVENT_COMPLETE,
                          [weak, done](Event&) {
                            auto self = weak.lock();
                            if (!self) return;
                            self->mSceneWidth = self->map->realWidth();
                            self->mSceneHeight = self->map->realHeight();
                            self->moveTo(0, 0);
                            if (done) done();
                          })
        .detach();
    AssetStore* store = &mStore;
    map->loadFromAssets([store](const std::string& n) { return store->getTexture(n); },
                        mStore.getXml("samplemap"));
  }
  void updateViewPort(const Rect& vp) override {
    if (map) map->updateLayers(vp);
  }
  std::shared_ptr<TMXTileMap> map;

 private:
  AssetStore& mStore;
};

uint32_t pixel(SDL_Surface* s, int x, int y) {
  auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
  return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

}  // namespace

TEST(TileMapScene, SampleMapShowsDragsAndClampsHeadless) {
  platform::runtime::Runtime runtime(std::make_shared<platform::runtime::ManualClock>());
  std::shared_ptr<platform::render::Renderer> renderer =
      platform::render::SdlRenderer::createHeadless(1280, 720);
  ASSERT_TRUE(renderer);
  DisplayFramework display(runtime, renderer);
  display.start();

  AssetStore store;
  // The pack's tile pictures are generated from its descriptors; here they are plain colours.
  store.addTexture("map_grass",
                   Texture::fromSource(TextureSource::solid(32, 32, 0xff000000 | kGrass)));
  store.addTexture("map_meadow",
                   Texture::fromSource(TextureSource::solid(32, 32, 0xff000000 | kMeadow)));
  store.addTexture("map_road",
                   Texture::fromSource(TextureSource::solid(32, 32, 0xff000000 | kRoad)));
  store.enqueue(std::string(QV_SOURCE_DIR) + "/assets/map");
  bool stored = false;
  store.loadQueue([&](double r) { stored = r >= 1; });
  for (int i = 0; i < 20 && !stored; ++i) runtime.advance(16);
  ASSERT_TRUE(stored);
  ASSERT_NE(store.getXml("samplemap"), nullptr);

  Scene::setSceneClass(2, [&store](int id, SceneManager* m) {
    return std::make_shared<TileMapScene>(id, m, store);
  });
  auto manager = std::make_shared<SceneManager>();
  display.stage().addChild(manager);
  auto scene = std::static_pointer_cast<TileMapScene>(manager->showScene(2));
  runtime.advance(800, 100);
  ASSERT_TRUE(scene->isShow());
  ASSERT_TRUE(scene->map->isReady());
  EXPECT_EQ(scene->sceneWidth(), 1920);
  EXPECT_EQ(scene->sceneHeight(), 960);
  // Columns 0 to 40 and rows 0 to 23 of both layers, the roads' cells of the second.
  EXPECT_EQ(scene->map->colEnd(), 41);
  EXPECT_EQ(scene->map->rowEnd(), 23);

  auto shot = [&](const char* name) {
    auto dir = std::filesystem::path(QV_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    auto path = (dir / name).string();
    EXPECT_TRUE(display.screenshot(path));
    SDL_Surface* raw = IMG_Load(path.c_str());
    SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(raw);
    return s;
  };
  SDL_Surface* start = shot("samplemap_origin.png");
  ASSERT_TRUE(start);
  EXPECT_EQ(pixel(start, 10, 10), kGrass);    // cell (0, 0)
  EXPECT_EQ(pixel(start, 140, 10), kMeadow);  // cell (4, 0)
  EXPECT_EQ(pixel(start, 975, 100), kRoad);   // the road down column 30
  SDL_FreeSurface(start);

  // Drag far up and left: the scene stops with its corner on the screen's.
  display.injectTouch(0, TouchPhase::Began, 900, 600);
  for (int i = 1; i <= 20; ++i) {
    runtime.advance(20, 20);
    display.injectTouch(0, TouchPhase::Moved, 900 - 50 * i, 600 - 30 * i);
  }
  display.injectTouch(0, TouchPhase::Ended, -100, 0);
  EXPECT_EQ(scene->x, -640);
  EXPECT_EQ(scene->y, -240);
  EXPECT_EQ(scene->viewPort().x, 640);
  EXPECT_EQ(scene->map->colEnd(), 60);
  EXPECT_EQ(scene->map->rowEnd(), 30);
  SDL_Surface* corner = shot("samplemap_corner.png");
  ASSERT_TRUE(corner);
  EXPECT_EQ(pixel(corner, 335, 100), kRoad);  // column 30 now at 320..352
  EXPECT_EQ(pixel(corner, 100, 255), kRoad);  // row 15 now at 240..272
  SDL_FreeSurface(corner);

  // That quick drag flings on against the corner until the fling dies out.
  EXPECT_TRUE(scene->isFlinging());
  runtime.advance(8000, 100);
  EXPECT_FALSE(scene->isFlinging());
  EXPECT_EQ(scene->x, -640);

  // And back past the origin: clamped at 0, 0.
  display.injectTouch(0, TouchPhase::Began, 100, 100);
  for (int i = 1; i <= 10; ++i) {
    runtime.advance(60, 60);
    display.injectTouch(0, TouchPhase::Moved, 100 + 100 * i, 100 + 60 * i);
  }
  display.injectTouch(0, TouchPhase::Ended, 1100, 700);
  runtime.advance(200, 100);
  EXPECT_EQ(scene->x, 0);
  EXPECT_EQ(scene->y, 0);
  EXPECT_EQ(scene->map->colBegin(), 0);
  Scene::setSceneClass(2, nullptr);
  Scene::releaseMainMapScene();
}
