#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/display/DisplayFramework.h"
#include "platform/ui/TextInput.h"

using namespace platform::display;
using platform::runtime::ManualClock;
using platform::runtime::Runtime;
using platform::ui::TextInput;

TEST(WindowText, ATappedInputTakesTheWindowsTypedTextThroughTheLoop) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  {
    Runtime runtime(std::make_shared<ManualClock>());
    DisplayFramework display(runtime, nullptr);
    display.setViewport({0, 0, 1280, 720});
    display.textEventHook = [](const SDL_Event& e) { TextInput::dispatchSdlEvent(e); };
    auto input = std::make_shared<TextInput>();
    input->setSize(200, 40);
    input->setPosition(100, 100);
    input->setRestrict("0-9");
    display.stage().addChild(input);
    display.start();
    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    SDL_Event down{}, up{}, text{}, key{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 150, down.button.y = 120;
    up = down;
    up.type = SDL_MOUSEBUTTONUP;
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "4a2");
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    push(text);  // nobody has the focus yet: dropped
    push(down);
    push(up);
    push(text);
    push(key);
    push(text);
    runtime.runOnce();
    EXPECT_TRUE(input->hasFocus());
    EXPECT_EQ(input->text(), "442");
    input->clearFocus();
  }
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}
