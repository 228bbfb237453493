/*
 * Runs the chat screen's tabs, message row and scrolling lines. initSubControls groups the tabs,
 * notes the row's place and width and builds the text control; initEvent then listens to both the
 * group and the text control, so it must come second. Lines are held twice, as strings in mLines
 * and laid out in mText_Html, and adding, clearing and dropping the first change both so that they
 * stay in step. User actions leave through the callbacks, which may be unset.
 */
#include "client/view/chat/LiaoTianView.h"

#include <algorithm>
#include <array>

#include "platform/display/DisplayFramework.h"
#include "platform/display/text/TextField.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ToggleGroup.h"

namespace quorvel::view {
using namespace platform;

namespace {
constexpr char kLineEnd = '\r';
}

LiaoTianView::LiaoTianView() : View(Key) {}

LiaoTianView::~LiaoTianView() = default;

void LiaoTianView::initSubControls() {
  // Only the tabs the layout has take part, in their order.
  mTabs = std::make_shared<ui::ToggleGroup>();
  for (auto* tab : tabs())
    if (tab->bound()) (*tab)->setToggleGroup(mTabs);
  if (mRadio_LiaoTianPinDao.bound()) mTabs->setSelectedIndex(0);

  mTextInput_ShuRu->setMaxChars(MaxMessageChars);
  // The row is measured before anything moves. showPrivateNameInput works out both layouts from
  // these two values, so showing the name input repeatedly does not shrink the row further.
  mRowX = mTextInput_ShuRu->x;
  mRowWidth = mTextInput_ShuRu->width();
  mTextInput_Private->setMaxChars(MaxPrivateNameChars);
  mTextInput_Private->x = mRowX;
  mTextInput_Private->visible = false;
  mRadio_LianMengPinDao->visible = false;

  // The lines: in the message input's text format, over the text panel's area.
  display::TextFormat format = mTextInput_ShuRu->format();
  // Changes a local copy, so the message input keeps its own line spacing.
  format.leading = LineSpacing;
  mText_Html = std::make_shared<ui::TextLines>();
  mText_Html->name = "Text_Html";
  mText_Html->setFormat(format);
  mText_Html->setPadding(TextMargin);
  mText_Html->x = mPanel_Text->x;
  mText_Html->y = mPanel_Text->y;
  mText_Html->setSize(mPanel_Text->width(), mPanel_Text->height());
  mPanel_Main->addChild(mText_Html);
  mLines.clear();
}

void LiaoTianView::disposeSubControls() {
  mLines.clear();
  if (mText_Html) {
    // Emptied and taken off the panel before the pointer is dropped, because a copy taken through
    // textLines() would keep the control alive.
    mText_Html->clear();
    mText_Html->removeFromParent();
  }
  mText_Html.reset();
  for (auto* tab : tabs()) (*tab)->setToggleGroup(nullptr);
  mTabs.reset();
}

void LiaoTianView::initEvent() {
  View::initEvent();
  controlScope() += mTabs->addEventListener(ui::EVENT_CHANGE, [this](display::Event&) {
    if (onChannelChange && mTabs) onChannelChange(mTabs->selectedIndex());
  });
  // A link event without a string as its data is ignored.
  controlScope() += mText_Html->addEventListener(display::EVENT_LINK, [this](display::Event& e) {
    const auto* link = e.dataAs<std::string>();
    if (link && onTextLinkClick) onTextLinkClick(*link);
  });
}

// The order gives the tab indexes 0, 1 and 2 when the layout has all three; showPrivateNameInput
// relies on the private tab being 1.
std::array<Bound<ui::Radio>*, 3> LiaoTianView::tabs() {
  return {&mRadio_LiaoTianPinDao, &mRadio_SiLiaoPinDao, &mRadio_LianMengPinDao};
}

void LiaoTianView::appendText(const std::string& line) {
  // Stored even when the text control is not built, so text() includes the line either way; the
  // next build starts from an empty list.
  mLines.push_back(line);
  if (!mText_Html) return;
  mText_Html->appendLine(line);  // laid out now, so that its height is known
  scrollLater();
}

void LiaoTianView::clearText() {
  mLines.clear();
  if (mText_Html) mText_Html->clear();
}

void LiaoTianView::removeFirstLine() {
  // pop_front on an empty deque is undefined, so an empty list ends here.
  if (mLines.empty()) return;
  mLines.pop_front();
  if (mText_Html) mText_Html->removeFirstLine();
}

// Lines "a" and "b" give "a\rb\r"; no lines give an empty string.
std::string LiaoTianView::text() const {
  std::string out;
  for (const auto& line : mLines) {
    out += line;
    out.push_back(kLineEnd);
  }
  return out;
}

// Without a current display no scroll is scheduled. The callback tests mText_Html again because
// the screen may be taken down during the delay.
void LiaoTianView::scrollLater() {
  auto* display = display::DisplayFramework::current();
  if (!display) return;
  scope() += display->scheduler().delayCall(ScrollDelay, [this] {
    if (mText_Html) mText_Html->scrollToBottom();
  });
}

std::string LiaoTianView::sendText() const { return mTextInput_ShuRu->text(); }

void LiaoTianView::clearSendText() { mTextInput_ShuRu->setText({}); }

void LiaoTianView::setInputTextPrompt(const std::string& prompt) {
  mTextInput_ShuRu->setPromptFormat(mTextInput_ShuRu->format());
  mTextInput_ShuRu->setPrompt(prompt);
}

void LiaoTianView::setInputPrivateNamePrompt(const std::string& prompt) {
  mTextInput_Private->setPromptFormat(mTextInput_Private->format());
  mTextInput_Private->setPrompt(prompt);
}

std::string LiaoTianView::inputPrivateName() const { return mTextInput_Private->text(); }

void LiaoTianView::setInputPrivateName(const std::string& name) {
  mTextInput_Private->setText(name);
}

void LiaoTianView::setUnionChannelEnabled(bool enabled) {
  mRadio_LianMengPinDao->setEnabled(enabled);
}

// With a row at x 20, 400 wide, and a name input 120 wide, showing puts the message input at x 140
// with a width of 280; hiding gives it x 20 and 400 again. Hiding leaves the selected tab alone.
void LiaoTianView::showPrivateNameInput(bool shown) {
  const double height = mTextInput_ShuRu->height();
  if (shown) {
    const double nameWidth = mTextInput_Private->width();
    mTextInput_Private->x = mRowX;
    mTextInput_Private->visible = true;
    mTextInput_ShuRu->x = mRowX + nameWidth;
    // A name input wider than the row leaves the message input at width 0, not a negative one.
    mTextInput_ShuRu->setSize(std::max(0.0, mRowWidth - nameWidth), height);
    // Set only when another tab is selected, so a call made while handling the change to tab 1
    // does not select it again.
    if (mTabs && mTabs->selectedIndex() != 1) mTabs->setSelectedIndex(1);
    return;
  }
  mTextInput_Private->visible = false;
  mTextInput_ShuRu->x = mRowX;
  mTextInput_ShuRu->setSize(mRowWidth, height);
}

// Gives -1 while there is no tab group, that is before the first build and after disposal.
int LiaoTianView::selectedTab() const { return mTabs ? mTabs->selectedIndex() : -1; }

}  // namespace quorvel::view
