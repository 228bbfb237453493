/*
 * Drives the UI controls from outside and checks what a user would see: skins, text, geometry and
 * event counts. Touches enter through Stage::processTouch in stage coordinates, so hit testing
 * picks the control just as it does for a real finger, and a press is a Began followed by an Ended
 * with the same touch id. Text reaches an input either by direct calls or as hand-built SDL
 * events, which go to whichever TextInput holds the focus. That focus is static state shared
 * between tests. Several tests run a table of cases, with a new control per row so that nothing
 * carries over.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/Button.h"
#include "platform/ui/Check.h"
#include "platform/ui/Label.h"
#include "platform/ui/ModalLayer.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Radio.h"
#include "platform/ui/ScrollContainer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/ToggleGroup.h"

using namespace platform::ui;
using platform::display::Event;
using platform::display::Quad;
using platform::display::Stage;
using platform::display::TouchPhase;

namespace {
// A button of 100 x 40 at (10, 10) on a stage, with a quad per skin.
struct ButtonOnStage {
  std::shared_ptr<Stage> stage = std::make_shared<Stage>(1280, 720);
  std::shared_ptr<Button> button;
  // Two counts for two ways of hearing a tap, the onTriggered callback and the event listener, so
  // a test notices if one goes quiet or fires twice.
  int triggered = 0, events = 0;
  // Declared after the button, so it is destroyed first, while the button still exists.
  platform::runtime::Subscription sub;

  // The default is a plain Button; a test passes a subclass such as Check to run it through the
  // same setup. The lambdas below capture this, so the struct must stay where it was built: a
  // copy's button would go on counting in the original.
  explicit ButtonOnStage(std::shared_ptr<Button> b = std::make_shared<Button>()) : button(b) {
    // Each skin has its own colour, which is how skinColor() tells the states apart. There is no
    // skin for a selected button that is down or disabled, so those states show the fallback.
    button->setSkin("up", std::make_shared<Quad>(100, 40, 0x111111));
    button->setSkin("down", std::make_shared<Quad>(100, 40, 0x222222));
    button->setSkin("disabled", std::make_shared<Quad>(100, 40, 0x444444));
    button->setSkin("selectedUp", std::make_shared<Quad>(100, 40, 0x333333));
    button->setPosition(10, 10);
    button->onTriggered = [this](Button&) { ++triggered; };
    sub = button->addEventListener(EVENT_TRIGGERED, [this](Event&) { ++events; });
    stage->addChild(button);
  }
  // The touch id is fixed at 1, so successive calls are the phases of one finger.
  void touch(TouchPhase phase, double x, double y) { stage->processTouch(1, phase, x, y, 0); }
  // The cast holds because the skins given here are Quads; a test that adds another kind of skin
  // can't use this.
  uint32_t skinColor() const { return static_cast<Quad*>(button->currentSkin())->color; }
};
}  // namespace

// The button covers x 10 to 110 and y 10 to 50, so (50, 30) and (60, 30) are on it while (300,
// 300) and (500, 30) are off it.
TEST(Button, StateSkinsFollowThePressAndATapTriggersOnce) {
  ButtonOnStage b;
  EXPECT_EQ(b.skinColor(), 0x111111u);
  b.touch(TouchPhase::Began, 50, 30);
  EXPECT_EQ(b.button->state(), ButtonState::Down);
  EXPECT_EQ(b.skinColor(), 0x222222u);
  // Dragged off the button it shows up; back on, down again.
  b.touch(TouchPhase::Moved, 300, 300);
  EXPECT_EQ(b.skinColor(), 0x111111u);
  b.touch(TouchPhase::Moved, 60, 30);
  EXPECT_EQ(b.skinColor(), 0x222222u);
  b.touch(TouchPhase::Ended, 60, 30);
  EXPECT_EQ(b.triggered, 1);
  EXPECT_EQ(b.events, 1);
  EXPECT_EQ(b.button->state(), ButtonState::Up);
  // A press released off the button does not trigger.
  b.touch(TouchPhase::Began, 50, 30);
  b.touch(TouchPhase::Ended, 500, 30);
  EXPECT_EQ(b.triggered, 1);
}

TEST(Button, ACancelledPressOrADisabledButtonNeverTriggers) {
  ButtonOnStage b;
  b.touch(TouchPhase::Began, 50, 30);
  // What a scroll past its threshold does with the touch's target.
  Control::cancelTouchOn(b.button.get());
  // The cancel takes effect at once, skin included, without waiting for the finger to lift.
  EXPECT_FALSE(b.button->isPressed());
  EXPECT_EQ(b.skinColor(), 0x111111u);
  // The stage still sees the finger come up on the button. The release must not count as a tap,
  // because the press it belonged to is gone.
  b.touch(TouchPhase::Ended, 50, 30);
  EXPECT_EQ(b.triggered, 0);

  b.button->setEnabled(false);
  EXPECT_EQ(b.skinColor(), 0x444444u);
  // A whole tap at a spot that would hit the button, so the missing trigger can come from the
  // disabled state alone.
  b.touch(TouchPhase::Began, 50, 30);
  b.touch(TouchPhase::Ended, 50, 30);
  EXPECT_EQ(b.triggered, 0);
  b.button->setEnabled(true);
  EXPECT_EQ(b.skinColor(), 0x111111u);
}

TEST(Button, TheTouchTargetIsTheButtonNotItsSkinOrLabel) {
  ButtonOnStage b;
  b.button->setLabel("确定");
  // The skin and the label are children lying over this point, yet the button is returned.
  // Listeners and cancelTouchOn can therefore work with the button itself.
  EXPECT_EQ(b.stage->hitTest({50, 30}), b.button.get());
  EXPECT_EQ(b.stage->hitTest({200, 30}), b.stage.get());  // the stage itself
}

TEST(Button, AToggleFlipsOnEachTapAndShowsItsSelectedSkin) {
  ButtonOnStage b(std::make_shared<Check>());
  int changes = 0;
  auto s = b.button->addEventListener(EVENT_CHANGE, [&](Event&) { ++changes; });
  // Three taps go on, off, on. The odd number leaves the button selected, which the skin checks
  // after the loop depend on.
  for (bool expected : {true, false, true}) {
    b.touch(TouchPhase::Began, 50, 30);
    b.touch(TouchPhase::Ended, 50, 30);
    EXPECT_EQ(b.button->isSelected(), expected);
  }
  // One change per flip: a tap must not report both its press and its release.
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(b.skinColor(), 0x333333u);
  // A selected state without its own skin falls back to the selected up skin.
  b.button->setEnabled(false);
  EXPECT_EQ(b.skinColor(), 0x333333u);
}

TEST(Button, ASkinFunctionComesBeforeTheSkinsAndNullFallsBackToThem) {
  ButtonOnStage b;
  auto frame = std::make_shared<Quad>(100, 40, 0xabcdef);
  b.button->setStateToSkinFunction(
      [&](ButtonState state, bool) { return state == ButtonState::Down ? frame : nullptr; });
  // In the up state the function returns null, so the "up" skin set by the fixture shows.
  EXPECT_EQ(b.skinColor(), 0x111111u);
  b.touch(TouchPhase::Began, 50, 30);
  // For the down state the function's quad wins, although a "down" skin (0x222222) is set as well.
  EXPECT_EQ(b.skinColor(), 0xabcdefu);
}

// An underlay (a glow round the button) stays beneath whichever skin and
// icon a state shows, the label above all; taken out, it is forgotten.
TEST(Button, AnUnderlayStaysBeneathEveryStatesSkin) {
  ButtonOnStage b;
  b.button->setLabel("礼包");
  b.button->setIcon("up", std::make_shared<Quad>(10, 10, 0x555555));
  auto glow = std::make_shared<Quad>(140, 80, 0xffaa33);
  b.button->addUnderlay(glow);
  // Child indices of glow, skin and label. A higher index is drawn later and so lies on top, which
  // turns "beneath" into a plain comparison. Skin and label are looked up anew on each call, since
  // the current skin changes with the state.
  auto order = [&] {
    return std::vector<int>{b.button->getChildIndex(glow.get()),
                            b.button->getChildIndex(b.button->currentSkin()),
                            b.button->getChildIndex(b.button->labelField())};
  };
  // The steps build on each other: step 0 is the up state, step 1 presses without releasing, and
  // step 2 disables the button while it is still held.
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    if (step == 1) b.touch(TouchPhase::Began, 50, 30);  // the down skin
    if (step == 2) b.button->setEnabled(false);         // the disabled skin
    const auto at = order();
    EXPECT_EQ(at[0], 0);
    EXPECT_LT(at[0], at[1]);
    EXPECT_LT(at[1], at[2]);
    // An icon is set for "up" alone, so steps 1 and 2 also check that the fallback icon stays
    // above the new skin.
    EXPECT_LT(at[1], b.button->getChildIndex(b.button->currentIcon()));
  }
  // Taken out through the display list, not through a call on the button. The skin must then move
  // down to index 0, with no place kept for the glow when the state changes next.
  glow->removeFromParent();
  b.button->setEnabled(true);
  EXPECT_EQ(b.button->getChildIndex(b.button->currentSkin()), 0);
}

TEST(ToggleGroup, NoneChosenAtFirstThenExactlyOne) {
  auto group = std::make_shared<ToggleGroup>();
  auto stage = std::make_shared<Stage>(1280, 720);
  std::vector<std::shared_ptr<Radio>> radios;
  for (int i = 0; i < 3; ++i) {
    auto r = std::make_shared<Radio>();
    // Each radio is 50 wide and they stand 100 apart, so a tap at i * 100 + 10 lands inside radio
    // i.
    r->setSkin("up", std::make_shared<Quad>(50, 50));
    r->setPosition(i * 100, 0);
    stage->addChild(r);
    r->setToggleGroup(group);
    radios.push_back(r);
  }
  int changes = 0;
  auto s = group->addEventListener(EVENT_CHANGE, [&](Event&) { ++changes; });
  // Joining a group chooses nothing; -1 stands for no choice.
  EXPECT_EQ(group->selectedIndex(), -1);
  auto tap = [&](int i) {
    stage->processTouch(1, TouchPhase::Began, i * 100 + 10, 10, 0);
    stage->processTouch(1, TouchPhase::Ended, i * 100 + 10, 10, 0);
  };
  tap(1);
  EXPECT_EQ(group->selectedIndex(), 1);
  tap(2);
  EXPECT_EQ(group->selectedIndex(), 2);
  EXPECT_FALSE(radios[1]->isSelected());
  // A tap on the chosen one keeps it chosen.
  tap(2);
  EXPECT_TRUE(radios[2]->isSelected());
  // The first two taps changed the choice. The third, on the radio already chosen, must not raise
  // an event.
  EXPECT_EQ(changes, 2);
  group->setSelectedIndex(0);
  EXPECT_TRUE(radios[0]->isSelected());
  EXPECT_FALSE(radios[2]->isSelected());
  group->setSelectedIndex(7);  // out of range: ignored
  EXPECT_EQ(group->selectedIndex(), 0);
  // Unlike 7, which leaves the choice as it was, -1 is a valid argument and clears it.
  group->setSelectedIndex(-1);
  EXPECT_EQ(group->selectedIndex(), -1);
  EXPECT_FALSE(radios[0]->isSelected());
  // A member that leaves the group is no longer cleared by it.
  radios[1]->setToggleGroup(nullptr);
  // Radio 1 is now selected on its own. The tap on radio 0 clears the others in the group and
  // would clear this one too if the group still held it.
  radios[1]->setSelected(true);
  tap(0);
  EXPECT_TRUE(radios[1]->isSelected());
  // Radios 0 and 2 remain, so radio 0 keeps index 0 and the group counts two items.
  EXPECT_EQ(group->selectedIndex(), 0);
  EXPECT_EQ(group->numItems(), 2u);
}

TEST(TextInput, RestrictionsApplyToWhatIsCommitted) {
  struct Case {
    const char* restrict;
    // 0 sets no limit. Otherwise the count is in UTF-16 units: with 5, "ab😀" uses 2 + 2 = 4, so
    // just the "c" of "cd" still fits.
    size_t maxChars;
    // Committed one after the other into the same input, so the limit applies to the whole text
    // and not to a single commit.
    std::vector<const char*> commits;
    const char* text;
  };
  // 😀 is outside the Basic Multilingual Plane: two UTF-16 code units.
  const Case cases[] = {
      {"0-9", 0, {"12a3", "-4"}, "1234"},
      {"", 5, {"ab😀", "cd"}, "ab😀c"},
      {"", 3, {"ab😀"}, "ab"},  // never half a character
      {"", 3, {"ab", "😀"}, "ab"},
      {"", 4, {"三国", "演义", "志"}, "三国演义"},
      {"a-c", 0, {"abcd\n"}, "abc"},
  };
  for (const auto& c : cases) {
    TextInput input;
    input.setRestrict(c.restrict);
    input.setMaxChars(c.maxChars);
    for (const char* s : c.commits) input.commitText(s);
    EXPECT_EQ(input.text(), c.text) << c.restrict << " " << c.maxChars;
  }
  // setText goes through the same rules.
  TextInput digits;
  digits.setRestrict("0-9");
  digits.setMaxChars(11);
  // The filter has to run before the limit. The 13 digits are cut to the first 11, which drops
  // "99"; cutting the raw string at 11 characters first would leave "138001380", two digits short.
  digits.setText("138-0013-8000-99");
  EXPECT_EQ(digits.text(), "13800138000");
}

TEST(TextInput, PasswordPromptAndDisabledState) {
  TextInput input;
  input.setPrompt("请输入密码");
  EXPECT_TRUE(input.showsPrompt());
  EXPECT_EQ(input.shownText(), "请输入密码");
  // Masking changes shownText() and leaves text() alone. There is one asterisk per character, so
  // a, b, 中 and 😀 give four, whatever their size in bytes or UTF-16 units.
  input.setDisplayAsPassword(true);
  input.commitText("ab中😀");
  EXPECT_EQ(input.text(), "ab中😀");
  EXPECT_EQ(input.shownText(), "****");
  // Removes the whole emoji, both of its code units; taking one would leave half a character.
  input.deleteBackward();
  EXPECT_EQ(input.text(), "ab中");
  // A read-only input refuses deletion as well as typing.
  input.isEditable = false;
  input.commitText("x");
  input.deleteBackward();
  EXPECT_EQ(input.text(), "ab中");
  input.isEditable = true;
  input.setEnabled(false);
  input.commitText("x");
  EXPECT_EQ(input.text(), "ab中");
  // A disabled input can't take the focus, so SDL text events are not routed to it.
  input.setFocus();
  EXPECT_FALSE(input.hasFocus());
}

TEST(TextInput, TopPaddingMovesTheLineDownInsideTheSameBox) {
  TextInput input;
  input.setSize(300, 60);
  input.setPaddingTop(18);
  // Child 0 is the line of text inside the input. The reference is kept across the next setSize,
  // so the check relies on the input resizing this child and not replacing it.
  const auto& field = *input.getChildAt(0);
  EXPECT_EQ(field.y, 18);
  // What the padding leaves of the box: 60 - 18 = 42.
  EXPECT_EQ(field.localBounds().height, 42);
  input.setSize(300, 10);  // a box lower than its padding leaves no line, never a negative one
  EXPECT_EQ(field.localBounds().height, 0);
  // The input keeps its own box of 10; it does not grow to make room for the padding.
  EXPECT_EQ(input.localBounds().height, 10);
}

TEST(TextInput, ImeCompositionShowsAndIsCommittedOnce) {
  auto input = std::make_shared<TextInput>();
  int changes = 0, enters = 0;
  auto c = input->addEventListener(EVENT_CHANGE, [&](Event&) { ++changes; });
  auto e = input->addEventListener(EVENT_ENTER, [&](Event&) { ++enters; });
  // dispatchSdlEvent takes no target and delivers to the focused input, so the focus must be set
  // before the first event.
  input->setFocus();
  ASSERT_EQ(TextInput::focused(), input.get());
  // Builds an SDL event of one of the two text types. SDL keeps their text in different union
  // members, hence the branch. The event starts zeroed and at most size - 1 bytes are copied, so
  // the text stays terminated.
  auto sdl = [](Uint32 type, const char* text) {
    SDL_Event ev{};
    ev.type = type;
    if (type == SDL_TEXTEDITING)
      std::strncpy(ev.edit.text, text, sizeof ev.edit.text - 1);
    else
      std::strncpy(ev.text.text, text, sizeof ev.text.text - 1);
    return ev;
  };
  EXPECT_TRUE(TextInput::dispatchSdlEvent(sdl(SDL_TEXTEDITING, "zhong")));
  // A composition is shown but is not yet part of the text, so code that reads text() sees nothing
  // until the commit.
  EXPECT_EQ(input->text(), "");
  EXPECT_EQ(input->shownText(), "zhong");
  // The composition and the commit carry the same character. The commit has to replace the
  // composition, or 中 would show twice.
  TextInput::dispatchSdlEvent(sdl(SDL_TEXTEDITING, "中"));
  TextInput::dispatchSdlEvent(sdl(SDL_TEXTINPUT, "中"));
  // The input method clears its composition after the commit.
  TextInput::dispatchSdlEvent(sdl(SDL_TEXTEDITING, ""));
  EXPECT_EQ(input->text(), "中");
  EXPECT_EQ(input->shownText(), "中");
  // Four events arrived but just one was a commit. Composition updates must not count as changes.
  EXPECT_EQ(changes, 1);
  // Backspace while composing edits the composition, not the text.
  TextInput::dispatchSdlEvent(sdl(SDL_TEXTEDITING, "g"));
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_BACKSPACE;
  TextInput::dispatchSdlEvent(key);
  EXPECT_EQ(input->text(), "中");
  key.key.keysym.sym = SDLK_RETURN;
  TextInput::dispatchSdlEvent(key);
  EXPECT_EQ(enters, 1);
  // Another input taking the focus takes the events.
  auto other = std::make_shared<TextInput>();
  other->setFocus();
  // Focus belongs to one input at a time, so giving it to another takes it from this one without a
  // clearFocus call.
  EXPECT_FALSE(input->hasFocus());
  TextInput::dispatchSdlEvent(sdl(SDL_TEXTINPUT, "x"));
  EXPECT_EQ(other->text(), "x");
  EXPECT_EQ(input->text(), "中");
  other->clearFocus();
  // With no input focused the event is reported as not handled, so the caller can pass it on.
  // Clearing the focus also leaves none behind for the tests that follow.
  EXPECT_FALSE(TextInput::dispatchSdlEvent(sdl(SDL_TEXTINPUT, "y")));
}

TEST(ProgressBar, ValueIsClampedAndAnEmptyRangeShowsEmpty) {
  struct Case {
    // fillWidth is the expected share of the 200 wide background: 50 of 100 gives 100, 150 is
    // clamped to the full 200, and -5 gives 0. A maximum of 0 must give an empty bar and not the
    // result of a division by zero.
    double maximum, value, fillWidth;
  };
  const Case cases[] = {{100, 50, 100}, {100, 150, 200}, {100, -5, 0}, {0, 0, 0}, {0, 10, 0}};
  for (const auto& c : cases) {
    ProgressBar bar;
    bar.setBackgroundSkin(std::make_shared<Quad>(200, 20));
    // The fill starts 10 wide, so a width of 100 or 200 shows that the bar sized it from the
    // background.
    bar.setFillSkin(std::make_shared<Quad>(10, 20));
    bar.setMaximum(c.maximum);
    bar.setValue(c.value);
    auto* fill = bar.fillSkin();
    // An empty bar hides its fill instead of giving it no width, so the width is checked just for
    // the visible cases.
    EXPECT_EQ(fill->visible, c.fillWidth > 0) << c.maximum << " " << c.value;
    if (c.fillWidth > 0) {
      EXPECT_DOUBLE_EQ(fill->width(), c.fillWidth);
    }
    EXPECT_GE(bar.ratio(), 0);
    EXPECT_LE(bar.ratio(), 1);
  }
  ProgressBar tweened;
  tweened.setMaximum(10);
  // The property is set by its name; true means that the control knows that name.
  EXPECT_TRUE(tweened.setTweenProperty("value", 4));
  EXPECT_DOUBLE_EQ(tweened.value(), 4);
}

TEST(Slider, ValueSnapsToStepsWithinTheRangeAndFollowsTheFinger) {
  auto stage = std::make_shared<Stage>(1280, 720);
  auto slider = std::make_shared<Slider>();
  // With a thumb of 20 on a track of 220 the thumb travels 200, so each of the ten steps is 20
  // wide.
  slider->setTrackSkin(std::make_shared<Quad>(220, 20));
  slider->setThumbSkin(std::make_shared<Quad>(20, 20));
  slider->setMinimum(0);
  slider->setMaximum(10);
  slider->setStep(1);
  int changes = 0;
  auto s = slider->addEventListener(EVENT_CHANGE, [&](Event&) { ++changes; });
  slider->setValue(3.4);
  EXPECT_DOUBLE_EQ(slider->value(), 3);
  slider->setValue(99);
  EXPECT_DOUBLE_EQ(slider->value(), 10);
  EXPECT_DOUBLE_EQ(slider->thumb()->x, 200);
  // Changes made in code raise the event too: one for 3.4 snapped to 3, one for 99 clamped to 10.
  EXPECT_EQ(changes, 2);
  stage->addChild(slider);
  // The thumb's centre follows the finger: x 110 is the middle of the track.
  stage->processTouch(1, TouchPhase::Began, 110, 10, 0);
  // The centre at 110 puts the thumb's left edge at 100, half of its travel of 200, which is 5 on
  // a range of 0 to 10.
  EXPECT_DOUBLE_EQ(slider->value(), 5);
  // The finger is now off the slider, but the touch began on it, so the slider still follows and
  // clamps to its minimum.
  stage->processTouch(1, TouchPhase::Moved, -50, 10, 0);
  EXPECT_DOUBLE_EQ(slider->value(), 0);
  EXPECT_TRUE(slider->setTweenProperty("value", 7));
  EXPECT_DOUBLE_EQ(slider->value(), 7);
}

TEST(ModalLayer, TakesTouchesFromWhatIsBelowOnlyWhileItHoldsSomething) {
  auto stage = std::make_shared<Stage>(1280, 720);
  auto below = std::make_shared<Quad>(1280, 720);
  stage->addChild(below);
  auto layer = std::make_shared<ModalLayer>();
  stage->addChild(layer);
  // The layer is above the quad but empty, so it must let the touch through.
  EXPECT_EQ(stage->hitTest({600, 300}), below.get());
  auto dialog = std::make_shared<Quad>(100, 100);
  dialog->setPosition(500, 300);
  layer->addChild(dialog);
  EXPECT_EQ(stage->hitTest({550, 350}), dialog.get());
  // Beside the dialog the layer itself takes the touch, which keeps it from the quad below.
  EXPECT_EQ(stage->hitTest({10, 10}), layer.get());
  layer->modal = false;
  EXPECT_EQ(stage->hitTest({10, 10}), below.get());
}

TEST(Button, WithoutASkinTheIconAndTheLabelSitSideBySideInsideTheButton) {
  auto stage = std::make_shared<Stage>(1280, 720);
  auto check = std::make_shared<Check>();
  check->setIcon("up", std::make_shared<Quad>(32, 32));
  check->setLabel("记住密码");
  check->setPosition(100, 100);
  stage->addChild(check);
  auto* icon = check->currentIcon();
  ASSERT_TRUE(icon);
  EXPECT_DOUBLE_EQ(icon->x, 0);
  // Without a skin the width has to come from the content, so it must exceed the icon and the gap
  // by the room for the label.
  EXPECT_GT(check->width(), 32 + check->gap);
  // The icon is part of the button's touch area.
  EXPECT_EQ(stage->hitTest({105, 116}), check.get());
  // The label's text starts right of the icon, from the first layout on.
  auto* label = check->labelField();
  ASSERT_TRUE(label);
  // Finds where the glyphs start, taking the text as centred in its field. The field's own x would
  // not show whether the text runs into the icon. The check below allows half a pixel for
  // rounding.
  const double textLeft = label->x + (label->width() - label->textWidth()) / 2;
  EXPECT_GE(textLeft, 32 + check->gap - 0.5);
}

TEST(TextArea, ScrollsByLinesFollowsAppendedTextAtTheEndAndKeepsItsMargin) {
  auto stage = std::make_shared<Stage>(1280, 720);
  auto area = std::make_shared<TextArea>();
  area->setPadding(10);
  area->setSize(300, 100);
  std::string html;
  // Twelve lines are more than the 100 high box can hold; without that overflow there would be
  // nothing to scroll.
  for (int i = 0; i < 12; ++i) html += "第" + std::to_string(i) + "行<br>";
  area->setHtmlText(html);
  stage->addChild(area);
  EXPECT_DOUBLE_EQ(area->field().x, 10);
  // The padding is taken from both sides: 300 - 2 * 10 = 280.
  EXPECT_DOUBLE_EQ(area->field().boxWidth(), 280);
  ASSERT_GT(area->maxScrollLine(), 0);
  EXPECT_EQ(area->scrollLine(), 0);
  // Appending while at the top keeps the place; at the end it follows.
  area->appendHtml("又一行<br>");
  EXPECT_EQ(area->scrollLine(), 0);
  area->scrollToBottom();
  area->appendHtml("最后<br>");
  EXPECT_EQ(area->scrollLine(), area->maxScrollLine());
  // Positions outside the range are clamped to the nearest end, not ignored.
  area->setScrollLine(-3);
  EXPECT_EQ(area->scrollLine(), 0);
  area->setScrollLine(1000);
  EXPECT_EQ(area->scrollLine(), area->maxScrollLine());
  // Dragging the finger up by about two lines shows two lines further down.
  area->setScrollLine(0);
  // The line height is measured from the laid-out text, so the drag is two lines long whatever the
  // font's metrics are.
  const double line = area->field().textHeight() / area->field().numLines();
  stage->processTouch(1, TouchPhase::Began, 50, 90, 0);
  stage->processTouch(1, TouchPhase::Moved, 50, 90 - 2 * line, 0);
  EXPECT_EQ(area->scrollLine(), 2);
}

TEST(Button, ADragThatScrollsItsContainerCancelsThePressUnderTheFinger) {
  // Declared before the stage and the container, so it is destroyed after both.
  platform::display::FrameScheduler scheduler;
  auto stage = std::make_shared<Stage>(1280, 720);
  auto scroll = std::make_shared<ScrollContainer>(scheduler);
  scroll->setSize(300, 200);
  // Content of 1000 in a view of 200 leaves 800 to scroll; a drag needs that room to become a
  // scroll.
  scroll->setContentSize(300, 1000);
  stage->addChild(scroll);
  auto button = std::make_shared<Button>();
  button->setSkin("up", std::make_shared<Quad>(100, 40));
  button->setPosition(10, 10);
  scroll->content()->addChild(button);
  int triggered = 0;
  button->onTriggered = [&](Button&) { ++triggered; };
  // A small wobble stays a press; a drag past the threshold takes the touch.
  stage->processTouch(1, TouchPhase::Began, 50, 30, 0);
  stage->processTouch(1, TouchPhase::Moved, 51, 31, 10);
  EXPECT_TRUE(button->isPressed());
  stage->processTouch(1, TouchPhase::Moved, 50, 10, 20);
  stage->processTouch(1, TouchPhase::Moved, 50, 0, 30);
  // The finger has now gone 30 up from where it began, and the container has cancelled the press
  // while the touch is still down.
  EXPECT_FALSE(button->isPressed());
  EXPECT_EQ(button->state(), ButtonState::Up);
  // The content moves with the finger, so the release may well come up over the button. It is the
  // cancelled press that keeps it from triggering.
  stage->processTouch(1, TouchPhase::Ended, 50, 0, 40);
  EXPECT_EQ(triggered, 0);
  // A plain tap still triggers.
  scroll->scrollToPosition(0, 0);
  // A new touch id, after scrolling back to the top, where (50, 30) is on the button again.
  stage->processTouch(2, TouchPhase::Began, 50, 30, 100);
  stage->processTouch(2, TouchPhase::Ended, 50, 30, 110);
  EXPECT_EQ(triggered, 1);
}

TEST(Panel, ItsDeclaredSizeIsItsBoxFromItsOriginWhateverItsChildrenCover) {
  struct Case {
    const char* name;
    double childX, childY, childW, childH;  // one child
    double w, h;                            // the declared size (0: none)
    // The smallest box holding both the declared size from (0, 0) and the child. A child from x 10
    // to 310 widens 200 to 310, and one starting at -20 gives x -20 and width 220. Each axis is
    // worked out by itself: with just a width, y and height come from the child.
    platform::display::Rect bounds;
  };
  const Case cases[] = {
      {"children inside, off the origin", 10, 20, 40, 40, 1280, 720, {0, 0, 1280, 720}},
      {"a child beyond the box", 10, 10, 300, 40, 200, 100, {0, 0, 310, 100}},
      {"a child left of the origin", -20, 0, 40, 40, 200, 100, {-20, 0, 220, 100}},
      {"only a width", 10, 20, 40, 40, 500, 0, {0, 20, 500, 40}},
      {"no size: the children's bounds", 10, 20, 40, 40, 0, 0, {10, 20, 40, 40}},
  };
  for (const auto& c : cases) {
    Panel p;
    auto child = std::make_shared<Quad>(c.childW, c.childH);
    child->setPosition(c.childX, c.childY);
    p.addChild(child);
    p.setSize(c.w, c.h);
    EXPECT_EQ(p.localBounds(), c.bounds) << c.name;
  }
  Panel full;
  auto button = std::make_shared<Quad>(40, 40);
  button->setPosition(10, 10);
  full.addChild(button);
  full.setSize(1280, 720);
  EXPECT_EQ(full.width(), 1280);  // a full-stage panel is as wide as the stage
}
