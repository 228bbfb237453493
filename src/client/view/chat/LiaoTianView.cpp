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
  mRowX = mTextInput_ShuRu->x;
  mRowWidth = mTextInput_ShuRu->width();
  mTextInput_Private->setMaxChars(MaxPrivateNameChars);
  mTextInput_Private->x = mRowX;
  mTextInput_Private->visible = false;
  mRadio_LianMengPinDao->visible = false;

  // The lines: in the message input's text format, over the text panel's area.
  display::TextFormat format = mTextInput_ShuRu->format();
  format.leading = LineSpacing;
  mText_Html = std::make_shared<ui::TextArea>();
  mText_Html->name = "Text_Html";
  mText_Html->setFormat(format);
  mText_Html->setWordWrap(true);
  mText_Html->setPadding(TextMargin);
  mText_Html->x = mPanel_Text->x;
  mText_Html->y = mPanel_Text->y;
  mText_Html->setSize(mPanel_Text->width(), mPanel_Text->height());
  mText_Html->setHtmlText({});
  mPanel_Main->addChild(mText_Html);
  mText.clear();
}

void LiaoTianView::disposeSubControls() {
  mText.clear();
  if (mText_Html) {
    mText_Html->setHtmlText({});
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
  controlScope() += mText_Html->addEventListener(display::EVENT_LINK, [this](display::Event& e) {
    const auto* link = e.dataAs<std::string>();
    if (link && onTextLinkClick) onTextLinkClick(*link);
  });
}

std::array<Bound<ui::Radio>*, 3> LiaoTianView::tabs() {
  return {&mRadio_LiaoTianPinDao, &mRadio_SiLiaoPinDao, &mRadio_LianMengPinDao};
}

void LiaoTianView::appendText(const std::string& line) {
  std::string piece = line;
  piece.push_back(kLineEnd);
  mText += piece;
  if (!mText_Html) return;
  mText_Html->appendHtml(piece);
  mText_Html->field().layout();  // laid out now, so that its height is known
  scrollLater();
}

void LiaoTianView::clearText() {
  mText.clear();
  if (mText_Html) mText_Html->setHtmlText({});
}

void LiaoTianView::removeFirstLine() {
  const size_t end = mText.find(kLineEnd);
  if (end == std::string::npos) return;
  mText.erase(0, end + 1);
  if (!mText_Html) return;
  const int line = mText_Html->scrollLine();
  mText_Html->setHtmlText(mText);
  mText_Html->setScrollLine(line);
}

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

void LiaoTianView::showPrivateNameInput(bool shown) {
  const double height = mTextInput_ShuRu->height();
  if (shown) {
    const double nameWidth = mTextInput_Private->width();
    mTextInput_Private->x = mRowX;
    mTextInput_Private->visible = true;
    mTextInput_ShuRu->x = mRowX + nameWidth;
    mTextInput_ShuRu->setSize(std::max(0.0, mRowWidth - nameWidth), height);
    if (mTabs && mTabs->selectedIndex() != 1) mTabs->setSelectedIndex(1);
    return;
  }
  mTextInput_Private->visible = false;
  mTextInput_ShuRu->x = mRowX;
  mTextInput_ShuRu->setSize(mRowWidth, height);
}

int LiaoTianView::selectedTab() const { return mTabs ? mTabs->selectedIndex() : -1; }

}  // namespace quorvel::view
